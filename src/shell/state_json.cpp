/*
 * Turns the shared state into one line of JSON for inspection from outside the program. StateJson
 * reads the globals of state.h and adds what the platform reports about music, sound effects, the
 * timer and the network session. Each grouped value (move log, removal lists, settings, chat,
 * sessions, players, sent network texts, saved games) is built by a helper in the anonymous
 * namespace. Every Windows-1250 text passes through Text so the output is UTF-8, and keys come out
 * in the order they are assigned, since ordered_json keeps insertion order.
 */
#include "shell/state_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "net/net.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "shell/state.h"
#include "text/cp1250.h"

namespace {

using Json = nlohmann::ordered_json;

// A Windows-1250 text as a JSON string (UTF-8).
Json Text(std::string_view cp1250Text) {
    // Converts through cp1250::ToUtf8 and wraps the result as a JSON string.
    return cp1250::ToUtf8(cp1250Text);
}

Json MoveLogJson() {
    Json log = Json::array();
    // Lists records 1 to NextMoveIndex - 1, at most 500; with NextMoveIndex 0 or 1 the array is
    // empty, and with 4 it holds records 1, 2 and 3. The reserved bytes are not written.
    for (int k = 1; k < NextMoveIndex && k <= kMoveLogSize; ++k) {
        const MoveRecord& r = MoveLog[k];
        log.push_back({{"FromFile", r.FromFile},
                       {"FromRank", r.FromRank},
                       {"ToFile", r.ToFile},
                       {"ToRank", r.ToRank},
                       {"MoveKind", r.MoveKind},
                       {"MovedPiece", r.MovedPiece},
                       {"CapturedPiece", r.CapturedPiece},
                       {"CheckMark", r.CheckMark},
                       {"MoverSeconds", r.MoverSeconds}});
    }
    return log;
}

// A removal list's slots 1..8 as [file, rank] pairs.
Json HuffListJson(const SquareSlot (&list)[9]) {
    Json slots = Json::array();
    // Slot 0 is left out; a slot at file 3, rank 4 comes out as [3, 4].
    for (int k = 1; k <= 8; ++k) slots.push_back({list[k].File, list[k].Rank});
    return slots;
}

Json SettingsJson() {
    const SettingsRecord& s = Settings;
    // The two reserved fields are left out; the rest keep the record's order.
    return {{"PieceSetGame", s.PieceSetGame},
            {"ShowPiecePreview", s.ShowPiecePreview},
            {"MusicOn", s.MusicOn},
            {"SoundOn", s.SoundOn},
            {"ShowClocks", s.ShowClocks},
            {"ShowMoveList", s.ShowMoveList},
            {"ShowCheckNotice", s.ShowCheckNotice},
            {"DraughtsTwoRows", s.DraughtsTwoRows},
            {"AnnouncementsOn", s.AnnouncementsOn},
            {"ChatColour", s.ChatColour},
            {"ChessPieceSet", s.ChessPieceSet},
            {"DraughtsPieceSet", s.DraughtsPieceSet}};
}

// Half-open range: last itself is not read.
Json ListOfTexts(const std::string* first, const std::string* last) {
    Json texts = Json::array();
    for (const std::string* t = first; t != last; ++t) texts.push_back(Text(*t));
    return texts;
}

// The network games found, as the session list sees them.
Json NetSessionsJson() {
    Json sessions = Json::array();
    // Reads the sessions as SessionsSoFar returns them at this call; port is written as a number,
    // name and address as texts.
    for (const plat::net::FoundSession& f : plat::net::SessionsSoFar())
        sessions.push_back(
            {{"name", Text(f.name)}, {"address", Text(f.address)}, {"port", f.port}});
    return sessions;
}

// The players of the open network game, host first, with their identifiers.
Json NetPlayersJson() {
    Json players = Json::array();
    for (const plat::net::Player& p : plat::net::Players())
        players.push_back({{"id", p.id}, {"name", Text(p.name)}});
    return players;
}

Json SavedGamesJson() {
    Json games = Json::array();
    // All 20 slots, free ones included, in array order.
    for (int k = 0; k < kSavedGameSlots; ++k)
        games.push_back({{"Title", Text(SavedGameList.Titles[k].View())},
                         {"Used", SavedGameList.Used[k]},
                         {"Kind", SavedGameList.Kinds[k]}});
    return games;
}

} // namespace

std::string StateJson() {
    // Kept as a reference and read when NetSent is written near the end.
    const std::vector<std::string>& sent = SentNetTexts();
    Json j;
    j["CurrentScreen"] = Text(CurrentScreen);
    j["ScreenLoadPending"] = ScreenLoadPending;
    j["PictureReloadPending"] = PictureReloadPending;
    j["HoverItem"] = HoverItem;
    j["PointerVisible"] = PointerVisible;
    j["MouseX"] = MouseX;
    j["MouseY"] = MouseY;
    j["PointerFile"] = PointerFile;
    j["PointerRank"] = PointerRank;
    j["ExitDialogOpen"] = ExitDialogOpen;
    j["EscMenuOpen"] = EscMenuOpen;
    j["NoticeKind"] = NoticeKind;
    j["IntroFrames"] = IntroFrames;
    j["TypedChar"] = TypedChar;
    j["TextEntryActive"] = TextEntryActive;
    j["ActiveTextField"] = ActiveTextField;
    j["SuspendedGame"] = SuspendedGame;
    j["ChosenGame"] = ChosenGame;
    j["PlayMode"] = PlayMode;
    j["NetworkGameActive"] = NetworkGameActive;
    j["PauseState"] = PauseState;
    j["AnnouncementShown"] = AnnouncementShown;
    j["EditMode"] = EditMode;
    j["ProviderIndex"] = ProviderIndex;
    j["WhiteName"] = Text(WhiteName);
    j["BlackName"] = Text(BlackName);
    j["LocalWhiteName"] = Text(LocalWhiteName);
    j["LocalBlackName"] = Text(LocalBlackName);
    // All 64 cells in Board's file-major order, so element 8 is file 2, rank 1.
    j["Board"] = Board;
    j["SideToMove"] = SideToMove;
    j["NextMoveIndex"] = NextMoveIndex;
    j["SelectedFile"] = SelectedFile;
    j["SelectedRank"] = SelectedRank;
    j["TargetFile"] = TargetFile;
    j["TargetRank"] = TargetRank;
    j["WhiteKingFile"] = WhiteKingFile;
    j["WhiteKingRank"] = WhiteKingRank;
    j["BlackKingFile"] = BlackKingFile;
    j["BlackKingRank"] = BlackKingRank;
    j["WhiteLongCastle"] = WhiteLongCastle;
    j["WhiteShortCastle"] = WhiteShortCastle;
    j["BlackLongCastle"] = BlackLongCastle;
    j["BlackShortCastle"] = BlackShortCastle;
    j["DrawFlag"] = DrawFlag;
    j["PromotionPending"] = PromotionPending;
    j["CaptureChainPending"] = CaptureChainPending;
    j["WhiteHuffList"] = HuffListJson(WhiteHuffList);
    j["BlackHuffList"] = HuffListJson(BlackHuffList);
    j["SelectionFrameColour"] = SelectionFrameColour;
    j["DraughtsSelectionMovable"] = DraughtsSelectionMovable;
    j["DraughtsBlinkCount"] = DraughtsBlinkCount;
    j["DraughtsClockFrames"] = DraughtsClockFrames;
    j["WolfBlinkCount"] = WolfBlinkCount;
    j["ComputerChosen"] = ComputerChosen;
    j["VersusComputer"] = VersusComputer;
    j["ComputerSide"] = ComputerSide;
    j["ComputerStrength"] = ComputerStrength;
    j["PlayerMovesFirst"] = PlayerMovesFirst;
    j["ComputerPhase"] = ComputerPhase;
    j["AnnouncementShown"] = AnnouncementShown;
    j["CheckState"] = CheckState;
    j["BlackMated"] = BlackMated;
    j["WhiteMated"] = WhiteMated;
    j["WhiteSeconds"] = WhiteSeconds;
    j["BlackSeconds"] = BlackSeconds;
    j["MoveLog"] = MoveLogJson();
    j["ChatCount"] = ChatCount;
    j["ChatViewEnd"] = ChatViewEnd;
    j["TrayCovered"] = TrayCovered;
    j["NotationScroll"] = NotationScroll;
    j["ReplayEnd"] = ReplayEnd;
    j["AutoPlay"] = AutoPlay;
    j["CheckNoticeState"] = CheckNoticeState;
    j["ResultBoxDismissed"] = ResultBoxDismissed;
    j["EditPanelX"] = EditPanelX;
    j["EditPanelY"] = EditPanelY;
    j["EditPanelDragging"] = EditPanelDragging;
    j["ChatLines"] =
        ListOfTexts(ChatLines + 1, ChatLines + 1 + std::clamp(ChatCount, 0, kChatLogSize));
    j["SongNumber"] = SongNumber;
    // Music and effect fields come from the platform, not from the globals: the file name, whether
    // it plays as 0 or 1, and the wave log as one text.
    j["MusicFile"] = Text(plat::MusicFileName());
    j["MusicPlaying"] = plat::MusicPlaying() ? 1 : 0;
    j["Effects"] = Text(plat::WaveLog());
    j["NetGameName"] = Text(NetGameName);
    j["OwnPlayerName"] = Text(OwnPlayerName);
    j["LocalPlayerName"] = Text(LocalPlayerName);
    j["CreatedSession"] = CreatedSession;
    j["SpectatorsAllowed"] = SpectatorsAllowed;
    // Six lobby options in a fixed order; PauseState is the fourth here and also has its own key
    // above.
    j["NetworkOptions"] = {ChatEnabled, SpectatorChat, MoveAnnouncements,
                           PauseState,  LobbyOption5,  NetDraughtsTwoRows};
    j["LeaveRequested"] = LeaveRequested;
    j["ResumedNetworkGame"] = ResumedNetworkGame;
    j["PasswordDialogOpen"] = PasswordDialogOpen;
    j["EditingPlayerName"] = EditingPlayerName;
    j["EditingSessionTitle"] = EditingSessionTitle;
    j["HoverRow"] = HoverRow;
    j["SelectedRow"] = SelectedRow;
    j["FrameSyncState"] = FrameSyncState;
    j["PeerFrameRate"] = PeerFrameRate;
    j["NetSessions"] = NetSessionsJson();
    // Platform booleans are written as 0 or 1 like the u8 flags.
    j["NetSessionOpen"] = plat::net::SessionOpen() ? 1 : 0;
    j["NetLocalPlayerId"] = plat::net::LocalPlayerId();
    j["NetPlayers"] = NetPlayersJson();
    j["NetSent"] = ListOfTexts(sent.data(), sent.data() + sent.size());
    j["TimerInterval"] = plat::TimerInterval();
    j["Settings"] = SettingsJson();
    j["LoadSaveDialogState"] = LoadSaveDialogState;
    j["PendingListOperation"] = PendingListOperation;
    j["SaveSlot"] = SaveSlot;
    j["SavedGames"] = SavedGamesJson();
    // Each notice text is written only while NoticeKind shows that notice, otherwise an empty
    // string.
    j["StorageNotice"] = Text(NoticeKind == kStorageNotice ? StorageNoticeText : "");
    j["NetNotice"] = Text(NoticeKind == kNetNotice ? NetNoticeText : "");
    // Indent -1 gives one line without breaks; ensure_ascii false keeps UTF-8 bytes as they are,
    // and the replace handler puts U+FFFD in place of invalid UTF-8 instead of throwing.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}
