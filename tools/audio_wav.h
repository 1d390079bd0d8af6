// Writes uncompressed PCM WAV files: mono, 16 bits a sample.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int sample_rate);

// Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate);
