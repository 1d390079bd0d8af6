// The network game's roles, sending, and the session's events: messages, players joining
// (with the refusal of onlookers and the late join) and players leaving.
#include "net/net.h"

#include <cstdio>

#include "net/protocol.h"
#include "net/screens.h"
#include "platform/session.h"
#include "shell/state.h"
#include "table/game_table.h"
#include "table/outbox.h"
#include "table/panels.h"
#include "text/cp1250.h"

namespace {

std::vector<std::string> sent;

// The game's posts go to the other computers from the moment the program loads.
[[maybe_unused]] const bool outboxInstalled = (InstallOutbox(&SendToldMessage), true);
// The chat panel runs the network chat's typing line.
[[maybe_unused]] const bool chatLineInstalled = (SetNetChatLine(&RunNetChatLine), true);

void Record(std::string_view text) {
    if (sent.size() > 1000) sent.erase(sent.begin(), sent.begin() + 500);
    sent.emplace_back(text);
}

NetSender LocalSender() {
    const auto& players = plat::net::Players();
    const std::uint32_t id = plat::net::LocalPlayerId();
    return {id, LocalPlayerName.Str(), !players.empty() && players.front().id == id};
}

// The onlooker flag of the session name: the second character after its first "#".
char OnlookerFlag(std::string_view name) {
    auto hash = name.find('#');
    return hash != std::string_view::npos && hash + 2 < name.size() ? name[hash + 2] : '\0';
}

std::string NameMessage(char kind, const PStr<30>& name) {
    std::string s(1, kind);
    if (!name.IsEmptyMarker()) s += name.View();
    return s;
}

void JoinedLine(std::string_view name) {
    std::string line = "<Kvadrilon> ";
    line += name;
    line += " se právě připojil ..."_w;
    AppendChatLine(line, 0);
}

} // namespace

void SendNetText(std::string_view text, bool toSelf) {
    Record(text);
    if (!plat::net::SessionOpen()) return;
    const auto record = EncodeNetMessage(text);
    plat::net::Send(0, record.data(), record.size());
    if (toSelf) DXPlayMessage(LocalSender(), record.data(), record.size());
}

void SendNetTextTo(std::uint32_t player, std::string_view text) {
    Record(text);
    if (!plat::net::SessionOpen()) return;
    const auto record = EncodeNetMessage(text);
    if (player == plat::net::LocalPlayerId())
        DXPlayMessage(LocalSender(), record.data(), record.size());
    else
        plat::net::Send(player, record.data(), record.size());
}

void CloseNetworkSession() {
    plat::net::CloseSession();
}

void SelectProvider(int index) {
    plat::net::SelectProvider(index);
}

const std::vector<std::string>& SentNetTexts() {
    return sent;
}

void DXPlayEvent(const plat::net::Event& e) {
    using Kind = plat::net::Event::Kind;
    switch (e.kind) {
    case Kind::Message: {
        const auto& players = plat::net::Players();
        NetSender from{e.player.id, e.player.name,
                       !players.empty() && players.front().id == e.player.id};
        // Nothing happens for a message that is not taken: it is not passed on, held or acted on.
        const auto text = DecodeNetMessage(e.data.data(), e.data.size());
        if (!text) {
            NetLog("zahozen poškozený záznam od hráče " + cp1250::ToUtf8(from.name));
            break;
        }
        if (!AcceptNetText(from, *text)) break;
        // The host passes a message to all on to the others as it takes it, before what it sends
        // itself in answer.
        if (e.passOn) plat::net::PassOn(e);
        ActOnNetText(from, *text);
        // The game screen plays a received move on its next frame; what arrived after the move
        // (the promotion's piece, the next step of a chain) waits for that frame.
        if ((*text)[0] == '2' && TargetFile != 0 && OnGameScreen()) plat::net::HoldUntilNextFrame();
        // The promotion's piece finishes a half-move: the next frame marks its check before a
        // move that came after it is played (and marks that one instead).
        if ((*text)[0] == '7' && OnGameScreen()) plat::net::HoldUntilNextFrame();
        break;
    }
    case Kind::AddPlayer:
        DXPlayAddPlayer(e.player.id, e.player.name);
        break;
    case Kind::DeletePlayer:
        DXPlayDeletePlayer(e.player.id, e.player.name);
        break;
    case Kind::PasswordAnswer:
        PasswordAnswered(e.right);
        break;
    case Kind::SessionLost:
        NetworkSessionLost();
        break;
    }
}

namespace {
bool clocksWanted = false;
} // namespace

void AskClocksAfterFirstFrame() {
    clocksWanted = true;
}

void NetworkFrameDone() {
    if (!clocksWanted) return;
    if (NetworkGameActive != 1) {
        clocksWanted = false;
    } else if (OnGameScreen() && ScreenLoadPending == 0) {
        clocksWanted = false;
        SendNetText("4");
    }
}

bool DXPlayMessage(const NetSender& from, const std::uint8_t* data, std::size_t size) {
    auto text = DecodeNetMessage(data, size);
    return text && HandleNetText(from, *text);
}

void NetLog(const std::string& line) {
    static std::uint64_t secondStart = 0;
    static int written = 0;
    static std::uint64_t skipped = 0;
    const std::uint64_t now = plat::net::SteadyMilliseconds();
    if (now - secondStart >= 1000) {
        secondStart = now;
        written = 0;
    }
    if (written >= 5) {
        ++skipped;
        return;
    }
    ++written;
    if (skipped > 0)
        std::fprintf(stderr, "kvadrilon: síť: %s (a %llu dalších hlášení vynecháno)\n",
                     line.c_str(), static_cast<unsigned long long>(skipped));
    else
        std::fprintf(stderr, "kvadrilon: síť: %s\n", line.c_str());
    skipped = 0;
}

void DXPlayAddPlayer(std::uint32_t id, std::string_view name) {
    // An onlooker who joins a running game that takes none is sent away. The second player who
    // comes back under the same name is no onlooker: it takes its game up again.
    if (IsHost() && OnGameScreen() && SpectatorsAllowed == 0 && OnlookerFlag(NetGameName) == '0' &&
        !NamesSecondPlayer(name)) {
        SendNetTextTo(id, "%");
        SendNetTextTo(id, "*1");
        plat::net::Dismiss(id);
        return;
    }
    bool announced = false;
    if (CurrentScreen == "SitoveNastaveni") {
        if (IsHost()) {
            const auto& players = plat::net::Players();
            if (players.size() >= 2) BlackName = players[1].name;
            SendNetText(NameMessage('"', WhiteName));
            SendNetText(NameMessage('#', BlackName));
            SendNetText(LobbySettingsMessage());
        }
        JoinedLine(name);
        announced = true;
    }
    if (IsHost() && (OnGameScreen() || ResumedNetworkGame == 1)) {
        if (ResumedNetworkGame == 1) SendNetText(".");
        SendNetText(NameMessage('"', WhiteName));
        SendNetText(NameMessage('#', BlackName));
        // The game itself goes to the newcomer alone: a computer that loads it sets a new game
        // up first, which would empty the chat and the removal lists of those already playing.
        SendNetTextTo(id, FullStateMessage());
        if (NextMoveIndex > 1) {
            SendNetTextTo(id, MoveLogMessage());
            for (int i = 0; i < 5; ++i) SendNetTextTo(id, MoveClocksMessage());
        }
        // A move chosen here that the next frame plays is not in the game just sent: the
        // newcomer gets the choice too, and plays it with everybody else.
        if (OnGameScreen() && SelectedFile != 0)
            SendNetTextTo(id, "1" + std::to_string(SelectedFile) + std::to_string(SelectedRank));
        if (OnGameScreen() && TargetFile != 0)
            SendNetTextTo(id, "2" + std::to_string(TargetFile) + std::to_string(TargetRank));
        if (!announced) JoinedLine(name);
        SendNetText("5" + std::to_string(WhiteSeconds));
        SendNetText("6" + std::to_string(BlackSeconds));
        SendNetText(LobbySettingsMessage());
    }
}

void DXPlayDeletePlayer(std::uint32_t, std::string_view name) {
    if (CurrentScreen == "SitoveNastaveni" || OnGameScreen()) {
        std::string line = "<Kvadrilon> ";
        line += name;
        line += " se právě odpojil ..."_w;
        AppendChatLine(line, 0);
    }
}
