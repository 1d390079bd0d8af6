/*
 * Links the live game table to the draughts position functions. Each changing entry point reads
 * the live position with LivePosition, runs a position function on that copy, and writes the copy
 * back through StorePosition. A made move or removal is also copied into MoveLog at the
 * NextMoveIndex held before the call. The query functions only read the live position.
 */
#include "draughts/rules.h"

#include <cstring>

#include "table/board.h"

namespace {

// Puts a position into the live game: board, turn, chain, removal lists and NextMoveIndex. The
// log's records are the caller's.
void StorePosition(const draughts::Position& p) {
    std::memcpy(Board, p.cells, sizeof Board);
    SideToMove = static_cast<u8>(p.sideToMove);
    CaptureChainPending = static_cast<u8>(p.chainPending);
    std::memcpy(WhiteHuffList, p.whiteHuff, sizeof WhiteHuffList);
    std::memcpy(BlackHuffList, p.blackHuff, sizeof BlackHuffList);
    NextMoveIndex = p.nextMoveIndex;
}

} // namespace

void ResetDraughtsState() {
    for (auto& s : WhiteHuffList) s = SquareSlot{};
    for (auto& s : BlackHuffList) s = SquareSlot{};
}

void SetUpDraughts() {
    // In a network game the lobby's NetDraughtsTwoRows overrides the local setting, so every
    // computer sets up the same board.
    const u8 twoRows = NetworkGameActive == 1 ? NetDraughtsTwoRows : Settings.DraughtsTwoRows;
    const draughts::Position start = draughts::StartPosition(twoRows != 0);
    std::memcpy(Board, start.cells, sizeof Board);
    // Only Board and the chain flag are set here; SideToMove, NextMoveIndex and the removal lists
    // keep what they held before the call.
    CaptureChainPending = 0;
}

bool DraughtsPieceCanMove(i32 file, i32 rank) {
    return draughts::PieceCanMove(draughts::LivePosition(), file, rank);
}

bool DraughtsPieceHasCapture(i32 file, i32 rank) {
    return draughts::PieceHasCapture(draughts::LivePosition(), file, rank);
}

draughts::Report ExecuteDraughtsMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    draughts::Position p = draughts::LivePosition();
    // The index is taken before MovePair because the stored position may advance NextMoveIndex,
    // and the record belongs in this move's slot.
    const i32 index = NextMoveIndex;
    const draughts::Report report = draughts::MovePair(p, fromFile, fromRank, toFile, toRank);
    if (report.moved) {
        MoveRecord& rec = MoveLog[index];
        rec.FromFile = report.record.FromFile;
        rec.FromRank = report.record.FromRank;
        rec.ToFile = report.record.ToFile;
        rec.ToRank = report.record.ToRank;
        rec.MovedPiece = report.record.MovedPiece;
        rec.CapturedPiece = report.record.CapturedPiece;
        rec.MoveKind = report.record.MoveKind;
        // Odd indices are white's records, so record 1 stores WhiteSeconds and record 2
        // BlackSeconds.
        rec.MoverSeconds = index % 2 != 0 ? WhiteSeconds : BlackSeconds;
        SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
    }
    // Written back even when report.moved is false, so whatever MovePair changed on p reaches the
    // live game.
    StorePosition(p);
    return report;
}

bool DraughtsCaptureScan(i32 side) {
    draughts::Position p = draughts::LivePosition();
    // On index 0 or past the log's end, the scan gets a temporary record and the log is not
    // touched.
    const bool logHasRoom = NextMoveIndex >= 1 && NextMoveIndex <= kMoveLogSize;
    const bool chain =
        draughts::CaptureScan(p, side, logHasRoom ? MoveLog[NextMoveIndex] : MoveRecord{});
    StorePosition(p);
    return chain;
}

draughts::Report RemovePiece(i32 file, i32 rank) {
    draughts::Position p = draughts::LivePosition();
    const i32 index = NextMoveIndex;
    const draughts::Report report = draughts::TakeOff(p, file, rank);
    // A refused removal returns before StorePosition, leaving the live game unchanged.
    if (!report.removed) return report;
    // Only the kind and the captured piece are written; the slot's squares and MoverSeconds keep
    // their earlier values.
    MoveRecord& rec = MoveLog[index];
    rec.MoveKind = report.record.MoveKind;
    rec.CapturedPiece = report.record.CapturedPiece;
    StorePosition(p);
    return report;
}

DraughtsResult DraughtsGameResult() {
    return draughts::GameResult(draughts::LivePosition());
}

bool InHuffList(const SquareSlot (&list)[9], i32 file, i32 rank) {
    return draughts::InList(list, file, rank);
}
