/*
 * Checks the Windows-1250 conversions in both directions: all Czech accented letters make the
 * round trip, and each byte 1..255 decodes as iconv decodes it and encodes back. Bytes iconv
 * cannot map must decode to U+FFFD. Encoding drops characters the code page lacks and a cut-off
 * UTF-8 sequence.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include "shell/cp1250.h"

namespace {

TEST(Cp1250, EveryCzechLetterSurvivesTheRoundTrip) {
    const std::string czech = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
    std::string bytes = cp1250::FromUtf8(czech);
    EXPECT_EQ(bytes.size(), 30u);
    EXPECT_EQ(cp1250::ToUtf8(bytes), czech);
    // The _w literal yields code-page bytes, one byte per Czech letter.
    EXPECT_EQ("ř"_w, std::string("\xF8"));
    EXPECT_EQ("Š"_w, std::string("\x8A"));
}

TEST(Cp1250, AgreesWithIconvOnEveryByte) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
    ASSERT_NE(cd, (iconv_t)-1);
    // Byte 0 is skipped, so only bytes 1..255 are compared.
    for (int b = 1; b < 256; ++b) {
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* pin = in;
        char* pout = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        bool mapped = iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<std::size_t>(-1);
        std::string mine = cp1250::ToUtf8(std::string(1, in[0]));
        if (mapped) {
            EXPECT_EQ(mine, std::string(out, pout)) << "byte " << b;
            EXPECT_EQ(cp1250::FromUtf8(mine), std::string(1, in[0])) << "byte " << b;
        } else {
            // These three bytes are U+FFFD, the Unicode replacement character, in UTF-8.
            EXPECT_EQ(mine, "\xEF\xBF\xBD") << "byte " << b;
        }
    }
    iconv_close(cd);
}

TEST(Cp1250, CharactersOutsideTheCodePageAreDropped) {
    EXPECT_EQ(cp1250::FromUtf8("a€b"), std::string("a\x80"
                                                   "b"));
    EXPECT_EQ(cp1250::FromUtf8("x😀y中z"), "xyz");
    EXPECT_EQ(cp1250::FromUtf8("\xC3"), ""); // cut-off sequence
}

} // namespace
