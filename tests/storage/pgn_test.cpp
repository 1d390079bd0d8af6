// The PGN beside a chess save, checked by a real PGN reader (pgn-extract replays every move).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "chess/rules.h"
#include "games/new_game.h"
#include "storage/pgn.h"
#include "support/game_run.h"
#include "text/cp1250.h"

namespace {

std::string PgnExtract() {
    for (const char* p : {"/usr/games/pgn-extract", "/usr/bin/pgn-extract"})
        if (std::filesystem::exists(p)) return p;
    return "pgn-extract";
}

struct Reading {
    int exitCode;
    std::string games;  // the games as pgn-extract writes them again
    std::string report; // what it says about them
};

// Runs pgn-extract over the text: it replays every move and writes back the games it could read.
Reading ReadWithPgnExtract(const std::string& pgn) {
    const std::string dir = MakeTempDir();
    { std::ofstream(dir + "/game.pgn", std::ios::binary) << pgn; }
    const std::string cmd = PgnExtract() + " --nocomments -w1000 -o '" + dir + "/out.pgn' '" + dir +
                            "/game.pgn' 2>'" + dir + "/report.txt'";
    Reading r;
    r.exitCode = std::system(cmd.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    r.games = slurp(dir + "/out.pgn");
    r.report = slurp(dir + "/report.txt");
    std::filesystem::remove_all(dir);
    return r;
}

// The moves and the result of a PGN text, without tags, comments and move numbers.
std::vector<std::string> MoveTokens(const std::string& pgn) {
    std::vector<std::string> tokens;
    std::istringstream in(pgn);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '[') continue;
        line = std::regex_replace(line, std::regex("\\{[^}]*\\}"), " ");
        std::istringstream words(line);
        std::string w;
        while (words >> w)
            if (w.back() != '.') tokens.push_back(w);
    }
    return tokens;
}

std::string Joined(const std::vector<std::string>& tokens) {
    std::string s;
    for (const auto& t : tokens) s += (s.empty() ? "" : " ") + t;
    return s;
}

// Plays "e2e4 g7h8=N e1h1 ..." through the game's own rules, with the clock readings the chess
// screen would log and the check marks it would write.
void Play(const std::string& moves) {
    std::istringstream in(moves);
    std::string m;
    while (in >> m) {
        const int before = NextMoveIndex;
        (before % 2 ? WhiteSeconds : BlackSeconds) += 3;
        TryMove(m[0] - 'a' + 1, m[1] - '0', m[2] - 'a' + 1, m[3] - '0');
        if (m.size() == 6) CompletePromotion(std::string("RNBQ").find(m[5]) + 2);
        ASSERT_EQ(NextMoveIndex, before + 1) << m;
        ChessCheckAndMateTest();
        if (CheckState != 0) MoveLog[NextMoveIndex - 1].CheckMark = 1;
        if (BlackMated || WhiteMated) MoveLog[NextMoveIndex - 1].CheckMark = 2;
    }
}

class Pgn : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetState();
        StartNewGame(1);
        ChosenGame = 1;
        WhiteName = "Bílý hráč"_w;
        BlackName = "Černý hráč "_w;
    }
    static std::string Write(std::string_view title = "Partie") {
        return GamePgn(CaptureSavedGame(), title, "2024.05.17");
    }
};

TEST_F(Pgn, RealGamesReadBackMoveForMove) {
    struct Case {
        const char* name;
        const char* moves;
        const char* expected; // the move text without numbers and comments
    } cases[] = {
        {"castling on both sides and a promotion to a knight",
         "e2e4 e7e5 g1f3 b8c6 f1c4 f8e7 e1h1 d7d6 h2h4 c8e6 c4e6 f7e6 h4h5 d8d7 h5h6 e8a8 "
         "h6g7 g8f6 g7h8=N d8h8",
         "e4 e5 Nf3 Nc6 Bc4 Be7 O-O d6 h4 Be6 Bxe6 fxe6 h5 Qd7 h6 O-O-O hxg7 Nf6 gxh8=N Rxh8 *"},
        {"a mate", "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7", "e4 e5 Bc4 Nc6 Qh5 Nf6 Qxf7# 1-0"},
        {"black mates", "f2f3 e7e5 g2g4 d8h4", "f3 e5 g4 Qh4# 0-1"},
        {"knights told apart by file", "g1f3 a7a6 f3g5 a6a5 b1c3 a5a4 c3e4",
         "Nf3 a6 Ng5 a5 Nc3 a4 Nce4 *"},
        {"knights told apart by rank", "d2d3 a7a6 b1d2 a6a5 g1f3 a5a4 f3d4 h7h6 d2b3",
         "d3 a6 Nd2 a5 Ngf3 a4 Nd4 h6 N2b3 *"},
        {"a check and a capture with check", "e2e4 d7d5 f1b5 c7c6 b5c6 b7c6",
         "e4 d5 Bb5+ c6 Bxc6+ bxc6 *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartNewGame(1);
        Play(c.moves);
        const std::string pgn = Write();
        EXPECT_EQ(Joined(MoveTokens(pgn)), c.expected) << pgn;
        const Reading r = ReadWithPgnExtract(pgn);
        EXPECT_EQ(r.exitCode, 0) << r.report;
        EXPECT_EQ(r.report.find("Failed"), std::string::npos) << r.report << pgn;
        EXPECT_EQ(Joined(MoveTokens(r.games)), c.expected) << r.report << pgn;
    }
}

TEST_F(Pgn, TagsClocksAndLines) {
    WhiteName = "Jiří \"Kůň\" \\ Novák "_w;
    BlackName = std::string_view("\0", 1); // no name yet
    Play("e2e4 e7e5");
    MoveLog[2].MoverSeconds = 3725; // black's clock at its first move
    DrawFlag = 1;
    const std::string pgn = Write("Nedělní partie "_w);
    EXPECT_EQ(pgn.substr(0, pgn.find("\n\n")),
              "[Event \"Nedělní partie\"]\n[Site \"?\"]\n[Date \"2024.05.17\"]\n[Round \"-\"]\n"
              "[White \"Jiří \\\"Kůň\\\" \\\\ Novák\"]\n[Black \"?\"]\n[Result \"1/2-1/2\"]");
    EXPECT_NE(pgn.find("1. e4 { [%clk 0:00:03] } 1... e5 { [%clk 1:02:05] } 1/2-1/2\n"),
              std::string::npos)
        << pgn;
    const Reading r = ReadWithPgnExtract(pgn);
    EXPECT_EQ(r.report.find("Failed"), std::string::npos) << r.report;
    EXPECT_NE(r.games.find("[White \"Jiří \\\"Kůň\\\" \\\\ Novák\"]"), std::string::npos)
        << r.games;

    // A long game keeps every line within 79 characters.
    StartNewGame(1);
    for (int i = 0; i < 20; ++i) Play("g1f3 g8f6 f3g1 f6g8");
    std::istringstream lines(Write());
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 79u) << line;
    EXPECT_TRUE(std::regex_match(PgnDateToday(), std::regex("\\d{4}\\.\\d{2}\\.\\d{2}")));
}

TEST_F(Pgn, AMoveOutsideStandardChessEndsTheMoveText) {
    // Castling out of check is allowed by the game and by no standard reader.
    Play("e2e4 e7e5 f1c4 f8c5 g1f3 c5f2 e1h1");
    const std::string pgn = Write();
    EXPECT_EQ(Joined(MoveTokens(pgn)), "e4 e5 Bc4 Bc5 Nf3 Bxf2+ *");
    EXPECT_NE(pgn.find("{ Zde hra pokračuje tahem, který běžná pravidla šachu nedovolují. }"),
              std::string::npos);
    const Reading r = ReadWithPgnExtract(pgn);
    EXPECT_EQ(r.report.find("Failed"), std::string::npos) << r.report;
    EXPECT_EQ(Joined(MoveTokens(r.games)), "e4 e5 Bc4 Bc5 Nf3 Bxf2+ *");
}

} // namespace
