// Measurements of what a frame drew on the back surface (RGB565).
#pragma once

#include "platform/platform.h"

// The summed red, green and blue (each 0..31, green halved to the same scale) of the pixels of
// the rectangle w x h whose top-left corner is x, y.
inline long Brightness(int x, int y, int w, int h) {
    int pitch;
    const std::uint16_t* px = plat::BackPixels(pitch);
    long sum = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const std::uint16_t p = px[j * (pitch / 2) + i];
            sum += (p >> 11) + ((p >> 5) & 0x3F) / 2 + (p & 0x1F);
        }
    return sum;
}

#include <cstdlib>
#include <vector>

// The pixels of the rectangle w x h whose top-left corner is x, y, row by row.
inline std::vector<std::uint16_t> Pixels(int x, int y, int w, int h) {
    int pitch;
    const std::uint16_t* px = plat::BackPixels(pitch);
    std::vector<std::uint16_t> out;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) out.push_back(px[j * (pitch / 2) + i]);
    return out;
}

// How far two pictures of one rectangle lie apart: the summed differences of their red, green
// and blue (each 0..31, green halved to the same scale).
inline long Distance(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
    long sum = 0;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        const int p = a[k], q = b[k];
        sum += std::abs((p >> 11) - (q >> 11)) +
               std::abs(((p >> 5) & 0x3F) - ((q >> 5) & 0x3F)) / 2 +
               std::abs((p & 0x1F) - (q & 0x1F));
    }
    return sum;
}
