/*
 * Converts whole texts between UTF-8 and Windows-1250, one character at a time, using the header's
 * decoder and table.
 */
#include "text/cp1250.h"

namespace cp1250 {

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // DecodeUtf8 always advances i, so the loop ends. A malformed sequence or a character
        // outside the code page adds nothing.
        long cp = DecodeUtf8(utf8, i);
        int b = cp < 0 ? -1 : FromCodePoint(static_cast<char32_t>(cp));
        if (b >= 0) out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char b : text) {
        char32_t cp = ToCodePoint(b);
        if (b >= 0x80 && cp == 0) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace cp1250
