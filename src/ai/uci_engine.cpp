/*
 * Speaks UCI to an external chess engine running as a child process, line by line. Start does the
 * uci and isready handshake. BestMove restarts the process when needed, sends strength options
 * that changed, the position and a timed go, and parses the bestmove line. Every wait goes through
 * WaitFor, which reads in slices of at most 20 ms so a deadline or cancel ends it quickly.
 * Timeouts and failed handshakes call End, which kills the process and forgets the options sent.
 */
#include "ai/uci_engine.h"

#include <chrono>

namespace ai {

namespace {
bool StartsWith(const std::string& s, const std::string& word) {
    // The word must be followed by the line's end, a space or a tab, so a longer word that begins
    // with it does not match.
    return s.size() >= word.size() && s.compare(0, word.size(), word) == 0 &&
           (s.size() == word.size() || s[word.size()] == ' ' || s[word.size()] == '\t');
}
} // namespace

bool UciEngine::WaitFor(const std::string& word, int ms, std::string& line,
                        const std::atomic<bool>& cancel) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || cancel.load()) return false;
        // Each read waits at most 20 ms, so cancel and the deadline are checked at least that
        // often.
        if (child_.ReadLine(line, static_cast<int>(std::min<long long>(left, 20)))) {
            if (StartsWith(line, word)) return true;
            continue; // info lines and anything else the engine says
        }
        // An empty read ends the wait only if the engine has exited; otherwise it reads again
        // until the deadline.
        if (!child_.Running()) return false;
    }
}

bool UciEngine::Start(std::string& why, const std::atomic<bool>& cancel) {
    std::string line;
    if (!child_.Send("uci") || !WaitFor("uciok", limits_.startMs, line, cancel) ||
        !child_.Send("ucinewgame") || !child_.Send("isready") ||
        !WaitFor("readyok", limits_.startMs, line, cancel)) {
        why = "the chess engine did not start";
        End();
        return false;
    }
    ready_ = true;
    return true;
}

void UciEngine::End() {
    if (child_.Running()) child_.Send("quit");
    child_.Kill();
    ready_ = false;
    // -1 matches no requested setting, so BestMove sends the strength options again after a
    // restart.
    skill_ = elo_ = -1;
}

UciEngine::Result UciEngine::BestMove(const std::string& fen, int moveMs, int skill, int elo,
                                      std::string& move, std::string& why,
                                      const std::atomic<bool>& cancel) {
    if (!ready_ || !child_.Running()) {
        End();
        // Missing means the program could not be launched; a launched engine that fails the
        // handshake gives Failed instead.
        if (!child_.Start(program_, why)) return Result::Missing;
        if (!Start(why, cancel)) return Result::Failed;
    }
    std::string line;
    bool sent = true;
    if (skill != skill_ || elo != elo_) {
        sent = child_.Send("setoption name UCI_LimitStrength value " +
                           std::string(elo > 0 ? "true" : "false")) &&
               (elo <= 0 || child_.Send("setoption name UCI_Elo value " + std::to_string(elo))) &&
               child_.Send("setoption name Skill Level value " + std::to_string(skill));
        // Recorded even when a send fails; sent is then false, and End below resets them to -1.
        skill_ = skill;
        elo_ = elo;
    }
    // No "ucinewgame" between moves: the engine keeps what it learnt of the game so far.
    sent = sent && child_.Send("isready") && WaitFor("readyok", limits_.startMs, line, cancel) &&
           child_.Send("position fen " + fen) &&
           child_.Send("go movetime " + std::to_string(moveMs));
    if (!sent || !WaitFor("bestmove", moveMs + limits_.marginMs, line, cancel)) {
        why = cancel.load() ? "dropped" : "the chess engine gave no answer in time";
        End();
        return Result::Failed;
    }
    // "bestmove e2e4 [ponder e7e5]"
    std::string word;
    // The matched line starts with the 8 letters of "bestmove"; e.g. "bestmove e2e4 ponder e7e5"
    // skips one space and yields "e2e4".
    std::size_t i = 8;
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && line[i] != ' ') word += line[i++];
    // "(none)" is what the engine sends when it has no move.
    if (word == "(none)") return Result::NoMove;
    if (word.empty()) {
        why = "the chess engine's answer is empty";
        return Result::Failed;
    }
    move = word;
    return Result::Move;
}

} // namespace ai
