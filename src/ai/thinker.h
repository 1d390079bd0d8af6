// The computer player's worker: one question at a time (a position and a strength), answered
// on a thread of its own while the frames go on. The frame loop only asks and picks up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/snapshot.h"

namespace ai {

struct Request {
    Snapshot snap;
    int strength = 2; // 1..3
    std::uint64_t seed = 1;
    int id = 0;
};

struct Reply {
    int id = 0;
    std::vector<Action> actions; // removals first, then the move; empty with noMove
    bool noMove = false;         // the side to move has no move
    std::string note;            // a line for the chat (UTF-8), or empty
};

// Asks a question; an answer to an earlier one is dropped.
void Think(const Request& request);
// The answer to the last question, once it is there.
bool TakeReply(Reply& reply);
// The last question is no longer wanted (the game was left, ended or changed).
void DropThinking();
// Ends the worker and the chess engine (at the program's end).
void EndThinking();

// Ends the chess engine and forgets what was learnt of it (missing, failing, reported), so
// that the next chess question starts it again.
void ResetEngine();

// Answers a question on the calling thread (the worker's job; tests and measurements use it).
Reply Answer(const Request& request);

// The chess engine's program: $KVADRILON_STOCKFISH, or /usr/games/stockfish.
std::string EngineProgram();
// Think time and engine settings of a strength.
struct ChessStrength {
    int engineMs, skill, elo; // the engine
    int ownMs, depth, noise;  // our own search
};
ChessStrength ChessStrengthOf(int strength);

} // namespace ai
