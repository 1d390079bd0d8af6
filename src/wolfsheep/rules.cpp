/*
 * Ties the position functions to the live game. Each call copies Board and SideToMove into a
 * Position and asks the position functions; a move made is copied back.
 */
#include "wolfsheep/rules.h"

#include <cstring>

void SetUpWolfAndSheep() {
    const wolfsheep::Position start = wolfsheep::StartPosition();
    std::memcpy(Board, start.cells, sizeof Board);
    // Wolf and sheep has no captures, so no capture chain is left pending.
    CaptureChainPending = 0;
    SideToMove = static_cast<u8>(start.sideToMove);
}

wolfsheep::Report ExecuteWolfMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    wolfsheep::Position p = wolfsheep::LivePosition();
    const wolfsheep::Report report = wolfsheep::MovePair(p, fromFile, fromRank, toFile, toRank);
    // A refused step leaves the board, the turn and the chosen pair as they were.
    if (!report.moved) return report;
    std::memcpy(Board, p.cells, sizeof Board);
    SideToMove = static_cast<u8>(p.sideToMove);
    // Clearing the pair stops the next frame from making the same move again.
    SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
    return report;
}

bool WolfPieceCanMove(i32 file, i32 rank) {
    return wolfsheep::PieceCanMove(wolfsheep::LivePosition(), file, rank);
}

WolfResult WolfGameResult() {
    return wolfsheep::GameResult(wolfsheep::LivePosition());
}
