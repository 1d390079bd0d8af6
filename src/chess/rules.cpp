#include "chess/rules.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "shell/sound.h"
#include "table/board.h"
#include "table/panels.h"

namespace {

constexpr i32 kPawn = 1, kRook = 2, kKnight = 3, kBishop = 4, kQueen = 5, kKing = 6;

// Castling rights of a position, one bit each.
constexpr i32 kWhiteLong = 1, kWhiteShort = 2, kBlackLong = 4, kBlackShort = 8;

// +1 for a white piece, -1 for a black one, 0 for an empty square.
i32 SideOf(i32 cell) {
    return cell > 0 ? 1 : cell < 0 ? -1 : 0;
}

// A position the rules are tried on: a copy of the live game, or one the move search derives
// from it. Made of whole 32-bit fields only, so that two positions compare byte for byte.
struct Position {
    i32 cells[64];
    i32 whiteKingFile, whiteKingRank, blackKingFile, blackKingRank;
    i32 rights;

    i32 At(i32 f, i32 r) const { return OnBoard(f, r) ? cells[(f - 1) * 8 + (r - 1)] : 0; }
    void Put(i32 f, i32 r, i32 v) {
        if (OnBoard(f, r)) cells[(f - 1) * 8 + (r - 1)] = v;
    }
    // The stored square of the king of `side`.
    i32 KingFile(i32 side) const { return side > 0 ? whiteKingFile : blackKingFile; }
    i32 KingRank(i32 side) const { return side > 0 ? whiteKingRank : blackKingRank; }
};

Position LivePosition() {
    Position p;
    std::memcpy(p.cells, Board, sizeof p.cells);
    p.whiteKingFile = WhiteKingFile;
    p.whiteKingRank = WhiteKingRank;
    p.blackKingFile = BlackKingFile;
    p.blackKingRank = BlackKingRank;
    p.rights = (WhiteLongCastle ? kWhiteLong : 0) | (WhiteShortCastle ? kWhiteShort : 0) |
               (BlackLongCastle ? kBlackLong : 0) | (BlackShortCastle ? kBlackShort : 0);
    return p;
}

// What one move attempt comes to.
enum class Verdict {
    Nothing,       // refused, or no rule applies: the chosen pair stays
    EndCall,       // a blocked rook line or castling path: the attempt ends without closing
    RefuseAll,     // refused for the own king's safety: the chosen pair is dropped
    CastleDropped, // a king and a rook of one side that may not castle: dropped, "Polozit"
    ShortCastle,
    LongCastle,
    Move, // the piece moves (a pawn on the last rank then waits for its new piece)
};

struct Outcome {
    Verdict verdict = Verdict::Nothing;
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
    const i32 stepF = (tf > sf) - (tf < sf), stepR = (tr > sr) - (tr < sr);
    for (i32 f = sf + stepF, r = sr + stepR; f != tf || r != tr; f += stepF, r += stepR) {
        if (p.At(f, r) != 0) return false;
    }
    return true;
}

// Tries the move on the board and refuses it when it leaves the mover's king attacked; the
// board is restored either way.
Outcome KeepsKingSafe(Position& p, i32 sf, i32 sr, i32 tf, i32 tr) {
    const i32 piece = p.At(sf, sr), taken = p.At(tf, tr), side = SideOf(piece);
    p.Put(sf, sr, 0);
    p.Put(tf, tr, piece);
    const bool kingMoves = std::abs(piece) == kKing;
    const bool attacked =
        Attacked(p, kingMoves ? tf : p.KingFile(side), kingMoves ? tr : p.KingRank(side), -side);
    p.Put(tf, tr, taken);
    p.Put(sf, sr, piece);
    return {attacked ? Verdict::RefuseAll : Verdict::Move, 0};
}

// The end of a move onto a square the piece's rule reaches.
Outcome OntoReachedSquare(Position& p, i32 sf, i32 sr, i32 tf, i32 tr, bool probe) {
    const i32 side = SideOf(p.At(sf, sr)), target = p.At(tf, tr);
    if (target == -side * kKing) return {Verdict::Nothing, 1};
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
    if (SideOf(target) == side && kingOrRook && targetKingOrRook) {
        for (i32 f = std::min(sf, tf) + 1; f < std::max(sf, tf); ++f) {
            if (p.At(f, sr) != 0) return {Verdict::EndCall, 0};
        }
        const i32 home = side > 0 ? 1 : 8;
        const bool kingChosenFirst = kind == kKing;
        const i32 kf = kingChosenFirst ? sf : tf, kr = kingChosenFirst ? sr : tr;
        const i32 rf = kingChosenFirst ? tf : sf, rr = kingChosenFirst ? tr : sr;
        if (p.At(kf, kr) == side * kKing && kf == 5 && kr == home && p.At(rf, rr) == side * kRook &&
            rr == home && (rf == 1 || rf == 8)) {
            const bool shortSide = rf == 8;
            const i32 right = side > 0 ? (shortSide ? kWhiteShort : kWhiteLong)
                                       : (shortSide ? kBlackShort : kBlackLong);
            if (p.rights & right) return {shortSide ? Verdict::ShortCastle : Verdict::LongCastle};
        }
        return {Verdict::CastleDropped, 0};
    }

    switch (kind) {
    case kPawn: {
        const i32 startRank = side > 0 ? 2 : 7;
        if (df == 0) {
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
        if (!LineClear(p, sf, sr, tf, tr)) return {Verdict::EndCall, 0};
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
void Play(Position& p, Verdict verdict, i32 sf, i32 sr, i32 tf, i32 tr) {
    const i32 piece = p.At(sf, sr), side = SideOf(piece);
    if (verdict == Verdict::ShortCastle || verdict == Verdict::LongCastle) {
        const bool shortSide = verdict == Verdict::ShortCastle;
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

// Puts a position's board and king squares into the live game.
void StorePosition(const Position& p) {
    std::memcpy(Board, p.cells, sizeof Board);
    WhiteKingFile = p.whiteKingFile;
    WhiteKingRank = p.whiteKingRank;
    BlackKingFile = p.blackKingFile;
    BlackKingRank = p.blackKingRank;
}

// The log has a free record for the next half-move. A full log takes no further move.
bool LogHasRoom() {
    return NextMoveIndex >= 1 && NextMoveIndex <= kMoveLogSize;
}

// The clock of the side whose half-move record NextMoveIndex is: white's for odd numbers.
i32 MoverSeconds() {
    return NextMoveIndex % 2 != 0 ? WhiteSeconds : BlackSeconds;
}

void FlipSideToMove() {
    SideToMove = SideToMove ? 0 : 1;
}

void MakeCastle(Position& p, Verdict verdict, i32 sf, i32 sr, i32 tf, i32 tr) {
    MoveRecord& rec = MoveLog[NextMoveIndex];
    rec.FromFile = sf;
    rec.FromRank = sr;
    rec.ToFile = tf;
    rec.ToRank = tr;
    rec.MoverSeconds = MoverSeconds();
    rec.MovedPiece = 0;
    rec.CapturedPiece = 0;
    rec.MoveKind = verdict == Verdict::ShortCastle ? 4 : 5;
    Play(p, verdict, sf, sr, tf, tr);
    StorePosition(p);
    ++NextMoveIndex;
    FlipSideToMove();
}

void MakeMove(Position& p, i32 sf, i32 sr, i32 tf, i32 tr) {
    const i32 piece = p.At(sf, sr), taken = p.At(tf, tr), side = SideOf(piece);
    MoveRecord& rec = MoveLog[NextMoveIndex];
    rec.FromFile = sf;
    rec.FromRank = sr;
    rec.ToFile = tf;
    rec.ToRank = tr;
    rec.MovedPiece = piece;
    rec.CapturedPiece = taken;
    rec.MoverSeconds = MoverSeconds();
    rec.MoveKind = taken != 0 ? 1 : 0;
    Play(p, Verdict::Move, sf, sr, tf, tr);
    StorePosition(p);
    if (std::abs(piece) == kKing) CheckerFile = CheckerRank = 0;
    FlipSideToMove();
    if (std::abs(piece) == kPawn && tr == (side > 0 ? 8 : 1)) {
        PromotionPending = side > 0 ? 1 : 2; // the choice of the new piece completes the half-move
    } else {
        ++NextMoveIndex;
    }
}

// A castling right lasts only while its king and rook stand on their home squares.
void DecayCastlingRights() {
    if (Cell(1, 1) != kRook) WhiteLongCastle = 0;
    if (Cell(8, 1) != kRook) WhiteShortCastle = 0;
    if (Cell(5, 1) != kKing) WhiteLongCastle = WhiteShortCastle = 0;
    if (Cell(1, 8) != -kRook) BlackLongCastle = 0;
    if (Cell(8, 8) != -kRook) BlackShortCastle = 0;
    if (Cell(5, 8) != -kKing) BlackLongCastle = BlackShortCastle = 0;
}

// Whether `side` has a move that TryMove would make and that leaves its king unattacked.
// Castling counts, and is the one such move that can still leave the king attacked.
bool HasSafeMove(Position& p, i32 side) {
    for (i32 sr = 1; sr <= 8; ++sr) {
        for (i32 sf = 1; sf <= 8; ++sf) {
            if (SideOf(p.At(sf, sr)) != side) continue;
            for (i32 tr = 1; tr <= 8; ++tr) {
                for (i32 tf = 1; tf <= 8; ++tf) {
                    const Verdict v = Decide(p, sf, sr, tf, tr, false).verdict;
                    if (v != Verdict::Move && v != Verdict::ShortCastle && v != Verdict::LongCastle)
                        continue;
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

// The move search of one side, kept for the last position it was run on, so that the frames
// of a standing position cost one comparison.
struct SideSearch {
    bool kingAttacked = false;
    bool hasSafeMove = false;
};
struct SearchCache {
    bool valid = false;
    Position position;
    SideSearch result;
};
SearchCache searchCache[2]; // [0] black, [1] white

SideSearch SearchSide(i32 side) {
    const Position live = LivePosition();
    SearchCache& cache = searchCache[side > 0 ? 1 : 0];
    if (cache.valid && std::memcmp(&cache.position, &live, sizeof live) == 0) return cache.result;
    Position p = live;
    SideSearch result;
    result.kingAttacked = Attacked(p, p.KingFile(side), p.KingRank(side), -side);
    result.hasSafeMove = HasSafeMove(p, side);
    cache.valid = true;
    cache.position = live;
    cache.result = result;
    return result;
}

} // namespace

void ChessSetUp() {
    CheckerFile = CheckerRank = 0;

    std::memset(Board, 0, sizeof Board);
    static constexpr i32 kBackRank[8] = {kRook, kKnight, kBishop, kQueen,
                                         kKing, kBishop, kKnight, kRook};
    for (i32 f = 1; f <= 8; ++f) {
        SetCell(f, 1, kBackRank[f - 1]);
        SetCell(f, 2, kPawn);
        SetCell(f, 7, -kPawn);
        SetCell(f, 8, -kBackRank[f - 1]);
    }
    BlackKingFile = 5;
    BlackKingRank = 8;
    WhiteKingFile = 5;
    WhiteKingRank = 1;

    MouseX = MouseY = 0;
    PointerFile = PointerRank = 0;
    SelectedFile = SelectedRank = TargetFile = TargetRank = 0;

    BlackLongCastle = BlackShortCastle = WhiteLongCastle = WhiteShortCastle = 1;
    BlackMated = WhiteMated = 0;
    DrawFlag = 0;
    SideToMove = 1;
    PromotionPending = 0;
    CaptureChainPending = 0;

    ClearMoveLog();

    NotationScroll = 0;
    NotationSeenIndex = 0;

    ClearChatLog();

    TrayCovered = 1;
    NotationUpHover = NotationDownHover = 0;
    LastAnnouncedIndex = -1;
    for (auto& s : WhiteHuffList) s = SquareSlot{};
    for (auto& s : BlackHuffList) s = SquareSlot{};
    CheckNoticeState = 0;
    ResultBoxDismissed = 0;
    LeftViaGameMenu = 0;
}

u8 TryMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    // While a pawn waits for its new piece the half-move is not finished: a pair chosen now
    // (it can only come from the other computer) is dropped, so it cannot overwrite the record.
    if (PromotionPending != 0) {
        SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
        return 0;
    }
    Position p = LivePosition();
    const Outcome outcome = Decide(p, fromFile, fromRank, toFile, toRank, false);
    bool dropPair = false, moved = false;
    switch (outcome.verdict) {
    case Verdict::EndCall:
        return outcome.attack;
    case Verdict::Nothing:
        break;
    case Verdict::RefuseAll:
        dropPair = true;
        break;
    case Verdict::CastleDropped:
        dropPair = moved = true;
        break;
    case Verdict::ShortCastle:
    case Verdict::LongCastle:
        // With the log full the choice is dropped like a castling that is not allowed.
        if (LogHasRoom()) MakeCastle(p, outcome.verdict, fromFile, fromRank, toFile, toRank);
        dropPair = moved = true;
        break;
    case Verdict::Move:
        // With the log full the move is refused; the draw test then ends the game.
        if (LogHasRoom()) {
            MakeMove(p, fromFile, fromRank, toFile, toRank);
            dropPair = moved = true;
        }
        break;
    }

    if (fromFile == 0 || dropPair) SelectedFile = TargetFile = 0;
    if (fromRank == 0 || dropPair) SelectedRank = TargetRank = 0;
    DecayCastlingRights();
    if (EditMode == 0) ReplayEnd = NextMoveIndex;
    if (moved) PlayEffect("Polozit", -2000);
    return outcome.attack;
}

u8 AttackTest(i32 whiteKingFile, i32 whiteKingRank, i32 blackKingFile, i32 blackKingRank) {
    BlackMated = WhiteMated = 0;
    // A piece can attack a king only where the king stands; trying a move onto any other
    // square could make the move.
    const bool whiteKingThere = Cell(whiteKingFile, whiteKingRank) == kKing;
    const bool blackKingThere = Cell(blackKingFile, blackKingRank) == -kKing;
    u8 result = 0;
    for (i32 r = 1; r <= 8; ++r) {
        for (i32 f = 1; f <= 8; ++f) {
            const i32 v = Cell(f, r);
            if (v == 0 || std::abs(v) == kKing) continue;
            if (v < 0) {
                if (whiteKingThere && TryMove(f, r, whiteKingFile, whiteKingRank) == 1) {
                    CheckerFile = f;
                    CheckerRank = r;
                    result = 2;
                }
            } else if (blackKingThere && TryMove(f, r, blackKingFile, blackKingRank) == 1) {
                CheckerFile = f;
                CheckerRank = r;
                result = 1;
            }
        }
    }
    return result;
}

u8 StepReach(i32 file, i32 rank, i32 toFile, i32 toRank) {
    const i32 piece = Cell(file, rank), side = SideOf(piece);
    if (side == 0) return 0;
    auto opens = [&](i32 f, i32 r, bool open) {
        return open && OnBoard(f, r) && (toFile == -1 || (f == toFile && r == toRank));
    };

    if (std::abs(piece) == kPawn) {
        const i32 r = rank + side;
        if (opens(file, r, Cell(file, r) == 0)) return 1;
        for (i32 f : {file - 1, file + 1}) {
            if (opens(f, r, SideOf(Cell(f, r)) == -side)) return 1;
        }
        return 0;
    }

    struct Step {
        i32 df, dr;
    };
    static constexpr Step kAround[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                       {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    static constexpr Step kKnightJumps[] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                            {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    std::span<const Step> steps;
    switch (std::abs(piece)) {
    case kRook:
        steps = std::span(kAround).first(4);
        break;
    case kKnight:
        steps = kKnightJumps;
        break;
    case kBishop:
        steps = std::span(kAround).last(4);
        break;
    default:
        steps = kAround;
        break;
    }
    // The kings may never stand side by side, so such a step is never open to a king.
    const bool king = std::abs(piece) == kKing;
    const i32 ef = side > 0 ? BlackKingFile : WhiteKingFile;
    const i32 er = side > 0 ? BlackKingRank : WhiteKingRank;
    auto besideOtherKing = [&](i32 f, i32 r) {
        return king && OnBoard(ef, er) && std::abs(f - ef) <= 1 && std::abs(r - er) <= 1;
    };
    for (const Step& s : steps) {
        const i32 f = file + s.df, r = rank + s.dr;
        if (opens(f, r, SideOf(Cell(f, r)) != side && !besideOtherKing(f, r))) return 1;
    }
    return 0;
}

void ChessCheckAndMateTest() {
    CheckState = AttackTest(WhiteKingFile, WhiteKingRank, BlackKingFile, BlackKingRank);
    // A pawn waiting for its new piece has not finished the half-move: nothing is decided yet,
    // and no check is marked or shown until the piece is chosen.
    if (PromotionPending != 0) {
        CheckState = 0;
        return;
    }
    if (CheckState == 0) return;
    const i32 attacked = CheckState == 1 ? -1 : 1;
    if (!SearchSide(attacked).hasSafeMove) (attacked < 0 ? BlackMated : WhiteMated) = 1;
    // A castling may check the other king while leaving the own king attacked, so both kings
    // can stand attacked and the attack test reports only one of them. The side to move is
    // tested whenever its king is attacked, so such a position still ends in mate.
    const i32 mover = SideToMove ? 1 : -1;
    if (mover == attacked) return;
    const SideSearch s = SearchSide(mover);
    if (s.kingAttacked && !s.hasSafeMove) (mover < 0 ? BlackMated : WhiteMated) = 1;
}

void ChessDrawTest() {
    if (NextMoveIndex > kMoveLogSize) {
        if (!BlackMated && !WhiteMated) DrawFlag = 1;
        return;
    }
    if (PromotionPending != 0) return;
    const SideSearch s = SearchSide(SideToMove ? 1 : -1);
    if (!s.kingAttacked && !s.hasSafeMove) DrawFlag = 1;
}

void CompletePromotion(i32 choice) {
    if (PromotionPending != 1 && PromotionPending != 2) return;
    if (choice < kRook || choice > kQueen || !LogHasRoom()) return;
    MoveRecord& rec = MoveLog[NextMoveIndex];
    SetCell(rec.ToFile, rec.ToRank, PromotionPending == 2 ? -choice : choice);
    rec.MoverSeconds = PromotionPending == 1 ? WhiteSeconds : BlackSeconds;
    rec.Reserved[0] = static_cast<u8>(choice);
    PromotionPending = 0;
    ++NextMoveIndex;
}
