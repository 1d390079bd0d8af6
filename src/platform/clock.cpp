/*
 * Keeps the program's millisecond clock and its frame counts. In headless mode time is virtual: it
 * starts at zero and moves forward by the timer interval only when HeadlessFrameDone is called.
 * Otherwise it reads SDL's tick count. CountFrame adds to the counts and works out the frame rate
 * again each time a second of that clock has passed.
 */
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/internal.h"
#include "platform/platform.h"

namespace plat {
namespace {
bool virtualClock = false;
std::uint64_t virtualMs = 0;
int interval = 17;
std::uint64_t periodStart = 0;
int periodFrames = 0;
std::uint64_t framesCounted = 0;
int frameRate = 0;
} // namespace

namespace detail {

void InitClock(bool headless) {
    virtualClock = headless;
    virtualMs = 0;
    interval = 17;
    periodStart = NowMs();
    periodFrames = 0;
    frameRate = 0;
}

std::uint64_t NowMs() {
    return virtualClock ? virtualMs : SDL_GetTicks64();
}

std::uint64_t FramesCounted() {
    return framesCounted;
}

void CountFrame() {
    ++framesCounted;
    ++periodFrames;
    std::uint64_t now = NowMs();
    // The rate is rounded over the real length of the period. For example, 60 frames over 1020 ms
    // gives lround(58.82), which is 59.
    if (now - periodStart >= 1000) {
        frameRate =
            static_cast<int>(std::lround(periodFrames * 1000.0 / double(now - periodStart)));
        periodStart = now;
        periodFrames = 0;
    }
}

} // namespace detail

std::string TimeText() {
    int h, m, s;
    if (virtualClock) {
        std::uint64_t secs = virtualMs / 1000;
        // Virtual time shows as a clock that starts at 00:00:00 and wraps after 24 hours.
        h = static_cast<int>(secs / 3600 % 24);
        m = static_cast<int>(secs / 60 % 60);
        s = static_cast<int>(secs % 60);
    } else {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        h = tm.tm_hour;
        m = tm.tm_min;
        s = tm.tm_sec;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

int FrameRate() {
    return frameRate;
}
int TimerInterval() {
    return interval;
}
void SetTimerInterval(int ms) {
    // Values below 1, including zero and negatives, become 1, so each headless frame still moves
    // virtual time forward.
    interval = ms < 1 ? 1 : ms;
}

void HeadlessFrameDone() {
    virtualMs += static_cast<std::uint64_t>(interval);
    detail::CountFrame();
}

} // namespace plat
