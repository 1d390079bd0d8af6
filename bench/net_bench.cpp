// A move across the network: from the other computer's click (its message sent) to the move
// standing on this computer's board, on this machine, over 100 moves. This program hosts a
// chess game through its own screens; the other computer, player 2, is a session of the
// benchmark on the same machine. The frames run at the timer's pace and the network is handled
// before each frame, as the window's event loop does, so a move arrives at a random point of
// the 17 ms frame period.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/protocol.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/state.h"

namespace {

using Clock = std::chrono::steady_clock;

void EnterOwnGameDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kvnetbench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    for (const char* sub : {"video", "Midy", "Zvuky", "Fonty"})
        std::filesystem::create_directory_symlink(std::filesystem::path(KV_GAME_DIR) / sub,
                                                  std::filesystem::path(tmpl) / sub);
    std::filesystem::current_path(tmpl);
}

void Click(int x, int y) {
    Deliver([&] { DXDrawMouseMove(x, y); });
    Deliver([&] { DXDrawMouseDown(MouseButton::Left, x, y); });
    Deliver([&] { DXDrawMouseUp(x, y); });
}

// One frame as the event loop runs it: the network first, then the frame.
void LoopFrame() {
    plat::net::Pump(FormHandlers());
    RunOneFrame();
}

void Square(int file, int rank, int& x, int& y) {
    x = 52 * file + 19;
    y = 486 - 52 * rank;
}

void BM_NetworkMoveLatency(benchmark::State& state) {
    setenv("KVADRILON_LAN", "lo", 1);
    const int port = 20000 + static_cast<int>(getpid() % 1000) * 20;
    EnterOwnGameDir();
    ResetState();
    plat::Options o;
    o.headless = true;
    plat::Init(o);
    plat::net::SetBasePort(port);
    FormCreate();
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
    CurrentScreen = "TypHry";
    ScreenLoadPending = 1;
    LoopFrame();
    Click(400, 339); // two computers
    Click(304, 189); // create
    Click(770, 570); // next: the lobby

    plat::net::Session guest(port);
    std::vector<plat::net::Event> got;
    guest.BeginJoin({"", "127.0.0.1", port + 1, 0}, "", "Host ");
    while (guest.joining() || plat::net::Players().size() < 2) {
        guest.Service(got);
        LoopFrame();
    }
    Click(770, 570); // play
    for (int i = 0; i < 5; ++i) LoopFrame();

    std::mt19937 random(7);
    std::vector<double> ms;
    int maxFrames = 0;
    for (auto _ : state) {
        ms.clear();
        // White (this program) and black (the guest) shuttle their king's knights.
        for (int move = 0; move < 100; ++move) {
            const bool out = move % 2 == 0;
            int x, y;
            Square(out ? 7 : 6, out ? 1 : 3, x, y);
            Click(x, y);
            Square(out ? 6 : 7, out ? 3 : 1, x, y);
            Click(x, y);
            const i32 afterWhite = NextMoveIndex + 1;
            const auto deadline = Clock::now() + std::chrono::seconds(5);
            while (NextMoveIndex < afterWhite && Clock::now() < deadline) {
                LoopFrame();
                guest.Service(got);
            }
            // The guest clicks at a random moment of the frame period.
            const auto sendAt = Clock::now() + std::chrono::microseconds(2000 + random() % 17000);
            bool sent = false;
            Clock::time_point t0;
            const i32 afterBlack = NextMoveIndex + 1;
            int framesAfterSend = 0;
            auto nextFrame = Clock::now() + std::chrono::milliseconds(17);
            while (NextMoveIndex < afterBlack &&
                   Clock::now() < deadline + std::chrono::seconds(5)) {
                const auto now = Clock::now();
                if (!sent && now >= sendAt) {
                    const std::string from = out ? "178" : "166";
                    const std::string to = out ? "266" : "278";
                    const auto a = EncodeNetMessage(from), b = EncodeNetMessage(to);
                    t0 = Clock::now();
                    guest.Send(0, a.data(), a.size());
                    guest.Send(0, b.data(), b.size());
                    sent = true;
                }
                guest.Service(got);
                if (now >= nextFrame) {
                    nextFrame += std::chrono::milliseconds(17);
                    LoopFrame();
                    if (sent) ++framesAfterSend;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (NextMoveIndex < afterBlack) {
                state.SkipWithError("a move did not arrive within 5 s");
                break;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            maxFrames = std::max(maxFrames, framesAfterSend);
        }
    }
    guest.Close();
    plat::Shutdown();
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.back();
    state.counters["max_frames_after_send"] = maxFrames;
}
BENCHMARK(BM_NetworkMoveLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
