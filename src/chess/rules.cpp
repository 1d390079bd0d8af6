#include "chess/rules.h"

#include <cstdlib>
#include <cstring>
#include <span>

#include "table/board.h"

namespace {

using chess::kBishop;
using chess::kKing;
using chess::kKnight;
using chess::kPawn;
using chess::kQueen;
using chess::kRook;
using chess::Position;

// +1 for a white piece, -1 for a black one, 0 for an empty square.
i32 SideOf(i32 cell) {
    return cell > 0 ? 1 : cell < 0 ? -1 : 0;
}

// Puts a position into the live game: board, king squares, castling flags, side to move, the
// pending promotion and NextMoveIndex. The log's records are the caller's.
void StorePosition(const Position& p) {
    std::memcpy(Board, p.cells, sizeof Board);
    WhiteKingFile = p.whiteKingFile;
    WhiteKingRank = p.whiteKingRank;
    BlackKingFile = p.blackKingFile;
    BlackKingRank = p.blackKingRank;
    WhiteLongCastle = (p.rights & chess::kWhiteLong) ? 1 : 0;
    WhiteShortCastle = (p.rights & chess::kWhiteShort) ? 1 : 0;
    BlackLongCastle = (p.rights & chess::kBlackLong) ? 1 : 0;
    BlackShortCastle = (p.rights & chess::kBlackShort) ? 1 : 0;
    SideToMove = static_cast<u8>(p.sideToMove);
    PromotionPending = static_cast<i8>(p.promotionPending);
    NextMoveIndex = p.nextMoveIndex;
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
    const Position live = chess::LivePosition();
    SearchCache& cache = searchCache[side > 0 ? 1 : 0];
    if (cache.valid && std::memcmp(&cache.position, &live, sizeof live) == 0) return cache.result;
    SideSearch result;
    result.kingAttacked = chess::KingAttacked(live, side);
    result.hasSafeMove = chess::HasSafeMove(live, side);
    cache.valid = true;
    cache.position = live;
    cache.result = result;
    return result;
}

} // namespace

void ResetChessState() {
    const Position start = chess::StartPosition();
    WhiteKingFile = start.whiteKingFile;
    WhiteKingRank = start.whiteKingRank;
    BlackKingFile = start.blackKingFile;
    BlackKingRank = start.blackKingRank;
    BlackLongCastle = BlackShortCastle = WhiteLongCastle = WhiteShortCastle = 1;
    BlackMated = WhiteMated = 0;
    CheckerFile = CheckerRank = 0;
    NotationScroll = 0;
    NotationSeenIndex = 0;
    NotationUpHover = NotationDownHover = 0;
    CheckNoticeState = 0;
}

void ChessSetUp() {
    StorePosition(chess::StartPosition());
}

chess::Report TryMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    // While a pawn waits for its new piece the half-move is not finished: a pair chosen now
    // (it can only come from the other computer) is dropped, so it cannot overwrite the record.
    if (PromotionPending != 0) {
        SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
        return {};
    }
    Position p = chess::LivePosition();
    const i32 index = NextMoveIndex;
    const chess::Report report = chess::TryPair(p, fromFile, fromRank, toFile, toRank);
    if (report.made == chess::Made::EndCall) return report;
    StorePosition(p);
    if (report.made == chess::Made::Moved || report.made == chess::Made::ShortCastle ||
        report.made == chess::Made::LongCastle) {
        // The record's check mark and reserved bytes stay as they were.
        MoveRecord& rec = MoveLog[index];
        rec.FromFile = report.record.FromFile;
        rec.FromRank = report.record.FromRank;
        rec.ToFile = report.record.ToFile;
        rec.ToRank = report.record.ToRank;
        rec.MoveKind = report.record.MoveKind;
        rec.MovedPiece = report.record.MovedPiece;
        rec.CapturedPiece = report.record.CapturedPiece;
        // The clock of the side whose half-move record it is: white's for odd numbers.
        rec.MoverSeconds = index % 2 != 0 ? WhiteSeconds : BlackSeconds;
        if (std::abs(rec.MovedPiece) == kKing) CheckerFile = CheckerRank = 0;
    }
    if (fromFile == 0 || report.DropsPair()) SelectedFile = TargetFile = 0;
    if (fromRank == 0 || report.DropsPair()) SelectedRank = TargetRank = 0;
    if (EditMode == 0) ReplayEnd = NextMoveIndex;
    return report;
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
                if (whiteKingThere && TryMove(f, r, whiteKingFile, whiteKingRank).attack == 1) {
                    CheckerFile = f;
                    CheckerRank = r;
                    result = 2;
                }
            } else if (blackKingThere && TryMove(f, r, blackKingFile, blackKingRank).attack == 1) {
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

chess::Report CompletePromotion(i32 choice) {
    Position p = chess::LivePosition();
    const i8 pending = PromotionPending;
    const i32 index = NextMoveIndex;
    const chess::Report report = chess::CompletePromotion(p, choice);
    if (report.made != chess::Made::Promoted) return report;
    MoveRecord& rec = MoveLog[index];
    rec.MoverSeconds = pending == 1 ? WhiteSeconds : BlackSeconds;
    rec.Reserved[0] = static_cast<u8>(choice);
    StorePosition(p);
    return report;
}
