/*
 * Collects pictures as PNG-encoded entries in memory and serialises them into one binary file on
 * Write. Add checks the name and that the surface height equals pattern_h times patterns, then
 * encodes the surface into the entry's byte vector through a cairo stream callback. Write emits a
 * four-byte tag, the number 1 and the entry count, then per entry a one-byte name length, the
 * name, width, height and pattern count as 16-bit values, the PNG length and the PNG bytes. All
 * integers are little-endian.
 */
#include "archive_writer.h"

#include <fstream>
#include <stdexcept>

namespace {

// Cairo stream callback: appends every chunk to the vector passed as closure and always reports
// success.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Stores the low byte first; bits above 16 are dropped, so a width of 70000 would be written as
// 4464.
void Put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

} // namespace

void ArchiveWriter::Add(const std::string& name, cairo_surface_t* surface, int pattern_w,
                        int pattern_h, int patterns) {
    // The name's length is stored in a single byte, so 255 is the longest that can be written.
    if (name.empty() || name.size() > 255) throw std::runtime_error("bad picture name: " + name);
    if (cairo_image_surface_get_width(surface) != pattern_w ||
        cairo_image_surface_get_height(surface) != pattern_h * patterns)
        throw std::runtime_error("picture " + name + " does not match its pattern size");
    Entry e{name, pattern_w, pattern_h, patterns, {}};
    // Flush before encoding so drawing still pending on the surface reaches the PNG.
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, AppendBytes, &e.png) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode picture " + name);
    entries_.push_back(std::move(e));
}

void ArchiveWriter::Write(const std::string& path) const {
    std::vector<unsigned char> b = {'K', 'V', 'D', 'X'};
    Put32(b, 1);
    Put32(b, static_cast<std::uint32_t>(entries_.size()));
    for (const Entry& e : entries_) {
        b.push_back(static_cast<unsigned char>(e.name.size()));
        b.insert(b.end(), e.name.begin(), e.name.end());
        // w, h and patterns go through Put16's masks, so only their low 16 bits reach the file.
        Put16(b, e.w);
        Put16(b, e.h);
        Put16(b, e.patterns);
        Put32(b, static_cast<std::uint32_t>(e.png.size()));
        b.insert(b.end(), e.png.begin(), e.png.end());
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    // Checked after the write, so one test catches both a failed open and a failed write.
    if (!f) throw std::runtime_error("cannot write " + path);
}
