#include "draughts/position.h"

#include "table/board.h"

#include <cstdlib>
#include <cstring>

namespace draughts {

namespace {

// +1 for a white piece, -1 for a black one, 0 for an empty square.
i32 SideOf(i32 cell) {
    return cell > 0 ? 1 : cell < 0 ? -1 : 0;
}

// On the board and empty: a square off the board is never a free square.
bool Free(const Position& p, i32 f, i32 r) {
    return OnBoard(f, r) && p.At(f, r) == 0;
}

// Holds a piece of the side opposite to `side` (+1 / -1).
bool Opposing(const Position& p, i32 f, i32 r, i32 side) {
    return SideOf(p.At(f, r)) == -side;
}

// What one move attempt comes to.
struct Verdict {
    bool made = false;
    i32 takenFile = 0, takenRank = 0; // the captured piece's square, 0 when nothing is taken
};

// The rules of one move on the board as it stands; nothing is written.
Verdict Decide(const Position& p, i32 sf, i32 sr, i32 tf, i32 tr) {
    if (!OnBoard(sf, sr) || !OnBoard(tf, tr)) return {};
    const i32 piece = p.At(sf, sr), side = SideOf(piece);
    if (side == 0 || p.At(tf, tr) != 0) return {};
    const i32 df = tf - sf, dr = tr - sr;

    if (std::abs(piece) == kMan) {
        const i32 forward = side; // white men go up the board, black men down
        if (std::abs(df) == 1 && dr == forward) return {true};
        if (std::abs(df) == 2 && dr == 2 * forward) {
            const i32 mf = sf + df / 2, mr = sr + dr / 2;
            if (Opposing(p, mf, mr, side)) return {true, mf, mr};
        }
        return {};
    }
    if (std::abs(piece) == kKing) {
        if (df == 0 || std::abs(df) != std::abs(dr)) return {};
        const i32 stepF = df > 0 ? 1 : -1, stepR = dr > 0 ? 1 : -1;
        int opposing = 0;
        Verdict v{true};
        for (i32 f = sf + stepF, r = sr + stepR; f != tf; f += stepF, r += stepR) {
            const i32 s = SideOf(p.At(f, r));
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

bool LogHasRoom(const Position& p) {
    return p.nextMoveIndex >= 1 && p.nextMoveIndex <= kMoveLogSize;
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

bool Crown(Position& p) {
    bool crowned = false;
    for (i32 f = 1; f <= 8; ++f) {
        if (p.At(f, 8) == kMan) p.Put(f, 8, kKing), crowned = true;
        if (p.At(f, 1) == -kMan) p.Put(f, 1, -kKing), crowned = true;
    }
    return crowned;
}

// A removal list names only squares that still hold a piece.
void ClearEmptySlots(const Position& p, SquareSlot (&list)[9]) {
    for (int k = 1; k <= 8; ++k)
        if (p.At(list[k].File, list[k].Rank) == 0) list[k] = SquareSlot{};
}

// The board input lets this piece be chosen while a chain is pending: the side that has just
// captured only its capturing piece, the other side any piece.
bool ChainChoiceAllowed(const Position& p, i32 f, i32 r) {
    if (p.nextMoveIndex < 2 || p.nextMoveIndex - 1 > kMoveLogSize) return true;
    const i32 chosen = SideOf(p.At(f, r));
    const bool onTarget = f == p.lastToFile && r == p.lastToRank;
    return !(chosen != 0 && chosen == SideOf(p.lastMovedPiece) && !onTarget);
}

void AddStepsAndJumps(const Position& p, i32 f, i32 r, MoveList& out) {
    const i32 piece = p.At(f, r);
    auto add = [&](i32 tf, i32 tr) {
        if (Decide(p, f, r, tf, tr).made)
            out.Add(Move{static_cast<i8>(f), static_cast<i8>(r), static_cast<i8>(tf),
                         static_cast<i8>(tr), false});
    };
    if (std::abs(piece) == kMan) {
        const i32 side = SideOf(piece);
        for (i32 df : {1, -1}) {
            add(f + df, r + side);
            add(f + 2 * df, r + 2 * side);
        }
        return;
    }
    for (i32 df : {1, -1}) {
        for (i32 dr : {1, -1}) {
            for (i32 tf = f + df, tr = r + dr; OnBoard(tf, tr); tf += df, tr += dr) add(tf, tr);
        }
    }
}

} // namespace

Position StartPosition(bool twoRows) {
    Position p{};
    static constexpr i32 kWhite[][2] = {{1, 1}, {3, 1}, {5, 1}, {7, 1},
                                        {2, 2}, {4, 2}, {6, 2}, {8, 2}};
    static constexpr i32 kBlack[][2] = {{2, 8}, {4, 8}, {6, 8}, {8, 8},
                                        {1, 7}, {3, 7}, {5, 7}, {7, 7}};
    for (const auto& sq : kWhite) p.Put(sq[0], sq[1], kMan);
    for (const auto& sq : kBlack) p.Put(sq[0], sq[1], -kMan);
    if (!twoRows) {
        for (i32 f = 1; f <= 7; f += 2) p.Put(f, 3, kMan);
        for (i32 f = 2; f <= 8; f += 2) p.Put(f, 6, -kMan);
    }
    p.sideToMove = 1;
    p.nextMoveIndex = 1;
    return p;
}

Position LivePosition() {
    Position p{};
    std::memcpy(p.cells, Board, sizeof p.cells);
    p.sideToMove = SideToMove;
    p.chainPending = CaptureChainPending;
    std::memcpy(p.whiteHuff, WhiteHuffList, sizeof p.whiteHuff);
    std::memcpy(p.blackHuff, BlackHuffList, sizeof p.blackHuff);
    p.nextMoveIndex = NextMoveIndex;
    if (NextMoveIndex >= 2 && NextMoveIndex - 1 <= kMoveLogSize) {
        const MoveRecord& last = MoveLog[NextMoveIndex - 1];
        p.lastToFile = last.ToFile;
        p.lastToRank = last.ToRank;
        p.lastMoveKind = last.MoveKind;
        p.lastMovedPiece = last.MovedPiece;
    }
    return p;
}

bool PieceCanMove(const Position& p, i32 file, i32 rank) {
    const i32 piece = p.At(file, rank), side = SideOf(piece);
    if (std::abs(piece) == kMan) {
        const i32 r1 = rank + side, r2 = rank + 2 * side;
        for (i32 df : {1, -1}) {
            if (Free(p, file + df, r1)) return true;
            if (Opposing(p, file + df, r1, side) && Free(p, file + 2 * df, r2)) return true;
        }
        return false;
    }
    if (std::abs(piece) == kKing) {
        for (i32 df : {1, -1}) {
            for (i32 dr : {1, -1}) {
                if (Free(p, file + df, rank + dr)) return true;
                if (Opposing(p, file + df, rank + dr, side) &&
                    Free(p, file + 2 * df, rank + 2 * dr))
                    return true;
            }
        }
    }
    return false;
}

bool PieceHasCapture(const Position& p, i32 file, i32 rank) {
    const i32 piece = p.At(file, rank), side = SideOf(piece);
    if (std::abs(piece) == kMan) {
        for (i32 df : {1, -1})
            if (Opposing(p, file + df, rank + side, side) &&
                Free(p, file + 2 * df, rank + 2 * side))
                return true;
        return false;
    }
    if (std::abs(piece) == kKing) {
        for (i32 df : {1, -1}) {
            for (i32 dr : {1, -1}) {
                i32 f = file + df, r = rank + dr;
                while (Free(p, f, r)) f += df, r += dr;
                if (Opposing(p, f, r, side) && Free(p, f + df, r + dr)) return true;
            }
        }
    }
    return false;
}

// The scan changes sideToMove as it goes: it flips it for the piece that has just captured and
// can capture again, and once more at the end when there is such a piece; every other black
// piece found sets it to 0. So a white scan leaves it as it was, and a black scan with a chain
// leaves it at 1 when some black piece with a capture comes after the capturing piece in the
// visiting order (files a to h, ranks 1 to 8), else at 0. Slots after the last one written keep
// what earlier scans of the game put there. Both computers of a network game rely on this.
bool CaptureScan(Position& p, i32 side, const MoveRecord& made) {
    p.chainPending = 0;
    bool result = false;
    SquareSlot(&list)[9] = side == 1 ? p.whiteHuff : p.blackHuff;
    int next = 1;
    const i32 own = side == 1 ? 1 : -1;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            if (SideOf(p.At(f, r)) != own || !PieceHasCapture(p, f, r)) continue;
            if (f == made.ToFile && r == made.ToRank) {
                if (made.MoveKind != 1) continue; // a plain move that now threatens is no fault
                result = true;
                ListSquare(list, next, f, r, true);
                p.sideToMove = 1 - p.sideToMove;
            } else {
                ListSquare(list, next, f, r, false);
                if (side == 0) p.sideToMove = 0;
            }
        }
    }
    if (result) p.sideToMove = 1 - p.sideToMove;
    return result;
}

Report MovePair(Position& p, i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    Report report;
    const Verdict v = Decide(p, fromFile, fromRank, toFile, toRank);
    if (v.made && LogHasRoom(p)) {
        const i32 piece = p.At(fromFile, fromRank);
        const i32 taken = p.At(v.takenFile, v.takenRank);
        MoveRecord& rec = report.record;
        rec.FromFile = fromFile;
        rec.FromRank = fromRank;
        rec.ToFile = toFile;
        rec.ToRank = toRank;
        rec.MovedPiece = piece;
        rec.CapturedPiece = taken;
        rec.MoveKind = taken != 0 ? 1 : 0;

        p.Put(v.takenFile, v.takenRank, 0);
        p.Put(toFile, toRank, piece);
        p.Put(fromFile, fromRank, 0);

        // A move made while a chain is pending belongs to whichever side made it.
        if (p.chainPending == 1) p.sideToMove = piece > 0 ? 1 : 0;
        if (CaptureScan(p, p.sideToMove, rec)) {
            p.chainPending = 1;
        } else {
            p.chainPending = 0;
            p.sideToMove = 1 - p.sideToMove;
        }
        ++p.nextMoveIndex;
        p.lastToFile = toFile;
        p.lastToRank = toRank;
        p.lastMoveKind = rec.MoveKind;
        p.lastMovedPiece = piece;
        report.moved = true;
        report.captured = taken;
        report.takenFile = v.takenFile;
        report.takenRank = v.takenRank;
        report.chainGoesOn = p.chainPending == 1;
    }
    // Crowning comes after the scan: a man that has just reached the last rank by a capture is
    // still a man for the chain test, and a man there has no forward capture anyway.
    report.crowned = Crown(p);
    return report;
}

Report TakeOff(Position& p, i32 file, i32 rank) {
    Report report;
    const i32 piece = p.At(file, rank);
    if (piece == 0 || !LogHasRoom(p)) return report;
    report.record.MoveKind = 6;
    report.record.CapturedPiece = piece;
    p.Put(file, rank, 0);
    ++p.nextMoveIndex;
    // The rest of such a record is whatever the log held there before (nothing, in a game played
    // from its start); no chain follows a removal, so nothing reads it.
    p.lastToFile = p.lastToRank = p.lastMovedPiece = 0;
    p.lastMoveKind = 6;
    report.removed = true;
    report.captured = piece;
    report.takenFile = file;
    report.takenRank = rank;
    return report;
}

Report ApplyInPlace(Position& p, const Move& m) {
    Report report;
    if (!m.removal) {
        report = MovePair(p, m.fromFile, m.fromRank, m.toFile, m.toRank);
    } else if (p.chainPending == 0) {
        if (InList(p.sideToMove == 1 ? p.blackHuff : p.whiteHuff, m.fromFile, m.fromRank))
            report = TakeOff(p, m.fromFile, m.fromRank);
    } else if (p.sideToMove == 1) {
        if (InList(p.blackHuff, m.fromFile, m.fromRank)) {
            report = TakeOff(p, m.fromFile, m.fromRank);
            if (report.removed) p.chainPending = 0;
        } else if (InList(p.whiteHuff, m.fromFile, m.fromRank)) {
            report = TakeOff(p, m.fromFile, m.fromRank);
            if (report.removed) {
                p.chainPending = 0;
                p.sideToMove = 0;
            }
        }
    }
    ClearEmptySlots(p, p.whiteHuff);
    ClearEmptySlots(p, p.blackHuff);
    return report;
}

void LegalMoves(const Position& p, MoveList& out) {
    out.size = 0;
    if (!LogHasRoom(p)) return;
    const i32 own = p.sideToMove == 1 ? 1 : -1;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            const i32 side = SideOf(p.At(f, r));
            if (side == 0) continue;
            if (p.chainPending != 1 ? side != own : !ChainChoiceAllowed(p, f, r)) continue;
            AddStepsAndJumps(p, f, r, out);
        }
    }
    // Removals, in the order the right button looks the lists up.
    auto removals = [&](const SquareSlot(&list)[9]) {
        for (int k = 1; k <= 8; ++k) {
            const SquareSlot s = list[k];
            if (!OnBoard(s.File, s.Rank) || p.At(s.File, s.Rank) == 0) continue;
            const Move m{static_cast<i8>(s.File), static_cast<i8>(s.Rank), 0, 0, true};
            bool listed = false;
            for (const Move& other : out) listed |= other == m;
            if (!listed) out.Add(m);
        }
    };
    if (p.chainPending == 0) {
        removals(p.sideToMove == 1 ? p.blackHuff : p.whiteHuff);
    } else if (p.sideToMove == 1) {
        removals(p.blackHuff);
        removals(p.whiteHuff);
    }
}

bool InList(const SquareSlot (&list)[9], i32 file, i32 rank) {
    if (!OnBoard(file, rank)) return false;
    for (int k = 1; k <= 8; ++k)
        if (list[k].File == file && list[k].Rank == rank) return true;
    return false;
}

Result GameResult(const Position& p) {
    Result result;
    bool white = false, black = false, movable = false;
    const i32 own = p.sideToMove == 1 ? 1 : -1;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            const i32 s = SideOf(p.At(f, r));
            white |= s > 0;
            black |= s < 0;
            if (s == own && !movable) movable = PieceCanMove(p, f, r);
        }
    }
    result.whiteGone = !white;
    result.blackGone = !black;
    // With the log full no move can be made any more: that, too, is a side that cannot move.
    result.drawn = white && black && (!movable || !LogHasRoom(p));
    return result;
}

} // namespace draughts
