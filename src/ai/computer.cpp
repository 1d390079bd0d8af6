/*
 * Plays the computer's side on the game screen one frame at a time, through the same square and
 * promotion clicks a person makes. ComputerFrameStep runs a phase kept in ComputerPhase. Phase 0
 * sends the thinker a snapshot and a seed, phase 1 waits for its reply, phase 2 plays the reply's
 * actions as timed clicks, and phase 3 stays idle until the position changes. PositionKey, a hash
 * of the board and turn state, links each reply and each failure check to the position it was made
 * for. The rest reads and writes the names screen's choice of first mover and strength and sets
 * the computer's name on its side.
 */
#include "ai/computer.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/thinker.h"
#include "games/game_position.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "storage/file_io.h"
#include "table/board.h"
#include "table/game_table.h"
#include "table/panels.h"
#include "table/table_input.h"
#include "text/cp1250.h"

namespace {

// Frames (of 17 ms) before the computer's first click after the player's move, and between
// its clicks: the chosen piece stands framed before it moves.
constexpr int kFirstClickFrames = 24; // 0.4 s
// Removals, being single clicks, wait half this gap.
constexpr int kClickGapFrames = 20;
// Three plans in a row that leave the position unchanged make the computer say so and go idle in
// phase 3.
constexpr int kMaxFailures = 3;

// The seed is fixed once per run, from the environment or the clock, unless SetComputerSeed sets
// it first.
std::uint64_t seed = 0;
bool seedSet = false;
// Rises by one with each request and is also mixed into that request's seed.
int lastId = 0;
std::uint64_t askedKey = 0;
std::vector<ai::Action> plan;
std::size_t planStep = 0;
int subStep = 0;        // a move: 0 choose the piece, 1 choose the target, 2 the promotion
int nextClickFrame = 0; // ComputerFrames at which the next click is made
int failures = 0;       // plans in a row that left the position as it was
bool clicking = false;  // the computer's own click is under way
std::uint64_t keyBeforePlan = 0;

std::uint64_t PositionKey() {
    // These are the 64-bit FNV-1a offset basis and prime. Each value is mixed whole rather than
    // byte by byte, shifted by 16 or 4 first so that small negative values stay non-negative.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (i32 v : Board) mix(static_cast<std::uint64_t>(v + 16));
    mix(SideToMove);
    mix(static_cast<std::uint64_t>(NextMoveIndex));
    mix(CaptureChainPending);
    mix(static_cast<std::uint64_t>(PromotionPending + 4));
    mix(static_cast<std::uint64_t>(GameOnScreen()));
    return h;
}

bool GameEnded() {
    const GameRow* game = GameOnScreenRow();
    // A missing game row or one without an end test counts as ended, so the computer never acts
    // there.
    return !game || !game->ended || game->ended();
}

bool Active() {
    return VersusComputer == 1 && PlayMode == 0 && OnGameScreen();
}

void Drop() {
    if (ComputerPhase != 0) ai::DropThinking();
    ComputerPhase = 0;
    plan.clear();
    planStep = 0;
    subStep = 0;
}

ai::Snapshot TakeSnapshot() {
    ai::Snapshot s;
    s.side = ComputerSide;
    if (auto p = LiveGamePosition()) s.position = *p;
    return s;
}

void Say(const std::string& utf8) {
    AppendChatLine(cp1250::FromUtf8(utf8), 0);
}

void Ask() {
    if (!seedSet) {
        const char* env = std::getenv("KVADRILON_SEED");
        // Setting KVADRILON_SEED makes the computer's choices repeatable. If it is unset or empty,
        // the steady clock's count is used.
        seed = env && *env ? std::strtoull(env, nullptr, 10)
                           : static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count());
        seedSet = true;
    }
    ai::Request q;
    q.snap = TakeSnapshot();
    q.strength = ComputerStrength;
    // Example: seed 5, NextMoveIndex 3 and lastId 0 give 5 + 23757 = 23762.
    q.seed = seed + static_cast<std::uint64_t>(NextMoveIndex) * 7919u + lastId;
    q.id = ++lastId;
    // A reply is thrown away in phase 1 when the position no longer hashes to this key.
    askedKey = PositionKey();
    ComputerPhase = 1;
    ai::Think(q);
}

// The click of a person on the square, as the game's board input takes it.
void ClickSquare(MouseButton button, int file, int rank) {
    clicking = true;
    // The flag reads 2 only for the click itself and then goes back to 1, the value
    // ComputerFrameStep sets while the computer is to act.
    BoardHeldByComputer = 2;
    BoardSquareClick(button, file, rank);
    BoardHeldByComputer = 1;
    clicking = false;
}

void ClickPromotion(int choice) {
    clicking = true;
    BoardHeldByComputer = 2;
    PromotionClick(choice);
    BoardHeldByComputer = 1;
    clicking = false;
}

void PlayStep() {
    if (planStep >= plan.size()) {
        // The plan is played: the next frame tells whether the turn has passed.
        const bool unchanged = PositionKey() == keyBeforePlan;
        failures = unchanged ? failures + 1 : 0;
        ComputerPhase = 0;
        plan.clear();
        if (failures >= kMaxFailures) {
            Say("Počítač nenašel tah, který by hra přijala.");
            ComputerPhase = 3;
            askedKey = PositionKey();
            failures = 0;
        }
        return;
    }
    const ai::Action& a = plan[planStep];
    if (a.kind == ai::Action::Kind::Remove) {
        ClickSquare(MouseButton::Right, a.fromFile, a.fromRank);
        ++planStep;
        nextClickFrame = ComputerFrames + kClickGapFrames / 2;
        return;
    }
    // A zero source file marks a lone promotion choice.
    if (a.fromFile == 0) { // a promotion waiting for its piece (a loaded game)
        ClickPromotion(a.promotion);
        ++planStep;
        nextClickFrame = ComputerFrames + 1;
        return;
    }
    if (subStep == 0) {
        // Clearing the selection makes the first click always start a fresh selection.
        SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
        ClickSquare(MouseButton::Left, a.fromFile, a.fromRank);
        subStep = 1;
        nextClickFrame = ComputerFrames + kClickGapFrames;
    } else if (subStep == 1) {
        ClickSquare(MouseButton::Left, a.toFile, a.toRank);
        subStep = 2;
        // With a promotion, the chooser gets a full gap to appear before the third step.
        nextClickFrame = ComputerFrames + (a.promotion ? kClickGapFrames : 1);
    } else {
        // The chooser is clicked only if the game actually waits for a piece.
        if (a.promotion && PromotionPending > 0) ClickPromotion(a.promotion);
        subStep = 0;
        ++planStep;
        nextClickFrame = ComputerFrames + 1;
    }
}

} // namespace

bool ComputerToAct() {
    if (!Active()) return false;
    const GameRow* game = GameOnScreenRow();
    // A game row may give its own test of whose turn it is. Otherwise SideToMove decides.
    return (game->sideToAct ? game->sideToAct() : SideToMove) == ComputerSide;
}

void ComputerFrameStep() {
    BoardHeldByComputer = ComputerToAct() ? 1 : 0;
    if (!Active() || GameEnded() || EditMode != 0 || EscMenuOpen == 1 || !ComputerToAct()) {
        Drop();
        // The frame count is reset only when it is not the computer's turn. It therefore counts
        // from the player's move and is kept while the game is paused by an edit, the menu or its
        // end.
        if (!Active() || !ComputerToAct()) ComputerFrames = 0;
        return;
    }
    if (PauseState == 2) return; // the clock and the move wait; the thinking goes on
    ++ComputerFrames;
    // In phase 3 nothing happens until the position key differs from the one recorded when the
    // computer gave up.
    if (ComputerPhase == 3) {
        if (PositionKey() == askedKey) return;
        ComputerPhase = 0;
    }
    if (ComputerPhase == 1 && PositionKey() != askedKey) ComputerPhase = 0;
    if (ComputerPhase == 0) {
        Ask();
        return;
    }
    if (ComputerPhase == 1) {
        ai::Reply r;
        if (!ai::TakeReply(r)) return;
        if (!r.note.empty()) Say(r.note);
        if (r.noMove || r.actions.empty()) {
            const GameRow* game = GameOnScreenRow();
            if (game && game->computerStuckLine) Say(game->computerStuckLine);
            ComputerPhase = 3;
            return;
        }
        plan = r.actions;
        planStep = 0;
        subStep = 0;
        keyBeforePlan = PositionKey();
        ComputerPhase = 2;
        // With ComputerFrames counted from 0 at the player's move, the first click falls on frame
        // 25, about 0.42 s at 17 ms a frame.
        nextClickFrame = kFirstClickFrames + 1; // counted from the frame of the player's move
    }
    // A reply that arrives late can be played on the same frame it is taken.
    if (ComputerPhase == 2 && ComputerFrames >= nextClickFrame) PlayStep();
}

void ComputerOverlay() {
    const GameRow* game = GameOnScreenRow();
    if (!Active() || ComputerPhase != 3 || !game || !game->computerStuckBox) return;
    plat::Draw(plat::List::StaleObrazky, "Hlaska", 127, 202);
    plat::SetFont("Garamond kurzíva", 26, 0xFFFFFF);
    const std::string text = cp1250::FromUtf8(game->computerStuckBox);
    plat::TextOut(252 - plat::TextWidth(text) / 2, 252 - plat::TextHeight(text) / 2, text);
}

void EndComputer() {
    ai::EndThinking();
}

// ----- The names screen's choice ------------------------------------------------------------
namespace {
constexpr const char* kChoiceFile = "pocitac.sdo";
}

void ReadComputerChoice() {
    PlayerMovesFirst = 1;
    ComputerStrength = 2;
    FileBytes f = ReadWholeFile(kChoiceFile, 4);
    // Anything other than exactly four bytes, with byte 0 at 0 or 1 and byte 1 from 1 to 3, leaves
    // the defaults in place.
    if (!f.readable || f.bytes.size() != 4) return;
    if (f.bytes[0] > 1 || f.bytes[1] < 1 || f.bytes[1] > 3) return;
    PlayerMovesFirst = f.bytes[0];
    ComputerStrength = f.bytes[1];
}

void WriteComputerChoice() {
    const std::uint8_t bytes[4] = {PlayerMovesFirst, ComputerStrength, 0, 0};
    try {
        WriteFileAtomically(kChoiceFile, bytes);
    } catch (const std::exception& e) {
        plat::ReportError(e.what()); // the game starts all the same
    }
}

std::uint8_t ComputerSideFor(int game, bool playerMovesFirst) {
    const GameRow* row = GameByNumber(game);
    // An unknown game counts as one whose first mover is side 1.
    const std::uint8_t first = row && row->firstMover == 0 ? 0 : 1;
    // Example: with firstMover 1 and the player moving first, the computer gets side 0.
    return playerMovesFirst ? static_cast<std::uint8_t>(1 - first) : first;
}

bool ComputerNameField(int game, int field) {
    const GameRow* row = GameByNumber(game);
    const std::uint8_t side = ComputerSideFor(game, PlayerMovesFirst == 1);
    const bool firstPositive = !row || row->firstNamePositive;
    // Example: a computer on side 1 in a game whose first name field is the positive side gets
    // field 1.
    const int computerField = (side == 1) == firstPositive ? 1 : 2;
    return field == computerField;
}

const std::string& ComputerName() {
    static const std::string name = cp1250::FromUtf8("Počítač");
    return name;
}

void ApplyComputerNames(int game) {
    std::string player = LocalWhiteName.Str();
    // An empty marker, or a player name equal to the computer's own, is cleared so that the
    // computer's name never appears on both sides.
    if (LocalWhiteName.IsEmptyMarker() || player == ComputerName()) player.clear();
    if (ComputerNameField(game, 1)) {
        WhiteName = ComputerName();
        BlackName = player;
    } else {
        WhiteName = player;
        BlackName = ComputerName();
    }
}

void SetComputerSeed(std::uint64_t s) {
    seed = s;
    seedSet = true;
}
