// The cost of one frame, against the 17 ms budget of the frame timer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "chess/rules.h"
#include "games/new_game.h"
#include "platform/platform.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/state.h"

namespace fs = std::filesystem;

namespace {

// A private game folder linked to the generated data, so the settings file lands elsewhere.
void EnterGameDir() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string tmpl = (fs::temp_directory_path() / "kvbench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    for (const char* sub : {"video", "Midy", "Zvuky", "Fonty"})
        fs::create_directory_symlink(fs::path(KV_GAME_DIR) / sub, fs::path(tmpl) / sub);
    fs::current_path(tmpl);
}

void StartHeadless() {
    EnterGameDir();
    ResetState();
    plat::Options o;
    o.headless = true;
    plat::Init(o);
    FormCreate();
    while (CurrentScreen != "HlavniMenu") RunOneFrame();
}

void Report(benchmark::State& state, double seconds) {
    double us = seconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["frame_us"] = us;
    state.counters["of_17ms_budget"] = us / 17000.0;
}

// Each frame measured is drawn in full, as a frame that shows a new picture is: a repeat of the
// picture shown would draw nothing.
template <class F> void TimeFrames(benchmark::State& state, F frame) {
    double total = 0;
    for (auto _ : state) {
        plat::ForgetShownFrame();
        auto t0 = std::chrono::steady_clock::now();
        frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Report(state, total);
}

void BM_MainMenuFrame(benchmark::State& state) {
    StartHeadless();
    MouseX = 250;
    MouseY = 150;
    TimeFrames(state, [] { DXTimerTimer(); });
    plat::Shutdown();
}
BENCHMARK(BM_MainMenuFrame);

// The same frame while nothing changes: it draws the picture shown again, which is dropped.
void BM_MainMenuIdleFrame(benchmark::State& state) {
    StartHeadless();
    MouseX = 250;
    MouseY = 150;
    DXTimerTimer();
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        DXTimerTimer();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (!plat::LastFlipRepeated()) state.SkipWithError("the idle menu did not repeat its picture");
    Report(state, total);
    plat::Shutdown();
}
BENCHMARK(BM_MainMenuIdleFrame);

// The chess screen with its rules, panels and notices on the starting position.
void BM_ChessScreenFrame(benchmark::State& state) {
    StartHeadless();
    StartNewGame(1);
    CurrentScreen = "Dorna";
    ScreenLoadPending = 1;
    RunOneFrame();
    TimeFrames(state, [] { DXTimerTimer(); });
    plat::Shutdown();
}
BENCHMARK(BM_ChessScreenFrame);

// 152 half-moves of a game with many captures, generated with the game's own rules; the last
// move gives check.
constexpr const char* kLongGame =
    "g1h3 f7f5 a2a4 c7c5 a1a3 h7h6 d2d4 d8b6 c1h6 c5d4 a3f3 b6h6 f3f5 b7b6 f5f8 e8f8 f2f4 g7g6 "
    "d1d2 h6f4 d2f4 f8e8 f4d2 e8f8 g2g3 f8g7 d2d4 g7h7 b2b4 d7d5 a4a5 b8c6 d4h8 h7h8 a5b6 a7b6 "
    "h3g5 c6b4 e2e3 b4c2 e1e2 c8h3 g5h3 a8a2 h3f2 c2a3 e2e1 a2a1 e1d2 a3b1 d2d3 a1a2 f2h3 b6b5 "
    "h3g5 a2c2 f1g2 h8g7 h1b1 c2g2 b1b5 e7e6 g5f7 g7f8 b5d5 e6d5 d3d4 g2e2 h2h3 f8e8 f7h6 e8f8 "
    "h6g4 e2d2 d4e5 g6g5 e5e6 d2g2 e3e4 g2g3 e6d5 g3a3 e4e5 a3a7 d5e6 a7a2 g4f2 g8e7 h3h4 a2b2 "
    "h4g5 b2b8 e6d7 f8f7 f2g4 f7g8 g4f6 g8f7 f6h5 b8b7 d7d8 f7g6 h5g3 g6g5 g3h1 b7d7 d8e8 d7d3 "
    "h1g3 d3g3 e8f7 e7g8 f7g7 g8e7 g7h8 g5g6 e5e6 g6f6 h8h7 f6e6 h7h6 e6d5 h6h7 d5e4 h7h8 g3g5 "
    "h8h7 g5g6 h7h8 e4d5 h8h7 d5e6 h7h8 e6f6 h8h7 g6g4 h7h8 g4a4 h8h7 f6f5 h7h8 a4a5 h8h7 a5a8 "
    "h7h6 f5g4 h6g7 g4h3 g7f6 a8h8 f6e7 h8e8";

// The busiest frame of the game: the chess screen with a long move list that scrolls, the chat
// full of announcements, a tray of captured pieces and the check notice over the board.
void BM_BusiestChessFrame(benchmark::State& state) {
    StartHeadless();
    StartNewGame(1);
    CurrentScreen = "Dorna";
    ScreenLoadPending = 1;
    RunOneFrame();
    std::string_view moves = kLongGame;
    for (std::size_t at = 0; at + 4 <= moves.size(); at += 5) {
        std::string_view m = moves.substr(at, 4);
        SelectedFile = m[0] - 'a' + 1;
        SelectedRank = m[1] - '0';
        TargetFile = m[2] - 'a' + 1;
        TargetRank = m[3] - '0';
        RunOneFrame();
        if (PromotionPending > 0) CompletePromotion(5);
    }
    if (NextMoveIndex != 153 || CheckState == 0) {
        state.SkipWithError("the long game did not play to its check");
        plat::Shutdown();
        return;
    }
    TrayCovered = 0; // the tray open, full of captured pieces
    // KV_BENCH_SHOT=FILE keeps a picture of the frame measured, to see that it is the busiest.
    if (const char* shot = std::getenv("KV_BENCH_SHOT")) {
        RunOneFrame();
        plat::SaveScreenshot(shot);
    }
    double total = 0;
    for (auto _ : state) {
        CheckNoticeState = 1; // the notice stays up
        ChessBlinkCount = 0;
        plat::ForgetShownFrame();
        auto t0 = std::chrono::steady_clock::now();
        DXTimerTimer();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Report(state, total);
    plat::Shutdown();
}
BENCHMARK(BM_BusiestChessFrame);

} // namespace

BENCHMARK_MAIN();
