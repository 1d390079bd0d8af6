// Windows-1250 text, the encoding of every text the game keeps.
//
// The game's state holds texts as single bytes in Windows-1250 (Central European). UTF-8
// appears only at the edges: drawing, typed input, the JSON dump. Literals written in the
// sources in UTF-8 become Windows-1250 at compile time with the suffix _w:
//     DrawText("šach"_w);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp1250 {

// Unicode code points of the bytes 0x80..0xFF; 0 marks the five bytes with no character.
inline constexpr std::array<char32_t, 128> kHigh = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The byte for a code point, or -1 when Windows-1250 has none.
constexpr int FromCodePoint(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

constexpr char32_t ToCodePoint(unsigned char b) {
    return b < 0x80 ? b : kHigh[b - 0x80];
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Malformed input yields -1: a stray
// or cut-off sequence, an overlong form (C0 9B is not Esc), a surrogate or a code point beyond
// U+10FFFF. A sequence broken by a byte that does not continue it ends before that byte.
constexpr long DecodeUtf8(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return -1;
    long cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return -1;
        auto d = static_cast<unsigned char>(s[i]);
        if ((d & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (d & 0x3F);
        ++i;
    }
    constexpr long kShortest[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return cp;
}

// UTF-8 to Windows-1250. Characters the code page cannot hold are dropped.
std::string FromUtf8(std::string_view utf8);
// Windows-1250 to UTF-8. The five unassigned bytes become U+FFFD.
std::string ToUtf8(std::string_view text);

template <std::size_t N> struct Literal {
    char bytes[N]{};
    std::size_t size = 0;
    consteval Literal(const char (&utf8)[N]) {
        std::string_view s(utf8, N - 1);
        std::size_t i = 0;
        while (i < s.size()) {
            long cp = DecodeUtf8(s, i);
            int b = cp < 0 ? -1 : FromCodePoint(static_cast<char32_t>(cp));
            if (b < 0) throw "character outside Windows-1250";
            bytes[size++] = static_cast<char>(b);
        }
    }
};

// The converted text of a literal's characters, one object per distinct literal.
template <char... Cs> struct Converted {
    static constexpr Literal<sizeof...(Cs) + 1> value{{Cs..., '\0'}};
};

} // namespace cp1250

// "Bílý hráč"_w is the Windows-1250 text as a std::string_view into static storage.
// The literal's characters arrive as a pack (an extension both GCC and clang take): clang 14
// crashes when it prints a literal whose operator takes a class-type template parameter, as it
// does in notes about `std::string s("…"_w);`.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#ifdef __clang__
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif
template <typename C, C... Cs> constexpr std::string_view operator""_w() {
    using Text = cp1250::Converted<static_cast<char>(Cs)...>;
    return std::string_view(Text::value.bytes, Text::value.size);
}
#pragma GCC diagnostic pop
