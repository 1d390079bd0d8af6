/*
 * Runs a one-line text entry on each frame and draws it, working on shared state: the buffer and
 * its length, the typed key, the caret counters, and the reset and full flags. It also draws the
 * dialog veil and the message box, and cuts texts to a width. The buffer is 1-based and
 * EntryLength is the next character's slot, so an empty line has length 1. Enter hands the line to
 * `result` and sets `done`. It also sets the reset flag, so the next call refills the buffer from
 * `initial`.
 */
#include "ui/text_entry.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "shell/state.h"
#include "text/cp1250.h"
#include "ui/roles.h"

namespace {

// The first n characters of the buffer (1-based positions 1..n).
std::string BufferPrefix(int n) {
    return std::string(EntryBuffer + 1, EntryBuffer + 1 + n);
}

void ClearBuffer() {
    std::memset(EntryBuffer, ' ', sizeof EntryBuffer);
}

} // namespace

void DrawTextEntry(int left, int right, int y, std::string& result, std::uint8_t& done, int mode,
                   std::string_view initial, int fontSize, std::string_view fontName,
                   std::int32_t colour) {
    // Onlookers may type only when the host allows it.
    if (NetworkGameActive == 1 && SpectatorChat == 0 && IsOnlooker()) {
        // The key is cleared so that no later frame takes it.
        TypedChar = 0;
        return;
    }
    done = 0;
    if (mode == 1) TextEntryActive = 1;
    bool masked = false;
    if (initial == kPasswordMarker) {
        masked = true;
        initial = " ";
    }
    if (EntryResetPending == 1 && initial != kEmptyMarker) {
        ClearBuffer();
        std::size_t n = std::min<std::size_t>(initial.size(), 200);
        std::memcpy(EntryBuffer + 1, initial.data(), n);
        // An empty initial text is an empty line: position 1 is the next character's slot.
        EntryLength = static_cast<u8>(std::max<std::size_t>(n, 1));
        EntryResetPending = 0;
        EntryFull = 0;
    }
    plat::SetFont(fontName, fontSize, colour);
    // This is taken before the key is handled, so a character typed now appears on the next frame.
    EntryText = BufferPrefix(EntryLength);

    if (TypedChar == 8) {
        if (EntryLength > 1) --EntryLength;
        EntryBuffer[EntryLength] = ' ';
        EntryFull = 0;
        CaretBlinkCounter = 0;
        TypedChar = 0;
    } else if (TypedChar == 13) {
        if (EntryLength > 1) {
            result = BufferPrefix(EntryLength);
            ClearBuffer();
            EntryLength = 1;
            done = 1;
            TextEntryActive = 0;
            CaretVisible = 0;
            EntryResetPending = 1;
            EntryFull = 0;
            TypedChar = 0;
        }
    } else if (TypedChar >= 32 && EntryFull == 0) {
        // Each character is measured where it would stand: once one does not fit, the line is
        // full, so a narrower character typed after it is not taken in its place.
        std::string ch(1, static_cast<char>(TypedChar));
        // This is the room left after the text, the caret and the new character. The chat line
        // also counts the own name and "> " drawn before it. For example, with 200 pixels of
        // width, text 150, "_" 8 and character 7, 35 pixels are free and the character is taken.
        int free = mode == 1
                       ? (right - left) - plat::TextWidth(EntryText) - plat::TextWidth("_") -
                             plat::TextWidth(ch)
                       : (right - left) - plat::TextWidth(EntryText + OwnPlayerName.Str() + "> ") -
                             plat::TextWidth("_") - plat::TextWidth(ch);
        if (free > 0 && EntryLength < 200) {
            EntryBuffer[EntryLength] = static_cast<char>(TypedChar);
            ++EntryLength;
            CaretBlinkCounter = 0;
            TypedChar = 0;
        } else {
            EntryFull = 1;
        }
    }

    // Every character but the last is shown as a star.
    if (masked)
        for (std::size_t i = 0; i + 1 < EntryText.size(); ++i) EntryText[i] = '*';
    int width = plat::TextWidth(EntryText);
    int x = mode == 1 ? left + (right - left + 5 - width) / 2 : left;
    plat::TextOut(x, y, EntryText);
    if (CaretVisible == 1)
        plat::TextOut(mode == 1 ? x + width - plat::TextWidth("_") / 2 : left + width, y, "_");

    // The counter runs 0..59 with the caret shown for the first 30 frames, then one frame at 60
    // resets it, giving a 61-frame blink.
    if (CaretBlinkCounter < 60) {
        CaretVisible = CaretBlinkCounter < 30 ? 1 : 0;
        ++CaretBlinkCounter;
    } else {
        CaretBlinkCounter = 0;
    }
}

void DrawDialogVeil() {
    plat::Draw(plat::List::StaleObrazky, "Zaclona", 0, 0);
}

void DrawMessageBox(std::string_view text) {
    DrawDialogVeil();
    plat::Draw(plat::List::StaleObrazky, "PozadiHlasek", 250, 250);
    plat::Draw(plat::List::StaleObrazky, "OkFalse", 380, 325);
    if (HoverItem == 10) plat::Draw(plat::List::StaleObrazky, "OkTrue", 380, 325);
    int size = 30;
    plat::SetFont("Garamond kurzíva", size, 0);
    while (size > 1 && plat::TextWidth(text) > 249) plat::SetFont("Garamond kurzíva", --size, 0);
    plat::TextOut(400 - plat::TextWidth(text) / 2, 290 - plat::TextHeight(text) / 2, text);
}

std::string FitToWidth(std::string_view text, int width) {
    if (plat::TextWidth(text) <= width) return std::string(text);
    const std::string ellipsis("…"_w);
    auto cut = [&](std::size_t n) {
        std::string_view head = text.substr(0, n);
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        return std::string(head) + ellipsis;
    };
    // The longest head that fits with the ellipsis (widths grow with the length).
    std::size_t lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding up lets lo = mid move lo forward, so the search ends. cut(0) is the ellipsis
        // alone, even when the ellipsis is wider than `width`.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (plat::TextWidth(cut(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return cut(lo);
}
