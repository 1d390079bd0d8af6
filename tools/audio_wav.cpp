#include "audio_wav.h"

#include <fstream>
#include <stdexcept>

namespace {

void Le(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Tag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

// RIFF layout, all little-endian: "RIFF", size of the rest, "WAVE"; "fmt " chunk of 16 bytes
// (format 1 = PCM, channels, sample rate, bytes a second, bytes a frame, bits a sample);
// "data" chunk with the samples.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int sample_rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    Tag(out, "RIFF");
    Le(out, 36 + data_bytes, 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Le(out, 16, 4);
    Le(out, 1, 2); // PCM
    Le(out, 1, 2); // mono
    Le(out, static_cast<uint32_t>(sample_rate), 4);
    Le(out, static_cast<uint32_t>(sample_rate) * 2, 4);
    Le(out, 2, 2);
    Le(out, 16, 2);
    Tag(out, "data");
    Le(out, data_bytes, 4);
    for (int16_t s : samples) Le(out, static_cast<uint16_t>(s), 2);
    return out;
}

void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate) {
    std::vector<uint8_t> bytes = WavBytes(samples, sample_rate);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}
