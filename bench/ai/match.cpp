// Measurements of the computer opponent, one run each (not part of the tests): matches of each
// strength against a random mover and against the next lower strength, chess mates with queen
// and king against king, draughts at the top strength against a player that takes the best
// capture, the wolves against a random and a perfect sheep, the think time per move, and the
// cost of a frame while the computer thinks.
//
//   kvaimatch [chess|draughts|wolf|mates|frames]... [--games N]   (all of them when none given)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ai/chess_search.h"
#include "ai/computer.h"
#include "ai/draughts_search.h"
#include "ai/thinker.h"
#include "ai/wolf_table.h"
#include "chess/position.h"
#include "chess/rules.h"
#include "draughts/position.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "platform/platform.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/state.h"
#include "wolfsheep/position.h"

namespace {

using Clock = std::chrono::steady_clock;

// Collects the wall time of each computer answer under a key of game and strength, such as "chess
// 2", in milliseconds; the one global instance is filled by Timed and printed once at the end of
// main.
struct ThinkTimes {
    // The ordered map makes Print list the keys alphabetically, so "chess 3" comes before
    // "draughts 1".
    std::map<std::string, std::vector<double>> ms; // "chess 2" -> times
    void Add(const std::string& key, double v) { ms[key].push_back(v); }
    // Sorts a copy so that the median is s[size / 2] and the maximum is the last element; with an
    // even count this takes the upper middle, for example index 2 of 4 times.
    void Print() const {
        for (const auto& [k, v] : ms) {
            // Keeps the mean's division and s.back() away from an empty vector.
            if (v.empty()) continue;
            std::vector<double> s = v;
            std::sort(s.begin(), s.end());
            double sum = 0;
            for (double x : s) sum += x;
            std::printf("think %-11s moves %4zu  mean %7.1f ms  median %7.1f ms  max %7.1f ms\n",
                        k.c_str(), s.size(), sum / s.size(), s[s.size() / 2], s.back());
        }
    }
} times;

// Runs ai::Answer unchanged and records how long it took under `key`, so every computer move in
// the matches is timed in one place.
ai::Reply Timed(const ai::Request& q, const std::string& key) {
    const auto t0 = Clock::now();
    ai::Reply r = ai::Answer(q);
    times.Add(key, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    return r;
}

// A player: 0 random, 1..3 the computer at that strength, 4 best capture else random (draughts),
// 5 perfect (wolf and sheep: strength 3 without chance).
struct Score {
    // Counted from the point of view of Match's player a, whichever side that player sat on.
    int wins = 0, losses = 0, draws = 0;
};

// ----- Chess ------------------------------------------------------------------------------------
// +1 white won, -1 black won, 0 drawn; `plies` the half-moves played.
int PlayChess(chess::Position p, int white, int black, std::uint64_t seed, int maxPlies,
              int* plies) {
    ai::Random rnd(seed);
    for (int ply = 0; ply < maxPlies; ++ply) {
        std::vector<chess::Move> moves;
        ai::ChessMovesOf(p, moves);
        // No legal move means the game is over: a mate when ChessKingAttacked reports the king
        // attacked, otherwise a stalemate and a draw.
        if (moves.empty()) {
            if (plies) *plies = ply;
            // sideToMove 1 is white, so white having no move while attacked means black won and
            // gives -1.
            return ai::ChessKingAttacked(p, true) ? (p.sideToMove == 1 ? -1 : 1) : 0;
        }
        // The player code of the side to move; code 0 plays the random move chosen on the next
        // line.
        const int who = p.sideToMove == 1 ? white : black;
        // Every mover draws a random move first; for the computer it stays only when its answer
        // matches no legal move.
        chess::Move m = moves[rnd.Below(static_cast<int>(moves.size()))];
        if (who >= 1) {
            ai::Request q;
            q.snap.position = p;
            q.strength = who;
            // A distinct seed for each ply, for example game seed 101 at ply 5 gives 101005.
            q.seed = seed * 1000 + ply;
            const ai::Reply r = Timed(q, "chess " + std::to_string(who));
            bool found = false;
            if (!r.actions.empty())
                for (const chess::Move& c : moves) {
                    const ai::Action& a = r.actions.back();
                    if (c.fromFile == a.fromFile && c.fromRank == a.fromRank &&
                        c.toFile == a.toFile && c.toRank == a.toRank &&
                        c.promotion == a.promotion) {
                        m = c;
                        found = true;
                    }
                }
            // The refused answer is reported and the random move from above is played instead.
            if (!found) std::printf("  (an answer the rules refuse)\n");
        }
        p = chess::Apply(p, m).position;
    }
    // Reaching the ply limit counts as a draw, and the plies played are the whole limit.
    if (plies) *plies = maxPlies;
    return 0;
}

// `play` takes the white player, the black player and a seed, and returns +1, -1 or 0 from white's
// side. Game g uses seed 100 + g, so the same game numbers get the same seeds in every match.
void Match(const char* game, int a, int b, int games,
           const std::function<int(int, int, std::uint64_t)>& play, bool alternate = true) {
    Score s;
    for (int g = 0; g < games; ++g) {
        // Sides alternate (unless the game's sides differ); the result is counted for player a.
        const bool aFirst = !alternate || g % 2 == 0;
        int r = aFirst ? play(a, b, 100 + g) : -play(b, a, 100 + g);
        (r > 0 ? s.wins : r < 0 ? s.losses : s.draws)++;
    }
    // Indexed by the player code 0 to 5 from the comment above Score.
    auto name = [](int p) {
        static const char* n[] = {"random",     "strength 1",   "strength 2",
                                  "strength 3", "best capture", "perfect"};
        return n[p];
    };
    // Points are wins plus half the draws, for example 6 won and 2 drawn of 10 give 70 %; std::max
    // keeps a count of 0 games from dividing by zero.
    std::printf("%-8s %-11s vs %-12s games %3d  won %3d  drawn %3d  lost %3d  (%.0f %% points)\n",
                game, name(a), name(b), games, s.wins, s.draws, s.losses,
                100.0 * (s.wins + 0.5 * s.draws) / std::max(1, games));
    // Flushed after each match so results appear while the later, longer matches still run.
    std::fflush(stdout);
}

void Chess(int games) {
    // Every game starts from the standard position and is cut off as a draw after 240 half-moves.
    auto play = [](int w, int b, std::uint64_t seed) {
        return PlayChess(chess::StartPosition(), w, b, seed, 240, nullptr);
    };
    // Strength 3 plays half as many games but at least 2: 10 games give 5, and 3 games give 2.
    for (int s = 1; s <= 3; ++s)
        Match("chess", s, 0, s == 3 ? std::max(2, games / 2) : games, play);
    Match("chess", 2, 1, games, play);
    Match("chess", 3, 2, std::max(2, games / 2), play);
}

// Plays five king and queen against king positions with both sides at strength 3 and a limit of 20
// half-moves, which is 10 moves for white.
void Mates() {
    // White: king and queen; black: the lone king. Written as (file, rank).
    const int positions[][6] = {
        {5, 1, 4, 1, 5, 8}, {1, 1, 8, 8, 5, 5}, {3, 3, 8, 1, 6, 6},
        {8, 1, 1, 2, 4, 5}, {5, 4, 4, 4, 1, 8},
    };
    int mated = 0, worst = 0;
    for (const auto& pos : positions) {
        chess::Position p = chess::StartPosition();
        // Empties the board and clears the rights so that only the three pieces put below remain.
        for (i32& c : p.cells) c = 0;
        p.rights = 0;
        p.Put(pos[0], pos[1], chess::kKing);
        p.Put(pos[2], pos[3], chess::kQueen);
        p.Put(pos[4], pos[5], -chess::kKing);
        // The king squares are kept apart from the cells and must agree with the kings just put.
        p.whiteKingFile = pos[0], p.whiteKingRank = pos[1];
        p.blackKingFile = pos[4], p.blackKingRank = pos[5];
        p.sideToMove = 1;
        int plies = 0;
        const int r = PlayChess(p, 3, 3, 7, 20, &plies); // black defends at the top strength
        // Converts half-moves to white's moves: a mate on white's third move stops at ply 5, and
        // (5 + 1) / 2 gives 3.
        const int moves = (plies + 1) / 2;
        std::printf("mate     KQ vs K from %c%d %c%d / %c%d: %s in %d moves\n", 'a' + pos[0] - 1,
                    pos[1], 'a' + pos[2] - 1, pos[3], 'a' + pos[4] - 1, pos[5],
                    r > 0 ? "mate" : "no mate", moves);
        // The worst count is taken only over positions that ended in mate.
        if (r > 0) ++mated, worst = std::max(worst, moves);
    }
    // "Within 10 moves" follows from the 20 half-move limit passed to PlayChess.
    std::printf("mate     %d of %zu positions mated within 10 moves (worst %d)\n", mated,
                std::size(positions), worst);
}

// ----- Draughts ---------------------------------------------------------------------------------
// +1 white won, -1 black won, 0 drawn.
int PlayDraughts(int white, int black, std::uint64_t seed) {
    ai::Random rnd(seed);
    draughts::Position p = draughts::StartPosition(false);
    // A game still running after 300 half-moves counts as a draw.
    for (int ply = 0; ply < 300; ++ply) {
        // Checked before every move, so a finished position ends the game before anyone is asked
        // to move.
        const draughts::Result res = draughts::GameResult(p);
        if (res.whiteGone) return -1;
        if (res.blackGone) return 1;
        if (res.drawn) return 0;
        // DraughtsMover decides which side moves; 1 is the side the `white` player plays.
        const int mover = ai::DraughtsMover(p);
        const int who = mover == 1 ? white : black;
        // Only codes 1 to 3 ask the computer; code 4 (best capture) and code 0 (random) go to the
        // plain branch below.
        if (who >= 1 && who <= 3) {
            ai::Request q;
            q.snap.position = p;
            q.snap.side = mover;
            q.strength = who;
            q.seed = seed * 1000 + ply;
            const ai::Reply r = Timed(q, "draughts " + std::to_string(who));
            bool moved = false;
            // The reply's actions are applied in order. A removal is matched by its from square
            // alone with its target cleared to 0, and the legal list is rebuilt for each action
            // because the position changes after each one.
            for (const ai::Action& a : r.actions) {
                draughts::Move m{static_cast<i8>(a.fromFile), static_cast<i8>(a.fromRank),
                                 static_cast<i8>(a.toFile), static_cast<i8>(a.toRank),
                                 a.kind == ai::Action::Kind::Remove};
                if (m.removal) m.toFile = m.toRank = 0;
                draughts::MoveList legal;
                draughts::LegalMoves(p, legal);
                bool ok = false;
                for (const auto& c : legal) {
                    if (c.fromFile == m.fromFile && c.fromRank == m.fromRank &&
                        c.removal == m.removal &&
                        (m.removal || (c.toFile == m.toFile && c.toRank == m.toRank))) {
                        // Applies the rules' own move c rather than the one built from the action.
                        draughts::ApplyInPlace(p, c);
                        ok = true;
                        break;
                    }
                }
                if (!ok) std::printf("  (an answer the rules refuse)\n");
                // Only an accepted action that is not a removal counts as the move.
                if (!m.removal && ok) moved = true;
            }
            // A reply that yields no accepted move ends the game as a draw.
            if (!moved) return 0;
            continue;
        }
        // The plain players neither remove nor think ahead.
        std::vector<draughts::Move> moves;
        ai::DraughtsMovesOf(p, moves);
        // A plain player with no move ends the game as a draw.
        if (moves.empty()) return 0;
        std::vector<draughts::Move> pick = moves;
        // The best-capture player keeps only the moves that capture the most; the abs makes the
        // comparison work with a signed count. For example, captures of 0, 1, 2 and 2 leave the
        // two moves that capture 2, and when nothing captures the whole list stays.
        if (who == 4) {
            int best = 0;
            for (const auto& m : moves)
                best = std::max<int>(best, std::abs(draughts::Apply(p, m).report.captured));
            if (best > 0) {
                pick.clear();
                for (const auto& m : moves)
                    if (std::abs(draughts::Apply(p, m).report.captured) == best) pick.push_back(m);
            }
        }
        draughts::ApplyInPlace(p, pick[rnd.Below(static_cast<int>(pick.size()))]);
    }
    return 0;
}

void Draughts(int games) {
    for (int s = 1; s <= 3; ++s) Match("draughts", s, 0, games, PlayDraughts);
    Match("draughts", 2, 1, games, PlayDraughts);
    Match("draughts", 3, 2, games, PlayDraughts);
    // The match against the best-capture player is played at least 20 times.
    Match("draughts", 3, 4, std::max(games, 20), PlayDraughts);
}

// ----- Wolf and sheep ---------------------------------------------------------------------------
// +1 the wolves won, -1 the sheep won, 0 the wolves are stuck.
int PlayWolf(int wolves, int sheep, std::uint64_t seed) {
    ai::Random rnd(seed);
    wolfsheep::Position p = wolfsheep::StartPosition();
    for (int ply = 0; ply < 200; ++ply) {
        const wolfsheep::Result res = wolfsheep::GameResult(p);
        // The sheep getting through is tested before the sheep being trapped.
        if (res.sheepThrough) return -1;
        if (res.sheepTrapped) return 1;
        wolfsheep::MoveList moves;
        wolfsheep::LegalMoves(p, moves);
        if (moves.size == 0) return 0;
        // sideToMove 1 is the wolves' turn.
        const int who = p.sideToMove == 1 ? wolves : sheep;
        wolfsheep::Move m = moves.items[rnd.Below(moves.size)];
        if (who >= 1) {
            ai::Request q;
            q.snap.position = p;
            // Player code 5 sends strength 3, so its think times share the "wolf 3" key.
            q.strength = who == 5 ? 3 : who;
            q.seed = seed * 1000 + ply;
            const ai::Reply r = Timed(q, "wolf " + std::to_string(q.strength));
            // The first action is used as the move directly, without matching it against the legal
            // list as chess and draughts do.
            if (!r.actions.empty())
                m = {static_cast<i8>(r.actions[0].fromFile), static_cast<i8>(r.actions[0].fromRank),
                     static_cast<i8>(r.actions[0].toFile), static_cast<i8>(r.actions[0].toRank)};
        }
        wolfsheep::ApplyInPlace(p, m);
    }
    return 0;
}

// The time printed as the fill time covers the single WolfResult call from the start position.
void Wolf(int games) {
    const auto t0 = Clock::now();
    int plies = 0;
    const int r = ai::WolfResult(wolfsheep::StartPosition(), &plies);
    std::printf("wolf     table: from the start the %s win in %d half-moves; %zu positions, "
                "%.0f ms to fill\n",
                r == 1 ? "wolves" : "sheep", plies, ai::WolfTableFilled(),
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    // asWolves passes Match's players through unchanged. asSheep swaps them so that player a plays
    // the sheep, and it negates the result: Match("sheep", 2, 0) runs -PlayWolf(0, 2, seed).
    auto asWolves = [](int w, int s, std::uint64_t seed) { return PlayWolf(w, s, seed); };
    auto asSheep = [](int s, int w, std::uint64_t seed) { return -PlayWolf(w, s, seed); };
    // At least 20 games for each wolf and sheep match.
    const int n = std::max(games, 20);
    // "wolves a vs b": the wolves at a against the sheep at b; "sheep a vs b" the other way.
    for (int s = 1; s <= 3; ++s) {
        // No alternation, because each lambda already fixes which role player a takes.
        Match("wolves", s, 0, n, asWolves, false);
        Match("sheep", s, 0, n, asSheep, false);
    }
    // Each strength against the next lower one, for both roles.
    for (int s = 1; s <= 2; ++s) {
        Match("wolves", s + 1, s, n, asWolves, false);
        Match("sheep", s + 1, s, n, asSheep, false);
    }
    Match("wolves", 3, 5, n, asWolves, false);
}

// ----- Frames while the computer thinks
// -----------------------------------------------------------
void Frames(const std::string& gameDir) {
    // The picture lists below are loaded by paths relative to this folder.
    std::filesystem::current_path(gameDir);
    plat::Options o;
    o.headless = true;
    plat::Init(o);
    FormCreate();
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
    // Game 1 is chess on the "Dorna" screen and game 2 is draughts on the "Dama" screen.
    for (int game : {1, 2}) {
        CurrentScreen = game == 1 ? "Dorna" : "Dama";
        StartNewGame(game);
        VersusComputer = 1;
        ComputerSide = 0;
        ComputerStrength = 3;
        // The pending load makes the next frame set up the screen before the player's move is
        // made.
        ScreenLoadPending = 1;
        RunOneFrame();
        // The player's move, then frames at the timer's pace while the computer thinks.
        if (game == 1)
            TryMove(5, 2, 5, 4);
        else
            ExecuteDraughtsMove(3, 3, 4, 4);
        std::vector<double> thinking, idle;
        // 400 frames at the 17 ms pace, about 6.8 seconds for each game.
        for (int i = 0; i < 400; ++i) {
            const auto t0 = Clock::now();
            // The phase is read before the frame, so a frame counts as thinking when the computer
            // was thinking as it began.
            const bool think = ComputerPhase == 1;
            RunOneFrame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            (think ? thinking : idle).push_back(ms);
            // Sleeping until t0 + 17 ms keeps the frame period fixed; a frame that ran longer gets
            // no sleep at all.
            std::this_thread::sleep_until(t0 + std::chrono::milliseconds(17));
        }
        // Takes a copy to sort; the ratios compare with the 17 ms budget, for example a median of
        // 3.4 ms shows as 0.200.
        auto report = [&](const char* what, std::vector<double> v) {
            if (v.empty()) return;
            std::sort(v.begin(), v.end());
            std::printf("frame    %-8s %-22s frames %3zu  median %.2f ms  worst %.2f ms  "
                        "(%.3f / %.3f of 17 ms)\n",
                        game == 1 ? "chess" : "draughts", what, v.size(), v[v.size() / 2], v.back(),
                        v[v.size() / 2] / 17, v.back() / 17);
        };
        report("while it thinks", thinking);
        report("otherwise", idle);
    }
    EndComputer();
    plat::Shutdown();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> what;
    int games = 10;
    for (int i = 1; i < argc; ++i) {
        // "--games" given as the last argument has no value and is kept as a name that matches no
        // run; a value atoi cannot read gives 0 games.
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc)
            games = std::atoi(argv[++i]);
        else
            what.push_back(argv[i]);
    }
    // The default order puts wolf first and frames last.
    if (what.empty()) what = {"wolf", "draughts", "mates", "chess", "frames"};
    // Names that match nothing do nothing, and a repeated name runs its measurement again.
    for (const std::string& w : what) {
        if (w == "chess") Chess(games);
        if (w == "mates") Mates();
        if (w == "draughts") Draughts(games);
        if (w == "wolf") Wolf(games);
        if (w == "frames") Frames(KV_GAME_DIR);
        std::fflush(stdout);
    }
    // The think times gathered across every run are printed once, at the end.
    times.Print();
    ai::ResetEngine();
    return 0;
}
