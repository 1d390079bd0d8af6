// The boundary to the chess engine: stand-in engines (small shell scripts) that answer garbage,
// nothing, an illegal move, die, or are missing. Each time the game must get a legal move of
// its own search in bounded time, and a missing engine is reported once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ai/chess_search.h"
#include "ai/thinker.h"
#include "ai/uci_engine.h"

namespace {

// A stand-in engine: greets as UCI asks, then does `onGo` when asked to search.
std::string StandIn(const std::string& name, const std::string& onGo,
                    const std::string& onUci = "echo 'id name stand-in'; echo uciok") {
    const std::string dir = testing::TempDir() + "kv_engines";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name;
    std::ofstream f(path);
    f << "#!/bin/sh\nwhile read -r line; do\n  case \"$line\" in\n"
      << "    uci) " << onUci << " ;;\n"
      << "    isready) echo readyok ;;\n"
      << "    go*) " << onGo << " ;;\n"
      << "    quit) exit 0 ;;\n  esac\ndone\n";
    f.close();
    chmod(path.c_str(), 0755);
    return path;
}

ai::Request StartRequest() {
    ai::Request q;
    q.snap.position = chess::StartPosition();
    q.strength = 1;
    q.id = 1;
    return q;
}

bool LegalAnswer(const ai::Request& q, const ai::Reply& r) {
    if (r.actions.size() != 1) return false;
    const ai::Action& a = r.actions[0];
    std::vector<chess::Move> moves;
    ai::ChessMovesOf(std::get<chess::Position>(q.snap.position), moves);
    for (const auto& m : moves)
        if (m.fromFile == a.fromFile && m.fromRank == a.fromRank && m.toFile == a.toFile &&
            m.toRank == a.toRank)
            return true;
    return false;
}

// A chess position of a few pieces, written as (file, rank, piece); the king squares from it.
chess::Position Few(std::initializer_list<std::array<int, 3>> pieces, int side) {
    chess::Position p = chess::StartPosition();
    for (i32& c : p.cells) c = 0;
    p.rights = 0;
    for (const auto& [f, r, v] : pieces) {
        p.Put(f, r, v);
        if (v == chess::kKing) p.whiteKingFile = f, p.whiteKingRank = r;
        if (v == -chess::kKing) p.blackKingFile = f, p.blackKingRank = r;
    }
    p.sideToMove = side;
    return p;
}

class EngineBoundary : public testing::Test {
  protected:
    void TearDown() override {
        ai::ResetEngine();
        unsetenv("KVADRILON_STOCKFISH");
    }
};

TEST_F(EngineBoundary, EveryBadEngineLeavesALegalMoveInBoundedTime) {
    const struct {
        const char* name;
        std::string onGo;
        std::string onUci;
    } cases[] = {
        {"garbage", "echo 'bestmove zz99zz'", "echo 'id name x'; echo uciok"},
        {"illegal", "echo 'bestmove e2e5'", "echo 'id name x'; echo uciok"},
        {"kingtaker", "echo 'bestmove e1e8'", "echo 'id name x'; echo uciok"},
        {"silent", "sleep 30", "echo 'id name x'; echo uciok"},
        {"dies", "exit 3", "echo 'id name x'; echo uciok"},
        {"nogreeting", "echo 'bestmove e2e4'", "echo 'what?'"},
        {"noise", "head -c 200000 /dev/zero | tr '\\0' x", "echo 'id name x'; echo uciok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ai::ResetEngine();
        setenv("KVADRILON_STOCKFISH", StandIn(c.name, c.onGo, c.onUci).c_str(), 1);
        const ai::Request q = StartRequest();
        const auto t0 = std::chrono::steady_clock::now();
        const ai::Reply r = ai::Answer(q);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - t0)
                            .count();
        EXPECT_TRUE(LegalAnswer(q, r));
        EXPECT_FALSE(r.noMove);
        // The engine's time (100 ms), its margin (1 s) and our own search (60 ms) at most;
        // an engine that never greets waits out its start limit (3 s).
        EXPECT_LT(ms, std::string(c.name) == "nogreeting" ? 4500 : 2500);
    }
}

TEST_F(EngineBoundary, AGoodAnswerIsPlayed) {
    setenv("KVADRILON_STOCKFISH",
           StandIn("good", "echo 'info depth 1'; echo 'bestmove g1f3'").c_str(), 1);
    const ai::Reply r = ai::Answer(StartRequest());
    ASSERT_EQ(r.actions.size(), 1u);
    EXPECT_EQ(r.actions[0].fromFile, 7);
    EXPECT_EQ(r.actions[0].fromRank, 1);
    EXPECT_EQ(r.actions[0].toFile, 6);
    EXPECT_EQ(r.actions[0].toRank, 3);
    EXPECT_TRUE(r.note.empty());
}

TEST_F(EngineBoundary, AMissingEngineIsReportedOnceAndPlayGoesOn) {
    setenv("KVADRILON_STOCKFISH", "/nonexistent/stockfish", 1);
    const ai::Request q = StartRequest();
    const ai::Reply first = ai::Answer(q);
    EXPECT_TRUE(LegalAnswer(q, first));
    EXPECT_NE(first.note.find("Stockfish"), std::string::npos);
    const ai::Reply second = ai::Answer(q);
    EXPECT_TRUE(LegalAnswer(q, second));
    EXPECT_TRUE(second.note.empty());
}

TEST_F(EngineBoundary, TheDriverEndsAnEngineThatAnswersLate) {
    ai::UciEngine e(StandIn("late", "sleep 2; echo 'bestmove e2e4'"));
    e.SetLimits({1000, 200});
    std::atomic<bool> cancel{false};
    std::string move, why;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(e.BestMove("startpos", 100, 0, 0, move, why, cancel), ai::UciEngine::Result::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));
    EXPECT_FALSE(e.Running());
}

TEST_F(EngineBoundary, NoMoveIsTold) {
    ai::UciEngine e(StandIn("none", "echo 'bestmove (none)'"));
    std::atomic<bool> cancel{false};
    std::string move, why;
    EXPECT_EQ(e.BestMove("8/8/8/8/8/5k2/5q2/7K w - - 0 1", 50, 0, 0, move, why, cancel),
              ai::UciEngine::Result::NoMove);
}

// The position where the side not to move stands attacked goes to our own search, never to
// the engine, which does not know such positions: the stand-in is not even started.
TEST_F(EngineBoundary, AnAttackedKingOfTheSideNotToMoveIsOurOwnSearchs) {
    const std::string marker = testing::TempDir() + "kv_engines/started";
    std::filesystem::remove(marker);
    setenv("KVADRILON_STOCKFISH",
           StandIn("fixed", "echo 'bestmove a2a3'", "touch " + marker + "; echo uciok").c_str(), 1);
    ai::Request q = StartRequest();
    // White king e1, pawn a2 and rook e5, which attacks the black king e8; white is to move.
    q.snap.position = Few({{5, 1, 6}, {1, 2, 1}, {5, 5, 2}, {5, 8, -6}}, 1);
    const ai::Reply r = ai::Answer(q);
    EXPECT_TRUE(LegalAnswer(q, r));
    EXPECT_FALSE(std::filesystem::exists(marker));
    // With the rook on d5 and black to move, the engine is asked.
    q.snap.position = Few({{5, 1, 6}, {1, 2, 1}, {4, 5, 2}, {5, 8, -6}}, 0);
    ai::Answer(q);
    EXPECT_TRUE(std::filesystem::exists(marker));
}

} // namespace
