// The five sound effects, synthesised here, and the six songs (audio_songs.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "audio_score.h"
#include "audio_wav.h"
#include "generator.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

Signal Silence(double seconds) {
    return Signal(static_cast<size_t>(std::lround(seconds * kRate)));
}

double Time(size_t i) {
    return static_cast<double>(i) / kRate;
}

// Deterministic white noise in [-1, 1), so every run writes the same files.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }

  private:
    uint32_t state_;
};

// Adds a sine partial that starts at `start` seconds and dies away exponentially with the time
// constant `decay`.
void AddPartial(Signal& x, double start, double freq, double amp, double decay) {
    for (size_t i = 0; i < x.size(); ++i) {
        double t = Time(i) - start;
        if (t < 0) continue;
        x[i] += amp * std::exp(-t / decay) * std::sin(2 * kPi * freq * t);
    }
}

// A struck piece of wood: a few inharmonic modes, the higher ones dying faster.
void AddWood(Signal& x, double start, double base, double amp, double decay) {
    static const double kRatio[] = {1.0, 2.32, 4.25, 6.71};
    static const double kAmp[] = {1.0, 0.5, 0.28, 0.13};
    static const double kDecay[] = {1.0, 0.5, 0.26, 0.13};
    for (int m = 0; m < 4; ++m)
        AddPartial(x, start, base * kRatio[m], amp * kAmp[m], decay * kDecay[m]);
}

// A short burst of noise, low-passed by a one-pole filter with coefficient `smooth` (0 = none),
// that swells over `rise` seconds and dies away with the time constant `decay`.
void AddNoiseBurst(Signal& x, double start, double amp, double rise, double decay, double smooth,
                   uint32_t seed) {
    Noise noise(seed);
    double y = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double t = Time(i) - start;
        if (t < 0) continue;
        y = smooth * y + (1 - smooth) * noise.Next();
        double env = std::min(1.0, t / rise) * std::exp(-t / decay);
        x[i] += amp * env * y;
    }
}

// Raised-cosine fade-in and fade-out, so that the sound starts and ends in silence.
void Fade(Signal& x, double attack, double release) {
    const size_t n = x.size();
    const size_t a = std::max<size_t>(1, static_cast<size_t>(attack * kRate));
    const size_t r = std::max<size_t>(1, static_cast<size_t>(release * kRate));
    for (size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < a) g *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / a);
        if (i + r >= n) g *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(n - 1 - i) / r);
        x[i] *= g;
    }
}

// Scales the loudest sample to -3 dBFS and converts to 16 bits.
std::vector<int16_t> ToPcm(const Signal& x) {
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    const double gain = peak > 0 ? std::pow(10.0, -3.0 / 20.0) * 32767.0 / peak : 0.0;
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(x[i] * gain, -32768.0, 32767.0)));
    return out;
}

// A crisp, bright click: a few quickly dying partials over a tick of high-passed noise.
Signal Klik() {
    Signal x = Silence(0.074);
    AddPartial(x, 0, 3150, 0.55, 0.0045);
    AddPartial(x, 0, 1720, 0.45, 0.0095);
    AddPartial(x, 0, 880, 0.22, 0.020);
    Signal tick = Silence(0.074);
    AddNoiseBurst(tick, 0, 0.6, 0.0003, 0.0025, 0.0, 11);
    for (size_t i = tick.size() - 1; i > 0; --i) x[i] += tick[i] - tick[i - 1];
    Fade(x, 0.0006, 0.012);
    return x;
}

// A soft, short blip that glides up a little.
Signal Najeti() {
    Signal x = Silence(0.095);
    double phase = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double t = Time(i);
        double freq = 1480 - 330 * std::exp(-t / 0.012);
        phase += 2 * kPi * freq / kRate;
        double env = std::exp(-t / 0.028);
        x[i] = env * (std::sin(phase) + 0.12 * std::sin(2 * phase));
    }
    Fade(x, 0.004, 0.02);
    return x;
}

// A light piece lifted off the board: a little rub of noise, then a high, dry wooden tock.
Signal Vzit() {
    Signal x = Silence(0.091);
    AddNoiseBurst(x, 0, 0.25, 0.002, 0.006, 0.55, 23);
    AddWood(x, 0.004, 690, 0.9, 0.024);
    Fade(x, 0.0008, 0.015);
    return x;
}

// A piece set down on a wooden board: a low thud with a warm knock, and a small settling knock.
Signal Polozit() {
    Signal x = Silence(0.216);
    auto knock = [&x](double start, double amp) {
        double phase = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            double t = Time(i) - start;
            if (t < 0) continue;
            double freq = 98 + 75 * std::exp(-t / 0.014);
            phase += 2 * kPi * freq / kRate;
            x[i] += amp * 0.8 * std::exp(-t / 0.045) * std::sin(phase);
        }
        AddWood(x, start, 305, amp * 0.85, 0.055);
        AddNoiseBurst(x, start, amp * 0.45, 0.0004, 0.003, 0.6, 37);
    };
    knock(0.0, 1.0);
    knock(0.041, 0.18);
    Fade(x, 0.001, 0.03);
    return x;
}

// A gentle "uh-uh": two soft, reedy tones a minor third apart, the second falling away.
Signal Bad() {
    Signal x = Silence(0.383);
    auto tone = [&x](double start, double end, double freq, double fall) {
        double phase = 0;
        const double len = end - start;
        for (size_t i = 0; i < x.size(); ++i) {
            double t = Time(i) - start;
            if (t < 0 || t >= len) continue;
            double f = freq * (1 + 0.004 * std::sin(2 * kPi * 5.5 * t));
            phase += 2 * kPi * f / kRate;
            double v = 0;
            for (int k = 1; k <= 9; k += 2) v += std::sin(k * phase) / std::pow(k, 1.6);
            double env =
                std::min(1.0, t / 0.012) * std::min(1.0, (len - t) / 0.025) * (1 - fall * t / len);
            x[i] += env * v;
        }
    };
    tone(0.0, 0.165, 392.0, 0.45);
    tone(0.185, 0.383, 329.6, 0.75);
    double y = 0; // soften the edge of the reed
    for (double& v : x) v = y = 0.55 * y + 0.45 * v;
    Fade(x, 0.002, 0.03);
    return x;
}

} // namespace

void GenerateAudio(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path sounds = fs::path(dir) / "Zvuky";
    fs::create_directories(sounds);
    const std::pair<const char*, std::function<Signal()>> effects[] = {{"Klik.wav", Klik},
                                                                       {"Najeti.wav", Najeti},
                                                                       {"Vzit.wav", Vzit},
                                                                       {"Polozit.wav", Polozit},
                                                                       {"Bad.wav", Bad}};
    for (const auto& [name, make] : effects)
        WriteWav((sounds / name).string(), ToPcm(make()), kRate);

    const fs::path songs = fs::path(dir) / "Midy";
    fs::create_directories(songs);
    WriteSongs(songs.string());
}
