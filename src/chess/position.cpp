/*
 * Chess rules on a Position value: the board, both king squares, castling-right bits, the side to
 * move (1 white, 0 black), a pending promotion and the next log index. Decide judges one attempt
 * into a Made verdict and an attack flag; its probe mode only asks whether a piece reaches the
 * enemy king, which Attacked uses. TryPair and ApplyInPlace carry out moves and fill a Report's
 * record, and a pawn reaching its last rank stops with a pending promotion that CompletePromotion
 * finishes. LegalMoves filters candidate squares through Decide, and Judge finds check, mate and
 * draw.
 */
#include "chess/position.h"

#include "table/board.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace chess {

namespace {

// +1 for a white piece, -1 for a black one, 0 for an empty square.
i32 SideOf(i32 cell) {
    return cell > 0 ? 1 : cell < 0 ? -1 : 0;
}

// Only OntoReachedSquare sets attack, and always with verdict Nothing: a king is never taken, only
// reported as reached.
struct Outcome {
    Made verdict = Made::Nothing;
    u8 attack = 0; // the destination holds the enemy king and the piece could move there
};

Outcome Decide(Position& p, i32 sf, i32 sr, i32 tf, i32 tr, bool probe);

// Whether a piece of side `by` (kings never count) could move onto the king on (kf, kr).
bool Attacked(Position& p, i32 kf, i32 kr, i32 by) {
    if (!OnBoard(kf, kr)) return false;
    for (i32 r = 1; r <= 8; ++r) {
        for (i32 f = 1; f <= 8; ++f) {
            const i32 v = p.At(f, r);
            if (SideOf(v) == by && std::abs(v) != kKing && Decide(p, f, r, kf, kr, true).attack)
                return true;
        }
    }
    return false;
}

// The squares strictly between two squares of one line are all empty.
bool LineClear(const Position& p, i32 sf, i32 sr, i32 tf, i32 tr) {
    // Each step is -1, 0 or +1. When the two squares are equal, the loop does not run and the line
    // counts as clear.
    const i32 stepF = (tf > sf) - (tf < sf), stepR = (tr > sr) - (tr < sr);
    for (i32 f = sf + stepF, r = sr + stepR; f != tf || r != tr; f += stepF, r += stepR) {
        if (p.At(f, r) != 0) return false;
    }
    return true;
}

// Tries the move on the board and refuses it when it leaves the mover's king attacked; the
// board is restored either way.
Outcome KeepsKingSafe(Position& p, i32 sf, i32 sr, i32 tf, i32 tr) {
    // A king's move is tested on its destination, because the trial does not move the stored king
    // square. Every other piece tests the stored square.
    const i32 piece = p.At(sf, sr), taken = p.At(tf, tr), side = SideOf(piece);
    p.Put(sf, sr, 0);
    p.Put(tf, tr, piece);
    const bool kingMoves = std::abs(piece) == kKing;
    const bool attacked =
        Attacked(p, kingMoves ? tf : p.KingFile(side), kingMoves ? tr : p.KingRank(side), -side);
    p.Put(tf, tr, taken);
    p.Put(sf, sr, piece);
    return {attacked ? Made::Refused : Made::Moved, 0};
}

// The end of a move onto a square the piece's rule reaches.
Outcome OntoReachedSquare(Position& p, i32 sf, i32 sr, i32 tf, i32 tr, bool probe) {
    const i32 side = SideOf(p.At(sf, sr)), target = p.At(tf, tr);
    // Reaching the enemy king gives attack 1 and no move, whether probing or not. An own piece on
    // the target, or probe mode, ends here with Nothing.
    if (target == -side * kKing) return {Made::Nothing, 1};
    if (SideOf(target) == side || probe) return {};
    return KeepsKingSafe(p, sf, sr, tf, tr);
}

// The rules of one move attempt, without touching the log or anything else. With `probe` set it
// only answers whether the piece reaches the enemy king on the destination.
Outcome Decide(Position& p, i32 sf, i32 sr, i32 tf, i32 tr, bool probe) {
    if (tf == 0 || tr == 0 || !OnBoard(tf, tr)) return {};
    const i32 piece = p.At(sf, sr), target = p.At(tf, tr);
    const i32 side = SideOf(piece), kind = std::abs(piece);
    if (side == 0) return {};
    const i32 df = tf - sf, dr = tr - sr, adf = std::abs(df), adr = std::abs(dr);

    // A king and a rook of the same side chosen together: castling, or nothing.
    const bool kingOrRook = kind == kRook || kind == kKing;
    const bool targetKingOrRook = std::abs(target) == kRook || std::abs(target) == kKing;
    // This branch takes a king onto its rook or a rook onto its king. A king or rook chosen onto
    // itself, or a rook onto the other rook, also lands here and gives CastleDropped when nothing
    // blocks. Only the source's rank is searched for blockers, and castling is never tried with
    // KeepsKingSafe.
    if (SideOf(target) == side && kingOrRook && targetKingOrRook) {
        for (i32 f = std::min(sf, tf) + 1; f < std::max(sf, tf); ++f) {
            if (p.At(f, sr) != 0) return {Made::EndCall, 0};
        }
        const i32 home = side > 0 ? 1 : 8;
        const bool kingChosenFirst = kind == kKing;
        const i32 kf = kingChosenFirst ? sf : tf, kr = kingChosenFirst ? sr : tr;
        const i32 rf = kingChosenFirst ? tf : sf, rr = kingChosenFirst ? tr : sr;
        // Whichever piece was chosen first, the king must stand on file 5 and the rook in a corner
        // of the side's home rank. The side must also still hold that right.
        if (p.At(kf, kr) == side * kKing && kf == 5 && kr == home && p.At(rf, rr) == side * kRook &&
            rr == home && (rf == 1 || rf == 8)) {
            const bool shortSide = rf == 8;
            const i32 right = side > 0 ? (shortSide ? kWhiteShort : kWhiteLong)
                                       : (shortSide ? kBlackShort : kBlackLong);
            if (p.rights & right) return {shortSide ? Made::ShortCastle : Made::LongCastle};
        }
        return {Made::CastleDropped, 0};
    }

    switch (kind) {
    case kPawn: {
        const i32 startRank = side > 0 ? 2 : 7;
        if (df == 0) {
            // A straight move needs the square ahead empty, and a double step also needs the start
            // rank and an empty target. A forward move never reports attack, so a pawn threatens
            // only diagonally, and a diagonal move needs an enemy piece there.
            const bool aheadFree = p.At(sf, sr + side) == 0;
            const bool step = dr == side;
            const bool doubleStep = sr == startRank && dr == 2 * side && target == 0;
            if (!aheadFree || !(step || doubleStep) || probe) return {};
            return KeepsKingSafe(p, sf, sr, tf, tr);
        }
        if (adf == 1 && dr == side) {
            if (SideOf(target) != -side) return {};
            return OntoReachedSquare(p, sf, sr, tf, tr, probe);
        }
        return {};
    }
    case kRook:
        if (df != 0 && dr != 0) return {};
        // A blocked rook gives EndCall, which TryPair returns before the castling rights are
        // decayed. A blocked bishop or queen gives Nothing instead.
        if (!LineClear(p, sf, sr, tf, tr)) return {Made::EndCall, 0};
        return OntoReachedSquare(p, sf, sr, tf, tr, probe);
    case kKnight:
        if (!((adf == 1 && adr == 2) || (adf == 2 && adr == 1))) return {};
        return OntoReachedSquare(p, sf, sr, tf, tr, probe);
    case kBishop:
        if (adf != adr || !LineClear(p, sf, sr, tf, tr)) return {};
        return OntoReachedSquare(p, sf, sr, tf, tr, probe);
    case kQueen:
        if ((adf != adr && df != 0 && dr != 0) || !LineClear(p, sf, sr, tf, tr)) return {};
        return OntoReachedSquare(p, sf, sr, tf, tr, probe);
    case kKing: {
        if (std::max(adf, adr) != 1) return {};
        // The king's own reach onto the other king is tested here, because Attacked skips kings:
        // no step may land next to the enemy king.
        if (SideOf(target) == side || std::abs(target) == kKing) return {};
        const i32 ef = p.KingFile(-side), er = p.KingRank(-side);
        if (OnBoard(ef, er) && std::abs(tf - ef) <= 1 && std::abs(tr - er) <= 1) return {};
        if (probe) return {};
        return KeepsKingSafe(p, sf, sr, tf, tr);
    }
    default:
        return {};
    }
}

// Carries out a move or a castling on the position's board and king squares.
void Play(Position& p, Made verdict, i32 sf, i32 sr, i32 tf, i32 tr) {
    const i32 piece = p.At(sf, sr), side = SideOf(piece);
    // The castling verdict guarantees the king on file 5 and the rook in its corner, so clearing
    // both chosen squares empties both, whichever was chosen first. The king lands on file 7 or 3
    // and the rook beside it, on 6 or 4.
    if (verdict == Made::ShortCastle || verdict == Made::LongCastle) {
        const bool shortSide = verdict == Made::ShortCastle;
        const i32 home = side > 0 ? 1 : 8;
        p.Put(sf, sr, 0);
        p.Put(tf, tr, 0);
        p.Put(shortSide ? 7 : 3, home, side * kKing);
        p.Put(shortSide ? 6 : 4, home, side * kRook);
        (side > 0 ? p.whiteKingFile : p.blackKingFile) = shortSide ? 7 : 3;
        (side > 0 ? p.whiteKingRank : p.blackKingRank) = home;
        return;
    }
    p.Put(tf, tr, piece);
    p.Put(sf, sr, 0);
    if (std::abs(piece) == kKing) {
        (side > 0 ? p.whiteKingFile : p.blackKingFile) = tf;
        (side > 0 ? p.whiteKingRank : p.blackKingRank) = tr;
    }
}

// The log has a free record for the next half-move. A full log takes no further move.
bool LogHasRoom(const Position& p) {
    return p.nextMoveIndex >= 1 && p.nextMoveIndex <= kMoveLogSize;
}

void FlipSideToMove(Position& p) {
    p.sideToMove = p.sideToMove ? 0 : 1;
}

// A castling record has MovedPiece 0 and kind 4 (short) or 5 (long). The side flips and the
// half-move counts at once.
void MakeCastle(Position& p, Made verdict, i32 sf, i32 sr, i32 tf, i32 tr, Report& report) {
    MoveRecord& rec = report.record;
    rec.FromFile = sf;
    rec.FromRank = sr;
    rec.ToFile = tf;
    rec.ToRank = tr;
    rec.MovedPiece = 0;
    rec.CapturedPiece = 0;
    rec.MoveKind = verdict == Made::ShortCastle ? 4 : 5;
    Play(p, verdict, sf, sr, tf, tr);
    ++p.nextMoveIndex;
    FlipSideToMove(p);
}

void MakeMove(Position& p, i32 sf, i32 sr, i32 tf, i32 tr, Report& report) {
    const i32 piece = p.At(sf, sr), taken = p.At(tf, tr), side = SideOf(piece);
    MoveRecord& rec = report.record;
    rec.FromFile = sf;
    rec.FromRank = sr;
    rec.ToFile = tf;
    rec.ToRank = tr;
    rec.MovedPiece = piece;
    rec.CapturedPiece = taken;
    rec.MoveKind = taken != 0 ? 1 : 0;
    Play(p, Made::Moved, sf, sr, tf, tr);
    // The side flips before the promotion choice, but the half-move counts only once
    // CompletePromotion runs. promotionPending 1 marks white's pawn and 2 black's.
    FlipSideToMove(p);
    if (std::abs(piece) == kPawn && tr == (side > 0 ? 8 : 1)) {
        // The choice of the new piece completes the half-move.
        p.promotionPending = side > 0 ? 1 : 2;
        p.promotionFile = tf;
        p.promotionRank = tr;
        report.promotionPending = true;
    } else {
        ++p.nextMoveIndex;
    }
}

// A castling right lasts only while its king and rook stand on their home squares.
void DecayCastlingRights(Position& p) {
    // This file only ever clears rights, never sets them. This runs after every attempt that
    // TryPair does not end early, so a king or rook leaving home, or being taken, drops its rights
    // at once.
    if (p.At(1, 1) != kRook) p.rights &= ~kWhiteLong;
    if (p.At(8, 1) != kRook) p.rights &= ~kWhiteShort;
    if (p.At(5, 1) != kKing) p.rights &= ~(kWhiteLong | kWhiteShort);
    if (p.At(1, 8) != -kRook) p.rights &= ~kBlackLong;
    if (p.At(8, 8) != -kRook) p.rights &= ~kBlackShort;
    if (p.At(5, 8) != -kKing) p.rights &= ~(kBlackLong | kBlackShort);
}

bool Makes(Made verdict) {
    return verdict == Made::Moved || verdict == Made::ShortCastle || verdict == Made::LongCastle;
}

// Adds the move (sf, sr) → (tf, tr) when the game would make it; a pawn onto its last rank once
// for each new piece.
void AddIfMade(Position& scratch, i32 sf, i32 sr, i32 tf, i32 tr, MoveList& out) {
    // Decide runs on the scratch copy, which it restores. A promotion gives one entry for each
    // piece from kQueen down to kRook, the range CompletePromotion accepts.
    if (!Makes(Decide(scratch, sf, sr, tf, tr, false).verdict)) return;
    Move m{static_cast<i8>(sf), static_cast<i8>(sr), static_cast<i8>(tf), static_cast<i8>(tr), 0};
    const i32 piece = scratch.At(sf, sr);
    if (std::abs(piece) == kPawn && tr == (piece > 0 ? 8 : 1)) {
        for (i8 choice = kQueen; choice >= kRook; --choice) {
            m.promotion = choice;
            out.Add(m);
        }
        return;
    }
    out.Add(m);
}

struct Step {
    i8 df, dr;
};
// The first four steps are straight and the last four diagonal. LegalMoves relies on this order
// when it slices the table for rooks and bishops.
constexpr Step kAround[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr Step kKnightJumps[] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                 {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};

} // namespace

// Side 1 (white) moves first, the first record is 1, and all four castling rights are held.
Position StartPosition() {
    Position p{};
    static constexpr i32 kBackRank[8] = {kRook, kKnight, kBishop, kQueen,
                                         kKing, kBishop, kKnight, kRook};
    for (i32 f = 1; f <= 8; ++f) {
        p.Put(f, 1, kBackRank[f - 1]);
        p.Put(f, 2, kPawn);
        p.Put(f, 7, -kPawn);
        p.Put(f, 8, -kBackRank[f - 1]);
    }
    p.whiteKingFile = p.blackKingFile = 5;
    p.whiteKingRank = 1;
    p.blackKingRank = 8;
    p.rights = kWhiteLong | kWhiteShort | kBlackLong | kBlackShort;
    p.sideToMove = 1;
    p.nextMoveIndex = 1;
    return p;
}

Position LivePosition() {
    Position p{};
    // Board is copied byte for byte into cells, so both must share one layout. A pending
    // promotion's square comes from the record at NextMoveIndex, because that index does not
    // advance until the piece is chosen.
    std::memcpy(p.cells, Board, sizeof p.cells);
    p.whiteKingFile = WhiteKingFile;
    p.whiteKingRank = WhiteKingRank;
    p.blackKingFile = BlackKingFile;
    p.blackKingRank = BlackKingRank;
    p.rights = (WhiteLongCastle ? kWhiteLong : 0) | (WhiteShortCastle ? kWhiteShort : 0) |
               (BlackLongCastle ? kBlackLong : 0) | (BlackShortCastle ? kBlackShort : 0);
    p.sideToMove = SideToMove;
    p.promotionPending = PromotionPending;
    p.nextMoveIndex = NextMoveIndex;
    if (PromotionPending != 0 && NextMoveIndex >= 1 && NextMoveIndex <= kMoveLogSize) {
        p.promotionFile = MoveLog[NextMoveIndex].ToFile;
        p.promotionRank = MoveLog[NextMoveIndex].ToRank;
    }
    return p;
}

Report TryPair(Position& p, i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    Report report;
    // While a pawn waits for its piece, every move attempt gets an empty report.
    if (p.promotionPending != 0) return report;
    const Outcome outcome = Decide(p, fromFile, fromRank, toFile, toRank, false);
    report.made = outcome.verdict;
    report.attack = outcome.attack;
    switch (outcome.verdict) {
    case Made::EndCall:
        return report;
    case Made::ShortCastle:
    case Made::LongCastle:
        // With the log full the choice is dropped like a castling that is not allowed.
        if (LogHasRoom(p)) {
            MakeCastle(p, outcome.verdict, fromFile, fromRank, toFile, toRank, report);
        } else {
            report.made = Made::CastleDropped;
        }
        break;
    case Made::Moved:
        // With the log full the move is refused; the draw test then ends the game.
        if (LogHasRoom(p)) {
            MakeMove(p, fromFile, fromRank, toFile, toRank, report);
        } else {
            report.made = Made::Nothing;
        }
        break;
    default:
        break;
    }
    DecayCastlingRights(p);
    return report;
}

Report CompletePromotion(Position& p, i32 choice) {
    Report report;
    if (p.promotionPending != 1 && p.promotionPending != 2) return report;
    // An out-of-range choice or a full log leaves the promotion pending and the report empty. On
    // success the choice is kept in Reserved[0], and the half-move is counted here.
    if (choice < kRook || choice > kQueen || !LogHasRoom(p)) return report;
    p.Put(p.promotionFile, p.promotionRank, p.promotionPending == 2 ? -choice : choice);
    report.made = Made::Promoted;
    report.record.Reserved[0] = static_cast<u8>(choice);
    p.promotionPending = 0;
    p.promotionFile = p.promotionRank = 0;
    ++p.nextMoveIndex;
    return report;
}

Report ApplyInPlace(Position& p, const Move& m) {
    // A move with both files 0 is a bare promotion choice, as LegalMoves lists them while one is
    // pending. A full move with a promotion set completes both steps in one call. If the choice is
    // refused, promotionPending stays true in the report.
    if (m.fromFile == 0 && m.toFile == 0) return CompletePromotion(p, m.promotion);
    Report report = TryPair(p, m.fromFile, m.fromRank, m.toFile, m.toRank);
    if (report.promotionPending && m.promotion != 0 &&
        CompletePromotion(p, m.promotion).made == Made::Promoted) {
        report.promotionPending = false;
        report.record.Reserved[0] = static_cast<u8>(m.promotion);
    }
    return report;
}

void LegalMoves(const Position& p, MoveList& out) {
    out.size = 0;
    // A full log gives no moves. While a promotion waits, the four piece choices are the only
    // moves.
    if (!LogHasRoom(p)) return;
    if (p.promotionPending != 0) {
        for (i8 choice = kQueen; choice >= kRook; --choice) out.Add(Move{0, 0, 0, 0, choice});
        return;
    }
    Position scratch = p; // Decide tries moves on the board and puts it back
    const i32 side = p.sideToMove ? 1 : -1;
    for (i32 sf = 1; sf <= 8; ++sf) {
        for (i32 sr = 1; sr <= 8; ++sr) {
            const i32 piece = p.At(sf, sr);
            if (SideOf(piece) != side) continue;
            // Candidate squares are only pre-filtered here (on the board and not the own side),
            // and Decide accepts or refuses each one. A ray stops at the first occupied square,
            // after offering it.
            auto onto = [&](i32 tf, i32 tr) {
                if (OnBoard(tf, tr) && SideOf(p.At(tf, tr)) != side)
                    AddIfMade(scratch, sf, sr, tf, tr, out);
            };
            auto rays = [&](const Step* first, const Step* last) {
                for (const Step* s = first; s != last; ++s) {
                    for (i32 f = sf + s->df, r = sr + s->dr; OnBoard(f, r);
                         f += s->df, r += s->dr) {
                        onto(f, r);
                        if (p.At(f, r) != 0) break;
                    }
                }
            };
            switch (std::abs(piece)) {
            case kPawn:
                // All four pawn candidates are offered. Decide refuses a double step off the start
                // rank and a diagonal without an enemy piece.
                onto(sf, sr + side);
                onto(sf, sr + 2 * side);
                onto(sf - 1, sr + side);
                onto(sf + 1, sr + side);
                break;
            case kKnight:
                for (const Step& s : kKnightJumps) onto(sf + s.df, sr + s.dr);
                break;
            case kRook:
                rays(kAround, kAround + 4);
                break;
            case kBishop:
                rays(kAround + 4, kAround + 8);
                break;
            case kQueen:
                rays(kAround, kAround + 8);
                break;
            case kKing: {
                for (const Step& s : kAround) onto(sf + s.df, sr + s.dr);
                // Castling, chosen as the king onto its rook.
                const i32 home = side > 0 ? 1 : 8;
                // The king onto its own rook, which onto skips as an own-side square.
                if (sf == 5 && sr == home) {
                    for (i32 rf : {1, 8}) {
                        if (p.At(rf, home) == side * kRook)
                            AddIfMade(scratch, sf, sr, rf, home, out);
                    }
                }
                break;
            }
            default:
                break;
            }
        }
    }
}

bool KingAttacked(const Position& p, i32 side) {
    Position scratch = p;
    return Attacked(scratch, p.KingFile(side), p.KingRank(side), -side);
}

// Tries every source and destination square of the side on a copy, 64 by 64 for each piece. Play
// updates the copy's king square, so a king move is tested where it lands.
bool HasSafeMove(const Position& start, i32 side) {
    Position p = start;
    for (i32 sr = 1; sr <= 8; ++sr) {
        for (i32 sf = 1; sf <= 8; ++sf) {
            if (SideOf(p.At(sf, sr)) != side) continue;
            for (i32 tr = 1; tr <= 8; ++tr) {
                for (i32 tf = 1; tf <= 8; ++tf) {
                    const Made v = Decide(p, sf, sr, tf, tr, false).verdict;
                    if (!Makes(v)) continue;
                    // Castling is the one such move that can still leave the king attacked.
                    Position after = p;
                    Play(after, v, sf, sr, tf, tr);
                    if (!Attacked(after, after.KingFile(side), after.KingRank(side), -side))
                        return true;
                }
            }
        }
    }
    return false;
}

Judgement Judge(const Position& start) {
    Judgement j;
    Position p = start;
    if (p.promotionPending == 0) {
        // The attack scan of the frame: from a1 along each rank to h8, the last attacker found.
        const bool whiteKingThere = p.At(p.whiteKingFile, p.whiteKingRank) == kKing;
        const bool blackKingThere = p.At(p.blackKingFile, p.blackKingRank) == -kKing;
        for (i32 r = 1; r <= 8; ++r) {
            for (i32 f = 1; f <= 8; ++f) {
                const i32 v = p.At(f, r);
                if (v == 0 || std::abs(v) == kKing) continue;
                if (v < 0) {
                    if (whiteKingThere &&
                        Decide(p, f, r, p.whiteKingFile, p.whiteKingRank, false).attack == 1)
                        j.checkState = 2;
                } else if (blackKingThere &&
                           Decide(p, f, r, p.blackKingFile, p.blackKingRank, false).attack == 1) {
                    j.checkState = 1;
                }
            }
        }
    }
    if (j.checkState != 0) {
        const i32 attacked = j.checkState == 1 ? -1 : 1;
        if (!HasSafeMove(p, attacked)) (attacked < 0 ? j.blackMated : j.whiteMated) = true;
        // A castling may check the other king while leaving the own king attacked: the side to
        // move is tested whenever its king is attacked.
        const i32 mover = p.sideToMove ? 1 : -1;
        if (mover != attacked && KingAttacked(p, mover) && !HasSafeMove(p, mover))
            (mover < 0 ? j.blackMated : j.whiteMated) = true;
    }
    // A log past its end is a draw unless a side is mated. Otherwise a side to move that is not in
    // check and has no safe move is stalemated, and this is not tested while a promotion waits.
    if (p.nextMoveIndex > kMoveLogSize) {
        j.drawn = !j.blackMated && !j.whiteMated;
    } else if (p.promotionPending == 0) {
        const i32 mover = p.sideToMove ? 1 : -1;
        if (!KingAttacked(p, mover) && !HasSafeMove(p, mover)) j.drawn = true;
    }
    return j;
}

} // namespace chess
