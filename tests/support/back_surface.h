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
