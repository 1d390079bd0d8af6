// A headless program in a fresh game folder with its pictures loaded, driven the way a person
// drives it: pointer moves, clicks, keys and frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/form.h"
#include "shell/state.h"
#include "storage/records.h"
#include "storage/saved_games.h"
#include "support/headless_fixture.h"

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Hand-built little-endian bytes.
struct ByteImage {
    Bytes b;
    explicit ByteImage(std::size_t size) : b(size, 0) {}
    void U8(std::size_t at, int v) { b.at(at) = static_cast<std::uint8_t>(v); }
    void I32(std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.at(at + i) = static_cast<std::uint8_t>(std::uint32_t(v) >> (8 * i));
    }
    // A length byte and the characters (Windows-1250).
    void Text(std::size_t at, std::string_view s) {
        b.at(at) = static_cast<std::uint8_t>(s.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            b.at(at + 1 + i) = static_cast<std::uint8_t>(s[i]);
    }
};

class StorageGame : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        OpenForm();
    }

    static void Click(int x, int y) {
        DXDrawMouseMove(x, y);
        DXDrawMouseDown(MouseButton::Left, x, y);
        DXDrawMouseUp(x, y);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) DXTimerTimer();
    }
    static void Key(std::uint8_t ch) { DXDrawKeyPress(ch); }

    // Opens the load/save screen as the main menu's button does.
    static void OpenLoadSave() {
        CurrentScreen = "LoadSave";
        ScreenLoadPending = 1;
        Frames(1);
    }
    // A click on the row of slot k (1-based) of the saved-games list.
    static void ClickRow(int k) { Click(450, 178 + 17 * (k - 1)); }
    static void ClickLoad() { Click(260, 190); }
    static void ClickSave() { Click(260, 244); }
    static void ClickDelete() { Click(260, 490); }

    // Saves the game on hold into the first free slot with the proposed title.
    static void SaveWithProposedTitle() {
        ClickSave();
        Frames(1);
        Key(13);
        Frames(1);
    }

    static std::string SlotFile(int k, const char* ext) { return SlotFilePath(k, ext); }
};
