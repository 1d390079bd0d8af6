// Length-prefixed texts of fixed capacity: one length byte, then room for N characters.
//
// These are the names and titles the game keeps in its records and writes byte for byte into
// its files. Storing a longer text keeps its first N characters. The one-character text of
// code 0 is the empty marker ("no text"); the one-character text of code 1 asks the text-entry
// line for a password.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <int N> struct PStr {
    std::uint8_t len = 0;
    char ch[N] = {};

    PStr() = default;
    PStr(std::string_view s) { Assign(s); }
    void Assign(std::string_view s) {
        len = static_cast<std::uint8_t>(std::min<std::size_t>(s.size(), N));
        std::memcpy(ch, s.data(), len);
    }
    PStr& operator=(std::string_view s) {
        Assign(s);
        return *this;
    }
    std::string_view View() const { return std::string_view(ch, len); }
    std::string Str() const { return std::string(ch, len); }
    operator std::string_view() const { return View(); }
    bool IsEmptyMarker() const { return len == 1 && ch[0] == 0; }
    bool operator==(std::string_view s) const { return View() == s; }
};

// The one-character texts that mark "no text" and "a password".
inline constexpr std::string_view kEmptyMarker("\0", 1);
inline constexpr std::string_view kPasswordMarker("\1", 1);
