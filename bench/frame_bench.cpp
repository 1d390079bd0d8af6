// The cost of one frame, against the 17 ms budget of the frame timer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chess/rules.h"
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

template <class F> void TimeFrames(benchmark::State& state, F frame) {
    double total = 0;
    for (auto _ : state) {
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

// A busy synthetic frame: the board picture, 32 pieces and 20 texts.
void BM_BusyFrame(benchmark::State& state) {
    StartHeadless();
    plat::LoadImageList(plat::List::ImageList, "video/sachovnice.dxg");
    ChessSetUp();
    TimeFrames(state, [] {
        plat::Fill(0);
        plat::DrawAt(plat::List::ImageList, 0, 0, 0);
        for (int i = 0; i < 64; ++i) {
            i32 v = Board[i];
            if (v == 0) continue;
            int f = i / 8 + 1, r = i % 8 + 1;
            plat::DrawAt(plat::List::Figury, 0, 52 * f - 7, 460 - 52 * r, v > 0 ? v - 1 : -v + 5);
        }
        plat::SetFont("Arial", 9, 0xFFFFFF);
        for (int t = 0; t < 20; ++t)
            plat::TextOut(506, 92 + 15 * (t % 9), "01.  e2 - e4   00:00:07");
        plat::Flip();
    });
    plat::Shutdown();
}
BENCHMARK(BM_BusyFrame);

// The chess screen with its rules, panels and notices on the starting position.
void BM_ChessScreenFrame(benchmark::State& state) {
    StartHeadless();
    ChessSetUp();
    CurrentScreen = "Dorna";
    ScreenLoadPending = 1;
    RunOneFrame();
    TimeFrames(state, [] { DXTimerTimer(); });
    plat::Shutdown();
}
BENCHMARK(BM_ChessScreenFrame);

} // namespace

BENCHMARK_MAIN();
