// Writes picture archives (".dxg"); the layout is described beside the reader in
// src/platform/image_list.cpp.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

class ArchiveWriter {
  public:
    // Adds a picture drawn on `surface`, an ARGB32 surface holding `patterns` equal patterns of
    // pattern_w x pattern_h stacked from top to bottom. The surface stays the caller's.
    void Add(const std::string& name, cairo_surface_t* surface, int pattern_w, int pattern_h,
             int patterns = 1);
    // Writes the archive; throws std::runtime_error on failure.
    void Write(const std::string& path) const;

  private:
    struct Entry {
        std::string name;
        int w, h, patterns;
        std::vector<unsigned char> png;
    };
    std::vector<Entry> entries_;
};
