#include "shell/state_json.h"

#include <cstdio>

#include "net/net.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "shell/state.h"
#include "text/cp1250.h"

namespace {

class Json {
  public:
    Json() { out_ = "{"; }
    Json& Num(const char* name, long long v) {
        Key(name);
        out_ += std::to_string(v);
        return *this;
    }
    Json& Text(const char* name, std::string_view cp1250Text) {
        Key(name);
        Quote(cp1250Text);
        return *this;
    }
    Json& Raw(const char* name, const std::string& json) {
        Key(name);
        out_ += json;
        return *this;
    }
    std::string Done() { return out_ + "}"; }

    // A JSON string of a Windows-1250 text.
    static std::string Quoted(std::string_view cp1250Text) {
        Json j;
        j.out_.clear();
        j.Quote(cp1250Text);
        return j.out_;
    }

  private:
    void Key(const char* name) {
        if (out_.size() > 1) out_ += ",";
        out_ += "\n\"";
        out_ += name;
        out_ += "\":";
    }
    void Quote(std::string_view text) {
        out_ += '"';
        for (char c : cp1250::ToUtf8(text)) {
            auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out_ += buf;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }
    std::string out_;
};

std::string MoveLogJson() {
    std::string s = "[";
    for (int k = 1; k < NextMoveIndex && k <= kMoveLogSize; ++k) {
        const MoveRecord& r = MoveLog[k];
        if (k > 1) s += ",";
        s += "\n {\"FromFile\":" + std::to_string(r.FromFile) +
             ",\"FromRank\":" + std::to_string(r.FromRank) +
             ",\"ToFile\":" + std::to_string(r.ToFile) + ",\"ToRank\":" + std::to_string(r.ToRank) +
             ",\"MoveKind\":" + std::to_string(r.MoveKind) +
             ",\"MovedPiece\":" + std::to_string(r.MovedPiece) +
             ",\"CapturedPiece\":" + std::to_string(r.CapturedPiece) +
             ",\"CheckMark\":" + std::to_string(r.CheckMark) +
             ",\"MoverSeconds\":" + std::to_string(r.MoverSeconds) + "}";
    }
    return s + "]";
}

// A removal list's slots 1..8 as [file, rank] pairs.
std::string HuffListJson(const SquareSlot (&list)[9]) {
    std::string s = "[";
    for (int k = 1; k <= 8; ++k)
        s += (k > 1 ? "," : "") +
             ("[" + std::to_string(list[k].File) + "," + std::to_string(list[k].Rank) + "]");
    return s + "]";
}

std::string SettingsJson() {
    const SettingsRecord& s = Settings;
    Json j;
    j.Num("PieceSetGame", s.PieceSetGame)
        .Num("ShowPiecePreview", s.ShowPiecePreview)
        .Num("MusicOn", s.MusicOn)
        .Num("SoundOn", s.SoundOn)
        .Num("ShowClocks", s.ShowClocks)
        .Num("ShowMoveList", s.ShowMoveList)
        .Num("ShowCheckNotice", s.ShowCheckNotice)
        .Num("DraughtsTwoRows", s.DraughtsTwoRows)
        .Num("AnnouncementsOn", s.AnnouncementsOn)
        .Num("ChatColour", s.ChatColour)
        .Num("ChessPieceSet", s.ChessPieceSet)
        .Num("DraughtsPieceSet", s.DraughtsPieceSet);
    return j.Done();
}

std::string ListOfTexts(const std::vector<std::string>& texts) {
    std::string s = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) s += (i ? "," : "") + Json::Quoted(texts[i]);
    return s + "]";
}

// The network games found, as the session list sees them.
std::string NetSessionsJson() {
    std::string s = "[";
    bool first = true;
    for (const plat::net::FoundSession& f : plat::net::SessionsSoFar()) {
        s += first ? "" : ",";
        first = false;
        s += "{\"name\":" + Json::Quoted(f.name) + ",\"address\":" + Json::Quoted(f.address) +
             ",\"port\":" + std::to_string(f.port) + "}";
    }
    return s + "]";
}

// The players of the open network game, host first, with their identifiers.
std::string NetPlayersJson() {
    std::string s = "[";
    bool first = true;
    for (const plat::net::Player& p : plat::net::Players()) {
        s += first ? "" : ",";
        first = false;
        s += "{\"id\":" + std::to_string(p.id) + ",\"name\":" + Json::Quoted(p.name) + "}";
    }
    return s + "]";
}

std::string SavedGamesJson() {
    std::string s = "[";
    for (int k = 0; k < kSavedGameSlots; ++k) {
        s += k ? ",\n " : "\n ";
        s += "{\"Title\":" + Json::Quoted(SavedGameList.Titles[k].View()) +
             ",\"Used\":" + std::to_string(SavedGameList.Used[k]) +
             ",\"Kind\":" + std::to_string(SavedGameList.Kinds[k]) + "}";
    }
    return s + "]";
}

} // namespace

std::string StateJson() {
    std::string board = "[";
    for (int i = 0; i < 64; ++i) board += (i ? "," : "") + std::to_string(Board[i]);
    board += "]";
    std::vector<std::string> chat(ChatLines + 1, ChatLines + 1 + std::min(ChatCount, kChatLogSize));

    Json j;
    j.Text("CurrentScreen", CurrentScreen)
        .Num("ScreenLoadPending", ScreenLoadPending)
        .Num("PictureReloadPending", PictureReloadPending)
        .Num("HoverItem", HoverItem)
        .Num("PointerVisible", PointerVisible)
        .Num("MouseX", MouseX)
        .Num("MouseY", MouseY)
        .Num("PointerFile", PointerFile)
        .Num("PointerRank", PointerRank)
        .Num("ExitDialogOpen", ExitDialogOpen)
        .Num("EscMenuOpen", EscMenuOpen)
        .Num("NoticeKind", NoticeKind)
        .Num("IntroFrames", IntroFrames)
        .Num("TypedChar", TypedChar)
        .Num("TextEntryActive", TextEntryActive)
        .Num("ActiveTextField", ActiveTextField)
        .Num("SuspendedGame", SuspendedGame)
        .Num("ChosenGame", ChosenGame)
        .Num("PlayMode", PlayMode)
        .Num("NetworkGameActive", NetworkGameActive)
        .Num("PauseState", PauseState)
        .Num("AnnouncementShown", AnnouncementShown)
        .Num("EditMode", EditMode)
        .Num("ProviderIndex", ProviderIndex)
        .Text("WhiteName", WhiteName)
        .Text("BlackName", BlackName)
        .Text("LocalWhiteName", LocalWhiteName)
        .Text("LocalBlackName", LocalBlackName)
        .Raw("Board", board)
        .Num("SideToMove", SideToMove)
        .Num("NextMoveIndex", NextMoveIndex)
        .Num("SelectedFile", SelectedFile)
        .Num("SelectedRank", SelectedRank)
        .Num("TargetFile", TargetFile)
        .Num("TargetRank", TargetRank)
        .Num("WhiteKingFile", WhiteKingFile)
        .Num("WhiteKingRank", WhiteKingRank)
        .Num("BlackKingFile", BlackKingFile)
        .Num("BlackKingRank", BlackKingRank)
        .Num("WhiteLongCastle", WhiteLongCastle)
        .Num("WhiteShortCastle", WhiteShortCastle)
        .Num("BlackLongCastle", BlackLongCastle)
        .Num("BlackShortCastle", BlackShortCastle)
        .Num("DrawFlag", DrawFlag)
        .Num("PromotionPending", PromotionPending)
        .Num("CaptureChainPending", CaptureChainPending)
        .Raw("WhiteHuffList", HuffListJson(WhiteHuffList))
        .Raw("BlackHuffList", HuffListJson(BlackHuffList))
        .Num("SelectionFrameColour", SelectionFrameColour)
        .Num("DraughtsSelectionMovable", DraughtsSelectionMovable)
        .Num("DraughtsBlinkCount", DraughtsBlinkCount)
        .Num("DraughtsClockFrames", DraughtsClockFrames)
        .Num("WolfBlinkCount", WolfBlinkCount)
        .Num("AnnouncementShown", AnnouncementShown)
        .Num("CheckState", CheckState)
        .Num("BlackMated", BlackMated)
        .Num("WhiteMated", WhiteMated)
        .Num("WhiteSeconds", WhiteSeconds)
        .Num("BlackSeconds", BlackSeconds)
        .Raw("MoveLog", MoveLogJson())
        .Num("ChatCount", ChatCount)
        .Num("ChatViewEnd", ChatViewEnd)
        .Num("TrayCovered", TrayCovered)
        .Num("NotationScroll", NotationScroll)
        .Num("ReplayEnd", ReplayEnd)
        .Num("AutoPlay", AutoPlay)
        .Num("CheckNoticeState", CheckNoticeState)
        .Num("ResultBoxDismissed", ResultBoxDismissed)
        .Num("EditPanelX", EditPanelX)
        .Num("EditPanelY", EditPanelY)
        .Num("EditPanelDragging", EditPanelDragging)
        .Raw("ChatLines", ListOfTexts(chat))
        .Num("SongNumber", SongNumber)
        .Text("MusicFile", plat::MusicFileName())
        .Num("MusicPlaying", plat::MusicPlaying() ? 1 : 0)
        .Raw("Effects", Json::Quoted(plat::WaveLog()))
        .Text("NetGameName", NetGameName)
        .Text("OwnPlayerName", OwnPlayerName)
        .Text("LocalPlayerName", LocalPlayerName)
        .Num("CreatedSession", CreatedSession)
        .Num("SpectatorsAllowed", SpectatorsAllowed)
        .Raw("NetworkOptions",
             "[" + std::to_string(ChatEnabled) + "," + std::to_string(SpectatorChat) + "," +
                 std::to_string(MoveAnnouncements) + "," + std::to_string(PauseState) + "," +
                 std::to_string(LobbyOption5) + "," + std::to_string(NetDraughtsTwoRows) + "]")
        .Num("LeaveRequested", LeaveRequested)
        .Num("ResumedNetworkGame", ResumedNetworkGame)
        .Num("PasswordDialogOpen", PasswordDialogOpen)
        .Num("EditingPlayerName", EditingPlayerName)
        .Num("EditingSessionTitle", EditingSessionTitle)
        .Num("HoverRow", HoverRow)
        .Num("SelectedRow", SelectedRow)
        .Num("FrameSyncState", FrameSyncState)
        .Num("PeerFrameRate", PeerFrameRate)
        .Raw("NetSessions", NetSessionsJson())
        .Num("NetSessionOpen", plat::net::SessionOpen() ? 1 : 0)
        .Num("NetLocalPlayerId", plat::net::LocalPlayerId())
        .Raw("NetPlayers", NetPlayersJson())
        .Raw("NetSent", ListOfTexts(SentNetTexts()))
        .Num("TimerInterval", plat::TimerInterval())
        .Raw("Settings", SettingsJson())
        .Num("LoadSaveDialogState", LoadSaveDialogState)
        .Num("PendingListOperation", PendingListOperation)
        .Num("SaveSlot", SaveSlot)
        .Raw("SavedGames", SavedGamesJson())
        .Text("StorageNotice", NoticeKind == kStorageNotice ? StorageNoticeText : "")
        .Text("NetNotice", NoticeKind == kNetNotice ? NetNoticeText : "");
    return j.Done();
}
