#include <gtest/gtest.h>
#include <iconv.h>

#include "text/cp1250.h"

namespace {

TEST(Cp1250, EveryCzechLetterSurvivesTheRoundTrip) {
    const std::string czech = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
    std::string bytes = cp1250::FromUtf8(czech);
    EXPECT_EQ(bytes.size(), 30u);
    EXPECT_EQ(cp1250::ToUtf8(bytes), czech);
    EXPECT_EQ("ř"_w, std::string("\xF8"));
    EXPECT_EQ("Š"_w, std::string("\x8A"));
}

TEST(Cp1250, AgreesWithIconvOnEveryByte) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
    ASSERT_NE(cd, (iconv_t)-1);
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

// Only the shortest form of a character is a character: longer forms of Esc or Enter must not
// reach the game as keys, and nothing malformed swallows the letter that follows it.
TEST(Cp1250, MalformedAndOverlongSequencesAreDropped) {
    struct Case {
        const char* utf8;
        const char* expected;
    } cases[] = {
        {"x\xC0\x9Bz", "xz"},         // Esc in two bytes
        {"x\xC0\x8Dz", "xz"},         // Enter in two bytes
        {"\xC1\xBF", ""},             // the last overlong two-byte form
        {"\xE0\x80\x9B", ""},         // Esc in three bytes
        {"\xE0\x9F\xBF", ""},         // U+07FF in three bytes
        {"\xF0\x80\x80\x8D", ""},     // Enter in four bytes
        {"\xF0\x8F\xBF\xBF", ""},     // U+FFFF in four bytes
        {"\xED\xA0\x80", ""},         // a surrogate
        {"\xF4\x90\x80\x80", ""},     // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", ""}, // five-byte form
        {"\xFF\xFE", ""},             // never in UTF-8
        {"\x80z", "z"},               // a stray continuation byte
        {"\xC3z", "z"},               // a sequence cut by a letter keeps the letter
        {"\xC2\xA0", "\xA0"},         // the shortest forms still pass
        {"\xC5\xA1", "\x9A"},         // š
        {"\xE2\x82\xAC", "\x80"},     // €
    };
    for (const Case& c : cases) EXPECT_EQ(cp1250::FromUtf8(c.utf8), c.expected) << c.utf8;
}

} // namespace
