// A chess engine spoken to over UCI as a child process. Every step is bounded in time: an
// engine that does not start, answers nothing, answers garbage or dies is ended and reported
// as failed, and the caller plays with its own search instead. Used from one thread at a time
// (the computer player's worker).
#pragma once

#include <atomic>
#include <string>

#include "platform/child_process.h"

namespace ai {

class UciEngine {
  public:
    explicit UciEngine(std::string program) : program_(std::move(program)) {}

    enum class Result {
        Move,    // `move` holds the engine's answer (not yet checked against the rules)
        NoMove,  // the engine says the side to move has no move
        Failed,  // no usable answer in time; the engine has been ended (`why` says why)
        Missing, // the program is not there or cannot be started
    };
    struct Limits {
        int startMs = 3000;  // from start to "readyok"
        int marginMs = 1000; // beyond the move time, for the answer
    };
    // Asks for a move in the position given as FEN with the options of one strength.
    // skill: "Skill Level" 0..20; elo: 0 for no limit, else UCI_LimitStrength with UCI_Elo.
    Result BestMove(const std::string& fen, int moveMs, int skill, int elo, std::string& move,
                    std::string& why, const std::atomic<bool>& cancel);
    void SetLimits(const Limits& l) { limits_ = l; }
    // Ends the engine (it is started again by the next question).
    void End();
    bool Running() const { return child_.Running(); }

  private:
    // The greeting of a freshly started engine: "uci" and "isready" answered in time.
    bool Start(std::string& why, const std::atomic<bool>& cancel);
    // Reads lines until one starts with `word`; false after `ms` or at the engine's end.
    bool WaitFor(const std::string& word, int ms, std::string& line,
                 const std::atomic<bool>& cancel);
    std::string program_;
    Limits limits_;
    plat::ChildProcess child_;
    bool ready_ = false;
    int skill_ = -1, elo_ = -1; // options last sent
};

} // namespace ai
