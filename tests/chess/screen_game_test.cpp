// Whole games on the chess screen, played through real clicks in script mode.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"

namespace {

// A click in the middle of the square of file f (1 = a) and rank r, then one frame.
std::string Sq(int f, int r) {
    // Squares are 52 pixels wide, with rank 1 at the bottom. Worked: e2 (5, 2) gives x 52 * 5 + 18
    // = 278 and y 486 - 104 = 382. The one frame after the click lets the game handle it before
    // the next click.
    return "click " + std::to_string(52 * f + 18) + " " + std::to_string(486 - 52 * r) +
           "\nframes 1\n";
}

// f, r of a square written as "e2".
std::string Sq(const char* name) {
    // The name is not checked and must have at least two characters.
    return Sq(name[0] - 'a' + 1, name[1] - '0');
}

// Plays moves written as "e2e4 e7e5 …" (castling as the king and rook squares: "e1h1").
std::string Moves(const std::string& moves) {
    std::string s;
    // Moves are four characters with one separator each, hence the step of 5. A trailing piece
    // shorter than four characters is ignored.
    for (std::size_t i = 0; i + 4 <= moves.size(); i += 5) {
        std::string from = moves.substr(i, 2), to = moves.substr(i + 2, 2);
        s += Sq(from.c_str()) + Sq(to.c_str());
    }
    return s;
}

// From the intro straight into a new chess game with the default names.
const char* kNewChessGame =
    "frames 5\nclick 400 300\nuntil HlavniMenu 60\n"
    "click 260 150\nframes 1\nuntil TypHry 2\nclick 400 250\nframes 1\nuntil NovaHra 2\n"
    "click 420 195\nframes 1\nuntil JmenaHracu 2\nclick 770 570\nframes 1\nuntil Dorna 2\nframes "
    "2\n";

std::string LastChatLine(const std::string& json) {
    // The last quoted string in the ChatLines value is taken as the newest line. Without two
    // quotes the result is an empty string.
    std::string lines = JsonValue(json, "ChatLines");
    auto end = lines.rfind('"');
    auto start = lines.rfind('"', end - 1);
    return end == std::string::npos || start == std::string::npos
               ? ""
               : lines.substr(start + 1, end - start - 1);
}

TEST(ChessGame, FoolsMate) {
    ScriptRun run = RunGameScript(std::string(kNewChessGame) + Moves("f2f3 e7e5 g2g4 d8h4") +
                                  "frames 2\nstate mate.json\nshot mate.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string s = run.File("mate.json");
    EXPECT_EQ(JsonNumber(s, "WhiteMated"), 1);
    EXPECT_EQ(JsonNumber(s, "NextMoveIndex"), 5);
    EXPECT_TRUE(HasElementWith(StateField(s, "MoveLog"), {{"CheckMark", 2}}))
        << JsonValue(s, "MoveLog");
    EXPECT_EQ(LastChatLine(s), "<Kvadrilon> Černá dáma dává soupeřovému králi mat.");
}

TEST(ChessGame, BothCastlingsAreLoggedAndAnnounced) {
    ScriptRun run =
        RunGameScript(std::string(kNewChessGame) +
                      Moves("e2e4 e7e5 g1f3 b8c6 f1c4 d7d6 e1h1 c8e6 b1c3 d8d7 d2d3 e8a8") +
                      "frames 2\nstate castled.json\nshot castled.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string s = run.File("castled.json");
    EXPECT_EQ(JsonNumber(s, "NextMoveIndex"), 13);
    std::string board = JsonValue(s, "Board");
    // White king g1, rook f1; black king c8, rook d8 (file-major storage: (f-1)*8 + (r-1)).
    EXPECT_TRUE(HasElementWith(StateField(s, "MoveLog"), {{"MoveKind", 4}}));
    EXPECT_TRUE(HasElementWith(StateField(s, "MoveLog"), {{"MoveKind", 5}}));
    EXPECT_EQ(LastChatLine(s), "<Kvadrilon> Černý hráč provedl velkou rošádu.");
    // After castling, the kings stand on g1 (file 7) and c8 (file 3).
    EXPECT_EQ(JsonNumber(s, "WhiteKingFile"), 7);
    EXPECT_EQ(JsonNumber(s, "BlackKingFile"), 3);
}

TEST(ChessGame, ABlockedPawnBlinksRedAndIsDroppedAfter126Frames) {
    ScriptRun run = RunGameScript(
        std::string(kNewChessGame) + Moves("e2e4 e7e5") + Sq("e4") +
        "state chosen.json\nframes 124\nstate before.json\nframes 1\nstate after.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonNumber(run.File("chosen.json"), "SelectedFile"), 5);
    EXPECT_NE(JsonValue(run.File("chosen.json"), "Effects").find("Bad"), std::string::npos);
    EXPECT_EQ(JsonNumber(run.File("before.json"), "SelectedFile"), 5);
    EXPECT_EQ(JsonNumber(run.File("after.json"), "SelectedFile"), 0);
}

TEST(ChessGame, PromotionToAKnightThroughTheChooser) {
    // The h-pawn captures its way to g8 on the ninth half-move, which opens the chooser. The click
    // at (220, 250) completes it, after which the next index is 10.
    ScriptRun run = RunGameScript(
        std::string(kNewChessGame) + Moves("h2h4 g7g5 h4g5 h7h6 g5h6 a7a6 h6h7 a6a5 h7g8") +
        "state pending.json\nshot chooser.png\nclick 220 250\nframes 2\nstate done.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string pending = run.File("pending.json");
    EXPECT_EQ(JsonNumber(pending, "PromotionPending"), 1);
    std::string done = run.File("done.json");
    EXPECT_EQ(JsonNumber(done, "PromotionPending"), 0);
    EXPECT_EQ(JsonNumber(done, "NextMoveIndex"), 10);
    // g8 is (7 - 1) * 8 + (8 - 1) = 55 in storage order: a white knight.
    std::string board = JsonValue(done, "Board");
    // Skipping the opening '[', each find moves just past one comma. After 55 commas, at points to
    // element 55, g8, which must hold 3, the knight.
    int comma = 0;
    std::size_t at = 1;
    while (comma < 55) at = board.find(',', at) + 1, ++comma;
    EXPECT_EQ(board.substr(at, 2), "3,");
}

// The check marks of the logged records, one digit per record.
std::string CheckMarks(const std::string& json) {
    // The log's JSON is read as text: one character after each "CheckMark": key, so a mark must be
    // a single digit with no space before it.
    std::string marks, log = JsonValue(json, "MoveLog");
    const std::string key = "\"CheckMark\":";
    for (auto at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
        marks += log[at + key.size()];
    return marks;
}

TEST(ChessGame, APromotionThatUncoversCheckMarksThePawnsRecordOnceChosen) {
    ScriptRun run =
        RunGameScript(std::string(kNewChessGame) +
                      Moves("d2d4 e7e5 d4e5 a7a6 d1d3 a6a5 d3e3 a5a4 e5e6 b7b6 e6e7 h7h6 e7d8") +
                      "frames 3\nstate pending.json\nshot uncovered.png\nclick 350 250\nframes 2\n"
                      "state done.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string pending = run.File("pending.json");
    EXPECT_EQ(JsonNumber(pending, "PromotionPending"), 1);
    EXPECT_EQ(JsonNumber(pending, "CheckState"), 0);
    EXPECT_EQ(JsonNumber(pending, "AnnouncementShown"), 0); // no "šach" over the chooser
    EXPECT_EQ(CheckMarks(pending), std::string(12, '0'));
    const std::string done = run.File("done.json");
    EXPECT_EQ(JsonNumber(done, "NextMoveIndex"), 14);
    // Once the click at (350, 250) chooses, the pawn's record 13 is logged with CheckMark 1, and
    // the check is announced.
    EXPECT_EQ(CheckMarks(done), std::string(12, '0') + "1");
    EXPECT_EQ(JsonNumber(done, "AnnouncementShown"), 1);
    EXPECT_EQ(LastChatLine(done), "<Kvadrilon> Bílý pěšec dává soupeřovému králi šach.");
}

TEST(ChessGame, EscAndResumeKeepTheGame) {
    ScriptRun run = RunGameScript(
        std::string(kNewChessGame) + Moves("e2e4") +
        "key Esc\nframes 2\nstate menu.json\nclick 140 300\nframes 2\nstate back.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string menu = run.File("menu.json");
    EXPECT_EQ(JsonValue(menu, "CurrentScreen"), "\"HlavniMenu\"");
    EXPECT_EQ(JsonNumber(menu, "SuspendedGame"), 1);
    std::string back = run.File("back.json");
    EXPECT_EQ(JsonValue(back, "CurrentScreen"), "\"Dorna\"");
    EXPECT_EQ(JsonNumber(back, "SuspendedGame"), 0);
    EXPECT_EQ(JsonNumber(back, "NextMoveIndex"), 2);
}

TEST(ChessGame, ACaptureWithCheckIsAnnouncedWithTheCheckTextOnly) {
    ScriptRun run =
        RunGameScript(std::string(kNewChessGame) + Moves("e2e4 d7d5 e4d5 e7e6 d5e6 a7a6 e6f7") +
                      "frames 2\nstate check.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string s = run.File("check.json");
    EXPECT_EQ(JsonNumber(s, "CheckState"), 1);
    EXPECT_EQ(LastChatLine(s), "<Kvadrilon> Bílý pěšec dává soupeřovému králi šach.");
}

} // namespace

namespace {

TEST(ChessGame, EditPanelDraggedAndSteppedThroughTheGame) {
    // The panel starts at (-1, -1): its drag handle is at 251..270 x 3..22.
    ScriptRun run =
        RunGameScript(std::string(kNewChessGame) + Moves("e2e4 e7e5 g1f3") +
                      "key E ctrl\nframes 1\n"
                      "move 260 10\ndown 260 10\nmove 400 300\nup 400 300\nframes 1\n"
                      "state dragged.json\n"
                      // panel corner now (139, 291): back is 186..218, to-the-end 354..379
                      "click 200 320\nframes 1\nclick 200 320\nframes 1\nstate back.json\n"
                      "shot edit.png\n"
                      "click 365 320\nframes 1\nstate end.json\n"
                      "click 200 320\nframes 1\nclick 200 320\nframes 1\n"
                      "click 400 320\nframes 1\nstate closed.json\n"  // close: 391..410 x 317..336
                      + Sq("d7") + Sq("d5") + "state played.json\n"); // black moves next
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string dragged = run.File("dragged.json");
    EXPECT_EQ(JsonNumber(dragged, "EditMode"), 1);
    EXPECT_EQ(JsonNumber(dragged, "EditPanelX"), 139);
    EXPECT_EQ(JsonNumber(dragged, "EditPanelY"), 291);
    EXPECT_EQ(JsonNumber(dragged, "EditPanelDragging"), 0);
    std::string back = run.File("back.json");
    EXPECT_EQ(JsonNumber(back, "NextMoveIndex"), 2);
    EXPECT_EQ(JsonNumber(back, "ReplayEnd"), 4);
    EXPECT_EQ(JsonNumber(back, "SideToMove"), 0);
    EXPECT_EQ(JsonNumber(run.File("end.json"), "NextMoveIndex"), 4);
    std::string closed = run.File("closed.json");
    EXPECT_EQ(JsonNumber(closed, "EditMode"), 0);
    EXPECT_EQ(JsonNumber(closed, "NextMoveIndex"), 2);
    std::string played = run.File("played.json");
    EXPECT_EQ(JsonNumber(played, "NextMoveIndex"), 3);
    EXPECT_EQ(JsonNumber(played, "ReplayEnd"), 3);
    EXPECT_TRUE(HasElementWith(StateField(played, "MoveLog"), {{"FromFile", 4}, {"FromRank", 7}}));
}

} // namespace
