#include <gtest/gtest.h>

#include "platform/platform.h"
#include "ui/text_entry.h"
#include "support/back_surface.h"
#include "support/headless_fixture.h"
#include "text/cp1250.h"

namespace {

class TextEntry : public HeadlessGame {
  protected:
    // One call of the line over 160..404 with `ch` as the key just pressed; returns the result.
    std::string Call(std::uint8_t ch, std::string_view initial = kEmptyMarker, int left = 160,
                     int right = 404) {
        if (ch) TypedChar = ch;
        std::string result;
        DrawTextEntry(left, right, 255, result, done, 1, initial, 22, "Arial", 0);
        return result;
    }
    std::string Type(std::string_view text, std::string_view initial = kEmptyMarker) {
        std::string last;
        for (char c : text) last = Call(static_cast<std::uint8_t>(c), initial);
        return last;
    }
    std::uint8_t done = 0;
};

TEST_F(TextEntry, EnterConfirmsTheTypedTextWithOneTrailingBlank) {
    Type("ab");
    EXPECT_EQ(Call(13), "ab ");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TypedChar, 0);
    EXPECT_EQ(TextEntryActive, 0);
    EXPECT_EQ(Call(0), ""); // the next call: nothing confirmed, the done flag back to 0
    EXPECT_EQ(done, 0);
    EXPECT_EQ(EntryLength, 1);
}

TEST_F(TextEntry, EnterOnAnEmptyLineDoesNothing) {
    EXPECT_EQ(Call(13), "");
    EXPECT_EQ(done, 0);
    EXPECT_EQ(TypedChar, 13); // not consumed
    EXPECT_EQ(TextEntryActive, 1);
}

TEST_F(TextEntry, BackspaceOnAnEmptyLineKeepsTheSlotBlank) {
    Call(8);
    EXPECT_EQ(EntryLength, 1);
    EXPECT_EQ(EntryBuffer[1], ' ');
    EXPECT_EQ(TypedChar, 0);
    Type("xy");
    Call(8);
    Call(0);
    EXPECT_EQ(EntryText, "x ");
}

TEST_F(TextEntry, PasswordIsShownAsStarsAndConfirmedInClear) {
    Type("abc", kPasswordMarker);
    Call(0, kPasswordMarker);
    EXPECT_EQ(EntryText, "*** ");
    EXPECT_EQ(Call(13, kPasswordMarker), "abc ");
}

TEST_F(TextEntry, CzechLettersAreKept) {
    Type("Jiří"_w);
    EXPECT_EQ(Call(13), std::string("Jiří "_w));
}

TEST_F(TextEntry, ACharacterThatDoesNotFitStaysInTypedChar) {
    std::uint8_t w = 'W';
    for (int i = 0; i < 20; ++i) Call(w, kEmptyMarker, 0, 60);
    int length = EntryLength;
    EXPECT_LT(length, 20);
    EXPECT_EQ(TypedChar, 'W');
    Call(0, kEmptyMarker, 0, 60);
    EXPECT_EQ(EntryLength, length); // tried again, still no room
}

// Whatever is typed, the line holds a first part of it: a narrow letter typed after a wide one
// that did not fit is not taken in its place.
TEST_F(TextEntry, TheLineIsAlwaysTheStartOfWhatWasTyped) {
    const struct {
        std::string_view typed;
        int right;
    } cases[] = {
        {"Zahrajeme si šachy?"_w, 160 + 90},
        {"Maximilián Černohorský-Vlček"_w, 160 + 244},
        {"WWWWWWWWiiiiiiii", 160 + 120},
        {"mmmmmmmmmmm.....", 160 + 100},
    };
    for (const auto& c : cases) {
        ResetState();
        for (char ch : c.typed) Call(static_cast<std::uint8_t>(ch), kEmptyMarker, 160, c.right);
        Call(0, kEmptyMarker, 160, c.right);
        const std::string line = EntryText.substr(0, EntryText.size() - 1);
        EXPECT_TRUE(std::string_view(c.typed).starts_with(line)) << line;
        EXPECT_LT(line.size(), c.typed.size()) << line; // every case is cut
        EXPECT_GT(line.size(), 2u) << line;
    }
}

TEST_F(TextEntry, AfterABackspaceAFittingCharacterIsTakenAgain) {
    for (int i = 0; i < 20; ++i) Call('W', kEmptyMarker, 0, 60);
    const int full = EntryLength;
    Call('i', kEmptyMarker, 0, 60);
    EXPECT_EQ(EntryLength, full); // the line is full
    Call(8, kEmptyMarker, 0, 60);
    Call('i', kEmptyMarker, 0, 60);
    EXPECT_EQ(EntryLength, full);
    EXPECT_EQ(EntryBuffer[full - 1], 'i');
}

TEST_F(TextEntry, FitToWidthCutsWithAnEllipsis) {
    plat::SetFont("Arial", 8, 0);
    const std::string longLine = "<Kvadrilon> " + std::string(80, 'x') + " konec";
    const std::string cut = FitToWidth(longLine, 200);
    EXPECT_LE(plat::TextWidth(cut), 200);
    EXPECT_TRUE(cut.ends_with("…"_w));
    EXPECT_TRUE(longLine.starts_with(cut.substr(0, cut.size() - 1)));
    EXPECT_GT(plat::TextWidth(cut), 180); // no more is cut than needed
    EXPECT_EQ(FitToWidth("krátký"_w, 200), std::string("krátký"_w));
}

TEST_F(TextEntry, InitialTextIsLoadedOnceAndTheCaretRestartsVisible) {
    Call(0, "ab ");
    EXPECT_EQ(EntryLength, 3);
    Call('c', "ab ");
    EXPECT_EQ(EntryBuffer[3], 'c');
    for (int i = 0; i < 40; ++i) Call(0, "ab ");
    EXPECT_EQ(CaretVisible, 0);
    Call('d', "ab ");
    EXPECT_EQ(CaretVisible, 1);
    EXPECT_EQ(Call(13, "ab "), "abcd ");
}

TEST_F(TextEntry, NoticeBoxFindsAFittingSize) {
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    EXPECT_NO_THROW(DrawMessageBox("zákaz  přihlížení !"_w));
}

// A notice lies on a veil: what is around it stays visible, dimmed, so that nothing of the
// screen under it reads as part of the notice.
TEST_F(TextEntry, ANoticeDimsTheScreenAroundIt) {
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0);
    const long before = Brightness(620, 280, 80, 30), corner = Brightness(0, 0, 40, 40);
    DrawMessageBox("hra byla zrušena !"_w);
    const long after = Brightness(620, 280, 80, 30);
    EXPECT_LT(after, before * 3 / 4); // beside the box: dimmed
    EXPECT_GT(after, 0);              // but not blotted out
    EXPECT_LT(Brightness(0, 0, 40, 40), corner);
}

} // namespace
