#include "draughts/rules.h"

#include <cstdlib>
#include <cstring>

#include "shell/sound.h"
#include "table/board.h"
#include "table/panels.h"

namespace {

constexpr i32 kMan = 1, kKing = 5;

// +1 for a white piece, -1 for a black one, 0 for an empty square.
i32 SideOf(i32 cell) {
    return cell > 0 ? 1 : cell < 0 ? -1 : 0;
}

// On the board and empty: a square off the board is never a free square.
bool Free(i32 f, i32 r) {
    return OnBoard(f, r) && Cell(f, r) == 0;
}

// Holds a piece of the side opposite to `side` (+1 / -1).
bool Opposing(i32 f, i32 r, i32 side) {
    return SideOf(Cell(f, r)) == -side;
}

// What one move attempt comes to.
struct Verdict {
    bool made = false;
    i32 takenFile = 0, takenRank = 0; // the captured piece's square, 0 when nothing is taken
};

// The rules of one move on the board as it stands; nothing is written.
Verdict Decide(i32 sf, i32 sr, i32 tf, i32 tr) {
    if (!OnBoard(sf, sr) || !OnBoard(tf, tr)) return {};
    const i32 piece = Cell(sf, sr), side = SideOf(piece);
    if (side == 0 || Cell(tf, tr) != 0) return {};
    const i32 df = tf - sf, dr = tr - sr;

    if (std::abs(piece) == kMan) {
        const i32 forward = side; // white men go up the board, black men down
        if (std::abs(df) == 1 && dr == forward) return {true};
        if (std::abs(df) == 2 && dr == 2 * forward) {
            const i32 mf = sf + df / 2, mr = sr + dr / 2;
            if (Opposing(mf, mr, side)) return {true, mf, mr};
        }
        return {};
    }
    if (std::abs(piece) == kKing) {
        if (df == 0 || std::abs(df) != std::abs(dr)) return {};
        const i32 stepF = df > 0 ? 1 : -1, stepR = dr > 0 ? 1 : -1;
        int opposing = 0;
        Verdict v{true};
        for (i32 f = sf + stepF, r = sr + stepR; f != tf; f += stepF, r += stepR) {
            const i32 s = SideOf(Cell(f, r));
            if (s == side) return {};
            if (s == -side) {
                ++opposing;
                v.takenFile = f;
                v.takenRank = r;
            }
        }
        if (opposing > 1) return {};
        return v;
    }
    return {};
}

bool LogHasRoom() {
    return NextMoveIndex >= 1 && NextMoveIndex <= kMoveLogSize;
}

// Writes a square into the next slot of a removal list. A list holds 8 squares; of more pieces
// found by one scan the first 8 in visiting order are kept, except that the piece that may go on
// capturing always gets in (it takes the last slot), so the opponent can still take it off.
void ListSquare(SquareSlot (&list)[9], int& next, i32 f, i32 r, bool chainPiece) {
    if (next <= 8) {
        list[next++] = {f, r};
    } else if (chainPiece) {
        list[8] = {f, r};
    }
}

void Crown() {
    for (i32 f = 1; f <= 8; ++f) {
        if (Cell(f, 8) == kMan) SetCell(f, 8, kKing);
        if (Cell(f, 1) == -kMan) SetCell(f, 1, -kKing);
    }
}

} // namespace

void SetUpDraughts() {
    std::memset(Board, 0, sizeof Board);
    static constexpr i32 kWhite[][2] = {{1, 1}, {3, 1}, {5, 1}, {7, 1},
                                        {2, 2}, {4, 2}, {6, 2}, {8, 2}};
    static constexpr i32 kBlack[][2] = {{2, 8}, {4, 8}, {6, 8}, {8, 8},
                                        {1, 7}, {3, 7}, {5, 7}, {7, 7}};
    for (const auto& sq : kWhite) SetCell(sq[0], sq[1], kMan);
    for (const auto& sq : kBlack) SetCell(sq[0], sq[1], -kMan);
    const u8 twoRows = NetworkGameActive == 1 ? NetDraughtsTwoRows : Settings.DraughtsTwoRows;
    if (twoRows == 0) {
        for (i32 f = 1; f <= 7; f += 2) SetCell(f, 3, kMan);
        for (i32 f = 2; f <= 8; f += 2) SetCell(f, 6, -kMan);
    }
    CaptureChainPending = 0;
    ClearMoveLog();
    ClearChatLog();
    LastAnnouncedIndex = -1;
    TrayCovered = 1;
    for (auto& s : WhiteHuffList) s = SquareSlot{};
    for (auto& s : BlackHuffList) s = SquareSlot{};
}

bool DraughtsPieceCanMove(i32 file, i32 rank) {
    const i32 piece = Cell(file, rank), side = SideOf(piece);
    if (std::abs(piece) == kMan) {
        const i32 r1 = rank + side, r2 = rank + 2 * side;
        for (i32 df : {1, -1}) {
            if (Free(file + df, r1)) return true;
            if (Opposing(file + df, r1, side) && Free(file + 2 * df, r2)) return true;
        }
        return false;
    }
    if (std::abs(piece) == kKing) {
        for (i32 df : {1, -1}) {
            for (i32 dr : {1, -1}) {
                if (Free(file + df, rank + dr)) return true;
                if (Opposing(file + df, rank + dr, side) && Free(file + 2 * df, rank + 2 * dr))
                    return true;
            }
        }
    }
    return false;
}

bool DraughtsPieceHasCapture(i32 file, i32 rank) {
    const i32 piece = Cell(file, rank), side = SideOf(piece);
    if (std::abs(piece) == kMan) {
        for (i32 df : {1, -1})
            if (Opposing(file + df, rank + side, side) && Free(file + 2 * df, rank + 2 * side))
                return true;
        return false;
    }
    if (std::abs(piece) == kKing) {
        for (i32 df : {1, -1}) {
            for (i32 dr : {1, -1}) {
                i32 f = file + df, r = rank + dr;
                while (Free(f, r)) f += df, r += dr;
                if (Opposing(f, r, side) && Free(f + df, r + dr)) return true;
            }
        }
    }
    return false;
}

void ExecuteDraughtsMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    const Verdict v = Decide(fromFile, fromRank, toFile, toRank);
    if (v.made && LogHasRoom()) {
        const i32 piece = Cell(fromFile, fromRank);
        const i32 taken = Cell(v.takenFile, v.takenRank);
        MoveRecord& rec = MoveLog[NextMoveIndex];
        rec.FromFile = fromFile;
        rec.FromRank = fromRank;
        rec.ToFile = toFile;
        rec.ToRank = toRank;
        rec.MovedPiece = piece;
        rec.CapturedPiece = taken;
        rec.MoveKind = taken != 0 ? 1 : 0;
        rec.MoverSeconds = NextMoveIndex % 2 != 0 ? WhiteSeconds : BlackSeconds;

        SetCell(v.takenFile, v.takenRank, 0);
        SetCell(toFile, toRank, piece);
        SetCell(fromFile, fromRank, 0);

        // A move made while a chain is pending belongs to whichever side made it.
        if (CaptureChainPending == 1) SideToMove = piece > 0 ? 1 : 0;
        if (DraughtsCaptureScan(SideToMove)) {
            CaptureChainPending = 1;
        } else {
            CaptureChainPending = 0;
            SideToMove = static_cast<u8>(1 - SideToMove);
        }
        ++NextMoveIndex;
        SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
        PlayEffect("Polozit", -2000);
    }
    // Crowning comes after the scan: a man that has just reached the last rank by a capture is
    // still a man for the chain test, and a man there has no forward capture anyway.
    Crown();
}

// The scan changes SideToMove as it goes: it flips it for the piece that has just captured and
// can capture again, and once more at the end when there is such a piece; every other black
// piece found sets it to 0. So a white scan leaves it as it was, and a black scan with a chain
// leaves it at 1 when some black piece with a capture comes after the capturing piece in the
// visiting order (files a to h, ranks 1 to 8), else at 0. Slots after the last one written keep
// what earlier scans of the game put there. Both computers of a network game rely on this.
bool DraughtsCaptureScan(i32 side) {
    CaptureChainPending = 0;
    bool result = false;
    SquareSlot(&list)[9] = side == 1 ? WhiteHuffList : BlackHuffList;
    int next = 1;
    const MoveRecord last = LogHasRoom() ? MoveLog[NextMoveIndex] : MoveRecord{};
    const i32 own = side == 1 ? 1 : -1;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            if (SideOf(Cell(f, r)) != own || !DraughtsPieceHasCapture(f, r)) continue;
            if (f == last.ToFile && r == last.ToRank) {
                if (last.MoveKind != 1) continue; // a plain move that now threatens is no fault
                result = true;
                ListSquare(list, next, f, r, true);
                SideToMove = static_cast<u8>(1 - SideToMove);
            } else {
                ListSquare(list, next, f, r, false);
                if (side == 0) SideToMove = 0;
            }
        }
    }
    if (result) SideToMove = static_cast<u8>(1 - SideToMove);
    return result;
}

bool RemovePiece(i32 file, i32 rank) {
    const i32 piece = Cell(file, rank);
    if (piece == 0 || !LogHasRoom()) return false;
    MoveRecord& rec = MoveLog[NextMoveIndex];
    rec.MoveKind = 6;
    rec.CapturedPiece = piece;
    SetCell(file, rank, 0);
    ++NextMoveIndex;
    return true;
}

DraughtsResult DraughtsGameResult() {
    DraughtsResult result;
    bool white = false, black = false, movable = false;
    const i32 own = SideToMove == 1 ? 1 : -1;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            const i32 s = SideOf(Cell(f, r));
            white |= s > 0;
            black |= s < 0;
            if (s == own && !movable) movable = DraughtsPieceCanMove(f, r);
        }
    }
    result.whiteGone = !white;
    result.blackGone = !black;
    // With the log full no move can be made any more: that, too, is a side that cannot move.
    result.drawn = white && black && (!movable || !LogHasRoom());
    return result;
}

bool InHuffList(const SquareSlot (&list)[9], i32 file, i32 rank) {
    if (!OnBoard(file, rank)) return false;
    for (int k = 1; k <= 8; ++k)
        if (list[k].File == file && list[k].Rank == rank) return true;
    return false;
}
