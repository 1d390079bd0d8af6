// The network screens: the list of network games ("SitovaHra"), the names and password of a
// game ("SitoveJmeno") and the lobby ("SitoveNastaveni"), with leaving a network game.
#include "net/screens.h"

#include <algorithm>

#include "net/net.h"
#include "net/protocol.h"
#include "net/screens.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "shell/state.h"
#include "table/board.h"
#include "table/game_table.h"
#include "table/panels.h"
#include "text/cp1250.h"
#include "ui/sound.h"
#include "ui/text_entry.h"

namespace {

using plat::List;

// Read as 0xBBGGRR like kChatColourTable, kBlue sets only the blue byte and kAqua the blue and
// green bytes.
constexpr i32 kBlack = 0, kBlue = 0xFF0000, kAqua = 0xFFFF00;
// The player list's right edge: a long name ends there.
constexpr int kPlayerListRight = 700;

// A closed rectangle: both bounds belong to it.
struct Area {
    // l and r bound x, and t and b bound y, as Holds tests them.
    int l, t, r, b;
    // Both edges count, so Area{1, 541, 59, 599} holds (59, 599) but not (60, 599).
    bool Holds(int x, int y) const { return l <= x && x <= r && t <= y && y <= b; }
};

// Every frame function of these screens calls this first, so everything drawn after it lies on
// top.
void Background() {
    plat::DrawAt(List::StaleObrazky, 0, 0, 0);
}

// Plays only when the pointer has moved onto a different, nonzero item. Resting on a button
// therefore stays silent. The hover handlers copy HoverItem into PreviousHoverItem before clearing
// it, and that copy is what makes the comparison work.
void HoverSound() {
    if (HoverItem != PreviousHoverItem && HoverItem > 0 && Settings.SoundOn == 1)
        PlayEffect("najeti", -2000);
}

// The click handlers call this before they reset HoverItem to 0; in the other order it would never
// sound.
void ClickSound() {
    if (HoverItem > 0 && Settings.SoundOn == 1) PlayEffect("klik", -2000);
}

// kEmptyMarker is the value stored to clear the password, so it counts as no password, just as an
// empty string does.
bool PasswordSet() {
    return !NetGamePassword.empty() && NetGamePassword != kEmptyMarker;
}

// The session picked on the list, and the password its host accepted.
plat::net::FoundSession chosenSession;
// This is the password typed in the join dialog; OpenAsJoiner passes it to JoinSession.
std::string chosenPassword;
// True only from AskPassword until its answer, so PasswordAnswered ignores answers that were never
// asked for.
bool passwordAsked = false;

// The part of a listed name before its first "#", and the two flags after it.
std::string_view ListedTitle(std::string_view name) {
    // Without a '#', find gives npos and substr keeps the whole name: "Hra#10" gives "Hra", "Hra"
    // stays "Hra".
    return name.substr(0, name.find('#'));
}
// k = 1 is the character right after the first '#' (the password flag OpenAsCreator writes), and k
// = 2 is the spectator flag. For "Hra#10", k = 1 gives '1' and k = 2 gives '0'.
char ListedFlag(std::string_view name, std::size_t k) {
    auto hash = name.find('#');
    // Gives '\0' when there is no '#' or the name ends before that position.
    return hash != std::string_view::npos && hash + k < name.size() ? name[hash + k] : '\0';
}

// ----- Leaving -----------------------------------------------------------------------------------

void LeaveNetworkGame(bool resetNotice) {
    // Goes back to the game list and drops the selection and hover, then closes the session.
    CurrentScreen = "SitovaHra";
    SelectedRow = -1;
    HoverItem = 0;
    LeaveRequested = 0;
    CloseNetworkSession();
    NetworkGameActive = 0;
    // If selecting provider 0 fails, the error is reported and the rest of the reset below still
    // runs.
    try {
        SelectProvider(0);
    } catch (const plat::Error& e) {
        plat::ReportError(e.what());
    }
    SuspendedGame = 0;
    ResumedNetworkGame = 0;
    EndGameOverlays();
    // Only notice kind 2, which the lobby draws when the opponent gives up, is cleared, and only
    // for a caller that asks for it. The lobby frame asks for a joiner and not for the host.
    if (resetNotice && NoticeKind == 2) NoticeKind = 0;
}

// ----- Lobby pieces ------------------------------------------------------------------------------

constexpr int kMarks[9][2] = {{85, 151}, {85, 179},  {85, 207},  {85, 291}, {85, 319},
                              {85, 347}, {434, 151}, {434, 179}, {434, 207}};

// The option at each of the six option places: ChatEnabled, MoveAnnouncements, SpectatorChat,
// PauseState, LobbyOption5, NetDraughtsTwoRows.
u8* OptionAt(int place) {
    // place must be 0..5. The order matches kMarks[3 + place] and lobby click items 6 + place, so
    // the three must be kept in step.
    static u8* const options[6] = {&ChatEnabled, &MoveAnnouncements, &SpectatorChat,
                                   &PauseState,  &LobbyOption5,      &NetDraughtsTwoRows};
    return options[place];
}

bool OtherPlayerConnected() {
    // The list includes this computer's own player, so two entries mean at least one other.
    return plat::net::Players().size() >= 2;
}

// LobbyOption5 acts nowhere: it is shown locked on every computer and the host cannot change
// it (it is still sent and saved).
constexpr int kUnusedOption = 4;

void DrawOptionMarks() {
    // Only the host of a fresh game gets editable marks. A joiner, or the host of a resumed game,
    // sees every place locked.
    const bool hostMarks = IsHost() && ResumedNetworkGame != 1;
    // A locked square sits under every place. The editable host gets one only at the unused
    // option, which it cannot change.
    if (!hostMarks)
        for (const auto& m : kMarks) plat::Draw(List::StaleObrazky, "Ctverecek", m[0], m[1]);
    else
        plat::Draw(List::StaleObrazky, "Ctverecek", kMarks[3 + kUnusedOption][0],
                   kMarks[3 + kUnusedOption][1]);
    // ChosenGame counts from 1, so game 1 is marked at kMarks[0]. The number is checked before it
    // indexes.
    if (GameByNumber(ChosenGame))
        plat::Draw(List::StaleObrazky, hostMarks ? "o" : "ofalse", kMarks[ChosenGame - 1][0],
                   kMarks[ChosenGame - 1][1]);
    // Option j sits at kMarks[3 + j]. For example, PauseState (j = 3) is drawn at (434, 151).
    for (int j = 0; j < 6; ++j)
        if (*OptionAt(j) == 1)
            plat::Draw(List::StaleObrazky, hostMarks && j != kUnusedOption ? "X" : "XFalse",
                       kMarks[3 + j][0], kMarks[3 + j][1]);
}

void DrawPlayerList() {
    const auto& players = plat::net::Players();
    // At most ten rows, 14 px apart from y = 386: row 3 is at y = 428.
    for (std::size_t i = 0; i < players.size() && i < 10; ++i) {
        const std::string& name = players[i].name;
        const PStr<30> cut(name);
        // A name that is the empty marker never matches, so an empty white or black seat
        // highlights nobody.
        const bool player = (!WhiteName.IsEmptyMarker() && cut.View() == WhiteName.View()) ||
                            (!BlackName.IsEmptyMarker() && cut.View() == BlackName.View());
        i32 colour = player ? kAqua : kBlue;
        // Hovering wins over the player colour: the hovered row is black on a light band.
        if (static_cast<i32>(i) == HoverRow) colour = kBlack;
        // The players' aqua lies on a dark band, a hovered row on a light one.
        const int y = 386 + 14 * static_cast<int>(i);
        if (colour == kBlack)
            plat::Draw(List::StaleObrazky, "RadekSvetlyHraci", 438, y + 1);
        else if (colour == kAqua)
            plat::Draw(List::StaleObrazky, "RadekTmavyHraci", 438, y + 1);
        plat::SetFont(player ? "Arial Tučné" : "Arial", 11, colour);
        // The full name is drawn, but it ends at kPlayerListRight.
        plat::TextOutWithin(440, 386 + 14 * static_cast<int>(i), name, kPlayerListRight);
    }
}

} // namespace

// ----- Shared with the rest of the network code
// ----------------------------------------------------

std::string LobbySettingsMessage() {
    // "$" followed by eight one-digit fields in this fixed order. ChosenGame 2 with only chat on
    // gives "$21000000", and a value of 12 would go out as "2".
    std::string s = "$";
    for (u8 v : {ChosenGame, ChatEnabled, MoveAnnouncements, SpectatorChat, SpectatorsAllowed,
                 PauseState, LobbyOption5, NetDraughtsTwoRows})
        s += static_cast<char>('0' + v % 10);
    return s;
}

void PasswordAnswered(bool right) {
    // Clearing the flag first means a repeated answer is ignored.
    if (!passwordAsked) return;
    passwordAsked = false;
    // The answer is dropped if the list screen has been left or the player has switched to
    // creating a game.
    if (CurrentScreen != "SitovaHra" || CreatedSession != 0) return;
    if (right)
        CurrentScreen = "SitoveJmeno";
    else
        ShowNetNotice("špatné heslo !"_w, "");
}

void ShowNetNotice(std::string_view text, const std::string& detail) {
    // Each screen that draws kNetNotice shows this text. While NoticeKind is nonzero, their hover
    // and click handlers do nothing, so the notice stays on top.
    NoticeKind = kNetNotice;
    NetNoticeText.assign(text);
    HoverItem = 0;
    // detail goes only to the log, never into the box.
    if (!detail.empty()) plat::LogError(detail);
}

void NetworkSessionLost() {
    // Does nothing outside an active network game.
    if (NetworkGameActive != 1) return;
    // A notice already shown is kept; otherwise kind 3 is set, and the game list later shows it as
    // a cancelled game.
    if (NoticeKind == 0) NoticeKind = 3;
    // The leaving itself is done by NetLobbyFrame when it sees LeaveRequested.
    LeaveRequested = 1;
    EndGameOverlays();
    if (CurrentScreen != "SitoveNastaveni") {
        CurrentScreen = "SitoveNastaveni";
        // The screen is marked to load only when it actually changes.
        ScreenLoadPending = 1;
    }
}

// ----- Session screen "SitovaHra" ----------------------------------------------------------------

// The rows of the list of network games.
void DrawSessionRows();

void NetSessionListFrame() {
    Background();
    // Create and Join are faded while they cannot act (as their hover tests say).
    const bool roomForAGame = PlayMode > 0 && plat::net::Sessions().size() < 20;
    plat::Draw(List::ImageList, roomForAGame ? "VytvoritFalse" : "VytvoritNeaktivni", 229, 164);
    plat::Draw(List::ImageList, SelectedRow >= 0 ? "PripojitFalse" : "PripojitNeaktivni", 229, 223);
    plat::Draw(List::ImageList, "ObnovitFalse", 229, 464);
    plat::Draw(List::StaleObrazky, "Panel", 389, 164);
    plat::Draw(List::StaleObrazky, "ZpetFalse", 0, 540);
    // A lit button is drawn over its plain image at the same place.
    if (HoverItem == 3) plat::Draw(List::ImageList, "VytvoritTrue", 229, 164);
    if (HoverItem == 4) plat::Draw(List::ImageList, "PripojitTrue", 229, 223);
    if (HoverItem == 5) plat::Draw(List::ImageList, "ObnovitTrue", 229, 464);
    if (HoverItem == 6) plat::Draw(List::StaleObrazky, "ZpetTrue", 0, 540);
    // The list stays under the dialog and the notices.
    DrawSessionRows();
    if (NoticeKind == 1) DrawMessageBox("zákaz  přihlížení !"_w);
    if (NoticeKind == 3) DrawMessageBox("hra byla zrušena !"_w);
    if (NoticeKind == kNetNotice) DrawMessageBox(NetNoticeText);
    if (PasswordDialogOpen == 1) {
        DrawDialogVeil();
        plat::Draw(List::ImageList, "HesloDialog", 250, 272);
        // DrawTextEntry fills typed with the line as it stands; only when TextEntryDone is set is
        // it sent.
        std::string typed;
        DrawTextEntry(352, 539, 282, typed, TextEntryDone, 1, kPasswordMarker, 22, "Arial", 0);
        if (TextEntryDone == 1) {
            TextEntryDone = 0;
            // The host of the game says whether the password is right; its answer moves on.
            chosenPassword = typed;
            passwordAsked = true;
            plat::net::AskPassword(chosenSession, typed);
            // The dialog closes at once. The host's answer arrives later through PasswordAnswered,
            // which moves to the name screen or shows the wrong-password notice.
            PasswordDialogOpen = 0;
        }
    }
}

void NetGameListStep() {
    const auto& sessions = plat::net::Sessions();
    // The session screen's chosen game goes when the list is empty; the load/save screen of a
    // network game keeps the row chosen there.
    if (sessions.empty() && CurrentScreen == "SitovaHra") SelectedRow = -1;
    // The session screen draws the list itself, under its dialog and notices.
    if (CurrentScreen == "SitovaHra") return;
    // The load/save screen of a network game gets its rows drawn here.
    DrawSessionRows();
}

void DrawSessionRows() {
    // Without a play mode there are no rows.
    if (PlayMode <= 0) return;
    const auto& sessions = plat::net::Sessions();
    plat::SetFont("Arial", 11, kBlack);
    // The row height is the font's height of "A", so rows step by that height.
    const int h = plat::TextHeight("A");
    // Twenty rows at most, the same limit as the hover and Create tests.
    for (std::size_t k = 0; k < sessions.size() && k < 20; ++k) {
        const int i = static_cast<int>(k);
        const std::string_view name = sessions[k].name;
        // Hovering wins over selection: a hovered row is blue on a light band, and the chosen row
        // is aqua on a dark band.
        i32 colour = i == HoverRow ? kBlue : i == SelectedRow ? kAqua : kBlack;
        // The hovered row lies on a light band, the chosen one on a dark band.
        if (i == HoverRow)
            plat::Draw(List::StaleObrazky, "RadekSvetly", 392, 170 + i * h);
        else if (i == SelectedRow)
            plat::Draw(List::StaleObrazky, "RadekTmavy", 392, 170 + i * h);
        plat::SetFont("Arial", 11, colour);
        plat::TextOut(395, 170 + i * h, ListedTitle(name));
        // A lock shows a password-protected game and an eye a game open to spectators, read from
        // the flags after '#'.
        if (ListedFlag(name, 1) == '1') plat::Draw(List::StaleObrazky, "Zamek", 590, 170 + 20 * i);
        if (ListedFlag(name, 2) == '1') plat::Draw(List::StaleObrazky, "Oko", 610, 173 + 20 * i);
    }
}

void NetSessionListHover(int x, int y) {
    // This saves the old item for HoverSound before everything is cleared.
    PreviousHoverItem = HoverItem;
    HoverItem = 0;
    HoverRow = -1;
    // With the dialog or a notice open, nothing is hovered, so clicks do nothing either.
    if (PasswordDialogOpen == 1 || NoticeKind != 0) return;
    const auto& sessions = plat::net::Sessions();
    const int count = static_cast<int>(sessions.size());
    if (Area{230, 165, 378, 213}.Holds(x, y) && PlayMode > 0 && count < 20) HoverItem = 3;
    if (Area{230, 224, 378, 272}.Holds(x, y) && SelectedRow >= 0) HoverItem = 4;
    if (Area{230, 465, 378, 513}.Holds(x, y) && PlayMode > 0) HoverItem = 5;
    if (Area{1, 541, 59, 599}.Holds(x, y)) HoverItem = 6;
    if (PlayMode > 0 && Area{390, 165, 637, 512}.Holds(x, y))
        for (int d = 0; d < count && d < 20; ++d)
            if (171 + 17 * d <= y && y <= 186 + 17 * d) HoverRow = d;
    HoverSound();
}

void NetSessionListClick() {
    if (PasswordDialogOpen == 1 || NoticeKind != 0) return;
    const auto& sessions = plat::net::Sessions();
    switch (HoverItem) {
    case 3:
        CurrentScreen = "SitoveJmeno";
        OwnPlayerName = "Hostitel "_w;
        NetGameName = "Neznámá hra "_w;
        // Marks this player as the creator; the name screen then shows the title and password
        // fields.
        CreatedSession = 1;
        NetGamePassword = std::string(kEmptyMarker);
        break;
    case 4:
        // The list may have shrunk since the row was picked, so the index is checked against it
        // again.
        if (SelectedRow < 0 || SelectedRow >= static_cast<int>(sessions.size())) break;
        CreatedSession = 0;
        chosenSession = sessions[static_cast<std::size_t>(SelectedRow)];
        chosenPassword.clear();
        NetGameName = chosenSession.name;
        OwnPlayerName = "Host "_w;
        // "#1" in the listed name is the password flag, so a password game asks for the password
        // first.
        if (NetGameName.View().find("#1") != std::string_view::npos) {
            PasswordDialogOpen = 1;
        } else {
            PasswordDialogOpen = 0;
            CurrentScreen = "SitoveJmeno";
        }
        break;
    case 5:
        // Refresh acts only when PlayMode is 2, by selecting the current provider again.
        if (PlayMode == 2) SelectProvider(ProviderIndex);
        break;
    case 6:
        CurrentScreen = "TypHry";
        PlayMode = 0;
        break;
    default:
        break;
    }
    ClickSound();
    HoverItem = 0;
    // A row is chosen after the switch, so Join acts on the row picked by an earlier click.
    if (HoverRow >= 0) SelectedRow = HoverRow;
}

// ----- Name screen "SitoveJmeno"
// -------------------------------------------------------------------

namespace {

void OpenAsCreator() {
    std::string full(NetGameName.View());
    // Listed name: the title, then "#" with the password flag, then the spectator flag. "Hra" with
    // a password and spectators becomes "Hra#11".
    full += PasswordSet() ? "#1" : "#0";
    full += SpectatorsAllowed == 1 ? "1" : "0";
    // Only the first 50 characters are listed; the password appended next never goes into the
    // listed name.
    const std::string shown = full.substr(0, 50);
    if (PasswordSet()) full += "#" + NetGamePassword;
    LocalPlayerName = OwnPlayerName;
    // If CreateSession throws, the screen and seats below are left unchanged, and OpenNetworkGame
    // shows the failure.
    plat::net::CreateSession(shown, PasswordSet() ? NetGamePassword : std::string(),
                             OwnPlayerName.View());
    NetGameName = full; // kept whole (cut to 50) for a saved network game
    CurrentScreen = "SitoveNastaveni";
    WhiteName = OwnPlayerName;
    BlackName = kEmptyMarker;
    ChosenGame = 1;
    ClearChatLog();
    NetworkGameActive = 1;
}

void OpenAsJoiner() {
    // Set before the join and put back to 0 on every failure path below.
    NetworkGameActive = 1;
    // The game picked on the list, at the address it answers from now; else one of that name.
    const plat::net::FoundSession* target = nullptr;
    // A match on the picked instance is preferred; a name match is searched for only when none is
    // found.
    for (const auto& s : plat::net::Sessions())
        if (s.instance == chosenSession.instance) target = &s;
    for (const auto& s : plat::net::Sessions())
        if (!target && s.name == NetGameName.View()) target = &s;
    if (!target) {
        NetworkGameActive = 0;
        throw plat::net::JoinError("Session '" + cp1250::ToUtf8(NetGameName.View()) + "' not found",
                                   plat::net::JoinFailure::NotFound);
    }
    try {
        LocalPlayerName = OwnPlayerName;
        plat::net::JoinSession(*target, chosenPassword, OwnPlayerName.View());
    } catch (...) {
        NetworkGameActive = 0;
        throw;
    }
    CurrentScreen = "SitoveNastaveni";
    WhiteName = kEmptyMarker;
    BlackName = OwnPlayerName;
    ChosenGame = 1;
    ClearChatLog();
    // The join notice goes into ChatLines[1], with ChatCount and ChatViewEnd set to 1, so the chat
    // log is indexed from 1.
    std::string line = "<Kvadrilon> ";
    line += BlackName.View();
    line += " se právě připojil ..."_w;
    ChatLines[1] = line;
    ChatCount = 1;
    ChatViewEnd = 1;
    HoverItem = 0;
}

constexpr std::string_view kBadNameText = "takové jméno nelze použít !"_w;

// What a player reads when a join fails.
std::string_view JoinFailureText(plat::net::JoinFailure why) {
    using plat::net::JoinFailure;
    // Any reason not listed gets the general cannot-join text.
    switch (why) {
    case JoinFailure::BadName:
        return kBadNameText;
    case JoinFailure::WrongPassword:
        return "špatné heslo !"_w;
    case JoinFailure::NameInUse:
        return "toto jméno už ve hře někdo má !"_w;
    case JoinFailure::NoAnswer:
        return "hostitel neodpovídá !"_w;
    case JoinFailure::NotFound:
        return "hra už není v seznamu !"_w;
    case JoinFailure::Refused:
        return "hostitel připojení odmítl !"_w;
    default:
        return "ke hře se nelze připojit !"_w;
    }
}

// Opens the game as its creator or joins it; a failure is told in a notice and the name
// screen stays.
bool OpenNetworkGame(bool creator) {
    // Only JoinError and plat::Error are handled here; any other exception leaves this function.
    try {
        if (creator)
            OpenAsCreator();
        else
            OpenAsJoiner();
        return true;
    } catch (const plat::net::JoinError& e) {
        ShowNetNotice(JoinFailureText(e.reason), e.what());
    } catch (const plat::Error& e) {
        // A name the platform refuses gets the bad-name text. Otherwise the text depends on
        // whether this player is creating or joining.
        ShowNetNotice(!plat::net::PlayerNameAllowed(OwnPlayerName.View()) ? kBadNameText
                      : creator                                           ? "hru nelze založit !"_w
                                : "ke hře se nelze připojit !"_w,
                      e.what());
    }
    return false;
}

void CentredName(std::string_view text, int y) {
    plat::SetFont("Arial", 22, kBlack);
    // Centred on x = 403: a name 100 px wide starts at 353.
    plat::TextOut(403 - plat::TextWidth(text) / 2, y, text);
}

} // namespace

void NetNamesFrame() {
    const bool creator = CreatedSession == 1;
    Background();
    if (creator) plat::Draw(List::ImageList, "Group", 276, 224);
    plat::Draw(List::ImageList, "SitoveJmeno", 276, 275);
    if (creator) plat::Draw(List::ImageList, "Hesla", 276, 328);
    plat::Draw(List::StaleObrazky, HoverItem == 2 ? "ZpetTrue" : "ZpetFalse", 0, 540);
    plat::Draw(List::StaleObrazky, HoverItem == 3 ? "DaleTrue" : "DaleFalse", 740, 540);
    if (creator && PasswordSet()) plat::Draw(List::StaleObrazky, "X", 276, 328);
    if (creator && SpectatorsAllowed == 1) plat::Draw(List::StaleObrazky, "X", 276, 356);

    // While a name is typed, the entry line shows it and the name itself is empty.
    if (EditingPlayerName == 1) {
        PointerVisible = 0;
        std::string typed;
        DrawTextEntry(280, 522, 278, typed, TextEntryDone, 1, OwnPlayerName.View(), 22, "Arial",
                      kBlack);
        // The name is replaced by the typed line each frame while editing.
        OwnPlayerName = typed;
    } else if (EditingSessionTitle == 1 && creator) {
        PointerVisible = 0;
        std::string typed;
        DrawTextEntry(280, 522, 227, typed, TextEntryDone, 1, NetGameName.View(), 22, "Arial",
                      kBlack);
        NetGameName = typed;
    }
    // TextEntryDone is shared with the password dialog, so the editing ends only when no dialog is
    // open.
    if (TextEntryDone == 1 && PasswordDialogOpen == 0) {
        TextEntryDone = 0;
        EditingPlayerName = EditingSessionTitle = 0;
        PointerVisible = 1;
    }
    if (creator) CentredName(NetGameName.View(), 227);
    CentredName(OwnPlayerName.View(), 278);

    if (creator && PasswordDialogOpen == 1) {
        DrawDialogVeil();
        plat::Draw(List::ImageList, "2hesla", 250, 272);
        std::string typed;
        // The password is typed twice: first at y = 282, then for confirmation at y = 326.
        const int y = ActiveTextField == 2 ? 326 : 282;
        DrawTextEntry(352, 539, y, typed, TextEntryDone, 1, kPasswordMarker, 22, "Arial", kBlack);
        // Only the first entry stores the password; the second is just compared with it.
        if (ActiveTextField != 2) NetGamePassword = typed;
        if (TextEntryDone == 1) {
            TextEntryDone = 0;
            // The dialog closes only when the confirmation equals the first entry. Otherwise the
            // fields swap back and the password is typed again.
            if (ActiveTextField == 2 && typed == NetGamePassword) PasswordDialogOpen = 0;
            ActiveTextField = ActiveTextField == 1 ? 2 : 1;
        }
        if (!NetGamePassword.empty() && NetGamePassword != kEmptyMarker) {
            // Every character but the last is shown as '*': "abc" is drawn as "**c".
            std::string shown(NetGamePassword.size() - 1, '*');
            shown += NetGamePassword.back();
            plat::SetFont("Arial", 22, kBlack);
            plat::TextOut(447 - plat::TextWidth(shown) / 2, 282, shown);
        }
    }
    if (NoticeKind == kNetNotice) DrawMessageBox(NetNoticeText);
}

void NetNamesHover(int x, int y) {
    PreviousHoverItem = HoverItem;
    HoverItem = 0;
    if (PasswordDialogOpen == 1 || NoticeKind != 0) return;
    if (Area{277, 276, 525, 314}.Holds(x, y)) HoverItem = 1;
    if (Area{277, 225, 525, 263}.Holds(x, y)) HoverItem = 4;
    if (Area{1, 541, 59, 599}.Holds(x, y)) HoverItem = 2;
    if (Area{741, 541, 799, 599}.Holds(x, y)) HoverItem = 3;
    // Only the back and next buttons sound, not the name fields.
    if (HoverItem == 2 || HoverItem == 3) HoverSound();
}

void NetNamesClick() {
    const bool creator = CreatedSession == 1;
    if (PasswordDialogOpen == 1 || NoticeKind != 0) return;
    switch (HoverItem) {
    case 1:
        EditingPlayerName = 1;
        break;
    case 4:
        if (creator) EditingSessionTitle = 1;
        break;
    case 2:
        CurrentScreen = "SitovaHra";
        break;
    case 3:
        if (OpenNetworkGame(creator) && OwnPlayerName.len > 0) OwnPlayerName.len -= 1;
        break;
    default:
        break;
    }
    // The checkboxes are no hover items; with nothing hovered, they are tested at the mouse
    // position itself.
    if (creator && HoverItem == 0) {
        if (Area{277, 329, 299, 351}.Holds(MouseX, MouseY)) {
            // A set password is cleared by one click; otherwise the dialog opens on its first
            // field.
            if (PasswordSet()) {
                NetGamePassword = std::string(kEmptyMarker);
            } else {
                ActiveTextField = 1;
                PasswordDialogOpen = 1;
            }
            if (Settings.SoundOn == 1) PlayEffect("klik", -2000);
        }
        if (Area{277, 357, 299, 379}.Holds(MouseX, MouseY)) {
            SpectatorsAllowed = SpectatorsAllowed == 1 ? 0 : 1;
            if (Settings.SoundOn == 1) PlayEffect("klik", -2000);
        }
    }
    if (HoverItem == 2 || HoverItem == 3) ClickSound();
    HoverItem = 0;
}

// ----- Lobby "SitoveNastaveni"
// ---------------------------------------------------------------------

void NetLobbyFrame() {
    Background();
    plat::Draw(List::ImageList, "SNHra", 84, 130);
    plat::Draw(List::ImageList, "SNOknoChat", 85, 413);
    plat::Draw(List::ImageList, "SNChat", 84, 270);
    plat::Draw(List::ImageList, "SNOstatni", 433, 126);
    plat::Draw(List::ImageList, "SNSeznam", 434, 359);
    plat::Draw(List::StaleObrazky, HoverItem == 1 ? "ZpetTrue" : "ZpetFalse", 0, 540);
    // "Hrát" is faded while nobody else is connected: there is no opponent to play.
    if (IsHost())
        plat::Draw(List::StaleObrazky,
                   !OtherPlayerConnected() ? "HratNeaktivni"
                   : HoverItem == 2        ? "HratTrue"
                                           : "HratFalse",
                   740, 540);
    DrawOptionMarks();
    DrawChatPanel(12, 95, 412);
    DrawPlayerList();
    if (ChatViewEnd > 4) plat::Draw(List::StaleObrazky, "SipkaUp", 388, 426);
    if (ChatViewEnd < ChatCount) plat::Draw(List::StaleObrazky, "SipkaDown", 388, 484);
    if (NoticeKind == 2) DrawMessageBox("soupeř vzdal hru !"_w);

    // A joiner leaves at once. The host waits until no one but itself is left in the player list.
    if (LeaveRequested == 1) {
        if (!IsHost())
            LeaveNetworkGame(true);
        else if (plat::net::Players().size() <= 1)
            LeaveNetworkGame(false);
    }
}

void NetLobbyHover(int x, int y) {
    PreviousHoverItem = HoverItem;
    HoverItem = 0;
    HoverRow = -1;
    if (PlayMode <= 0 || NoticeKind != 0) return;
    if (Area{1, 541, 59, 599}.Holds(x, y)) HoverItem = 1;
    if (Area{741, 541, 799, 599}.Holds(x, y) && IsHost() && OtherPlayerConnected()) HoverItem = 2;
    // Only the host can pick a player row.
    if (IsHost() && Area{437, 386, 705, 529}.Holds(x, y)) {
        const int count = static_cast<int>(plat::net::Players().size());
        // Row 0 is never hoverable. Row d spans y from 391 + 14d to 403 + 14d, so y = 420 falls on
        // row 2.
        for (int d = 1; d < count; ++d)
            if (391 + 14 * d <= y && y <= 403 + 14 * d) HoverRow = d;
    }
    HoverSound();
}

void NetLobbyClick() {
    if (PlayMode <= 0 || NoticeKind != 0) return;
    const int x = MouseX, y = MouseY;
    if (IsHost()) {
        int item = 0;
        // Games and options can be changed only by the host of a fresh game.
        if (ResumedNetworkGame != 1) {
            for (int i = 0; i < 3; ++i) {
                if (Area{86, 152 + 28 * i, 108, 174 + 28 * i}.Holds(x, y)) item = 3 + i;
                if (Area{86, 294 + 28 * i, 108, 316 + 28 * i}.Holds(x, y)) item = 6 + i;
                // Items: 3..5 are the games, 6..8 and 9..11 are option places 0..5. i = 1 in the
                // right column is item 10, place 4, so the unused option can never be clicked.
                if (Area{435, 152 + 28 * i, 457, 174 + 28 * i}.Holds(x, y) &&
                    3 + i != kUnusedOption)
                    item = 9 + i;
            }
        }
        if (HoverItem == 1) SendNetText("%");
        if (HoverItem == 2) SendNetText("&", true);
        // item - 2 is the game number: item 3 chooses game 1.
        if (item >= 3 && item < 3 + kGameCount) ChosenGame = static_cast<u8>(item - 2);
        if (item >= 6 && item <= 11) {
            u8& option = *OptionAt(item - 6);
            option = option == 0 ? 1 : 0;
        }
        // Any game or option click sends the whole settings message again.
        if (item >= 3) {
            SendNetText(LobbySettingsMessage());
            if (Settings.SoundOn == 1) PlayEffect("klik", -2000);
        }
        const auto& players = plat::net::Players();
        // Clicking a player row puts that player in the black seat and announces it with "#" and
        // the name.
        if (HoverRow >= 0 && HoverRow < static_cast<int>(players.size())) {
            BlackName = players[static_cast<std::size_t>(HoverRow)].name;
            std::string message = "#";
            message += BlackName.View();
            SendNetText(message);
        }
    }
    if (389 <= x && x <= 402) {
        // Scrolling keeps ChatViewEnd between 4 and ChatCount.
        if (427 <= y && y <= 434 && ChatViewEnd > 4) --ChatViewEnd;
        if (485 <= y && y <= 492 && ChatViewEnd < ChatCount) ++ChatViewEnd;
    }
    // Leaving is only requested here; NetLobbyFrame carries it out on a later frame.
    if (HoverItem == 1) LeaveRequested = 1;
    ClickSound();
    HoverItem = 0;
}

// ----- Chat typing line
// ----------------------------------------------------------------------------

void RunNetChatLine(bool lobby) {
    std::string typed;
    if (lobby)
        DrawTextEntry(97, 405, 507, typed, TextEntryDone, 0, kEmptyMarker, 12, "Arial", kBlack);
    else
        DrawTextEntry(30, 475, 560, typed, TextEntryDone, 0, kEmptyMarker, 8, "Arial", 0xFFFFFF);
    if (TextEntryDone != 1) return;
    TextEntryDone = 0;
    std::string line = "<";
    line += OwnPlayerName.View();
    // The "<name" part is cut to 51 characters before "> " and the typed text are appended.
    if (line.size() > 51) line.resize(51);
    line += "> ";
    line += typed;
    const int colour =
        Settings.ChatColour >= 1 && Settings.ChatColour <= 5 ? Settings.ChatColour : 1;
    AppendChatLine(line, kChatColourTable[colour]);
    // The line is sent with "9" in front, then the colour is sent as "!" followed by its number.
    SendNetText("9" + line);
    SendNetText("!" + std::to_string(colour));
}
