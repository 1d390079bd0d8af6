// The chess move list in Czech notation, and the players' clocks.
#include "chess/notation.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "chess/notation_layout.h"
#include "platform/platform.h"
#include "table/panels.h"

namespace {

constexpr i32 kWhiteText = 16777215; // 0xFFFFFF
constexpr i32 kBlackText = 0;

// Pads only single digits, so 100 and up take three digits. A negative number would read like
// "0-5", which FormatClock prevents by clamping first.
std::string TwoDigits(i32 n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// File 1 becomes 'a' (character 97), so (5, 4) reads "e4".
std::string Square(i32 file, i32 rank) {
    std::string s(1, static_cast<char>(96 + file));
    s += std::to_string(rank);
    return s;
}

} // namespace

char PieceLetter(int magnitude) {
    switch (magnitude) {
    case 2:
        return 'V';
    case 3:
        return 'J';
    case 4:
        return 'S';
    case 5:
        return 'D';
    case 6:
        return 'K';
    default:
        return ' ';
    }
}

// A negative count (only from a damaged record) reads as no time at all.
std::string FormatClock(i32 seconds) {
    const i32 s = std::max<i32>(seconds, 0);
    const i32 h = s / 3600;
    const i32 m = (s - 3600 * h) / 60;
    // For 3725 seconds: h = 1, m = (3725 - 3600) / 60 = 2 and 3725 % 60 = 5, giving "01:02:05".
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s % 60);
}

// Kinds 4 and 5 are the two castlings. Any other record gives the piece letter (blank for a pawn)
// and the from-square, then " - " for kinds 0 and 2 or " x " with the taken piece's letter for
// kind 1, then the to-square. Example: record 3, a knight from g1 to f3 of kind 0, reads "03. Jg1
// - f3".
std::string NotationRowText(int k) {
    if (k < 1 || k > kMoveLogSize) return "";
    const MoveRecord& r = MoveLog[k];
    std::string text = TwoDigits(k) + ". ";
    if (r.MoveKind == 4) {
        text += "0 - 0";
    } else if (r.MoveKind == 5) {
        text += "0 - 0 - 0";
    } else {
        text += PieceLetter(std::abs(r.MovedPiece));
        text += Square(r.FromFile, r.FromRank);
        if (r.MoveKind == 0 || r.MoveKind == 2) text += " - ";
        if (r.MoveKind == 1) {
            text += " x ";
            text += PieceLetter(std::abs(r.CapturedPiece));
        }
        text += Square(r.ToFile, r.ToRank);
    }
    if (r.CheckMark == 1) text += "+";
    if (r.CheckMark == 2) text += " M";
    return text;
}

std::vector<NotationRow> NotationRows(i32 scroll, i32 nextMoveIndex) {
    std::vector<NotationRow> rows;
    auto add = [&](int k, int y) {
        if (k < 1 || k > kMoveLogSize) return;
        const bool white = k % 2 != 0;
        rows.push_back({k, NotationRowText(k), FormatClock(MoveLog[k].MoverSeconds),
                        white ? 506 : 645, white ? 638 : 752, y, white ? kWhiteText : kBlackText});
    };
    int R = 0;
    if (scroll <= 19) {
        // Shows at most 18 records, two to a row, with rows 15 pixels apart. Records 1 and 2 sit
        // at y 92 and records 3 and 4 at y 107, because R moves down only after each black record.
        for (int n = 1; n <= 18 && n <= scroll - 1; ++n) {
            add(n, 92 + 15 * R);
            if (n % 2 == 0) R = n / 2;
        }
        return rows;
    }
    // Fills from the bottom row (y 212) upward with records scroll-1 back to scroll-18. The bottom
    // record always has the newest record's parity, because scrolling moves in steps of 2 from
    // NextMoveIndex. When the newest record is white it stands alone at the bottom, and each black
    // record joins the row above beside the white record before it. Example: with scroll 22,
    // record 21 is alone at y 212, and 20 and 19 share y 197. Record scroll-18 is left out, since
    // it would fall at y 77, above the top row.
    const bool newestWhite = (nextMoveIndex - 1) % 2 != 0;
    for (int n = 1; n <= 18; ++n) {
        const int k = scroll - n;
        if (k % 2 != 0) {
            add(k, 212 - 15 * R);
            continue;
        }
        if (newestWhite && k != scroll - 18) add(k, 197 - 15 * R);
        R = n / 2;
        if (!newestWhite) add(k, 212 - 15 * R);
    }
    return rows;
}

void NotationFollow() {
    // Any change of NextMoveIndex, forward or back, resets the scroll. Between changes, the
    // arrows' scroll is kept.
    if (NextMoveIndex != NotationSeenIndex) {
        NotationSeenIndex = NextMoveIndex;
        NotationScroll = NextMoveIndex;
    }
}

std::vector<PlacedPicture> NotationArrowPictures() {
    std::vector<PlacedPicture> arrows;
    // Arrows appear only once there are more records than the 18 the list can show. The up arrow
    // shows while older records are hidden, and the down arrow while newer ones are.
    if (NextMoveIndex <= 19) return arrows;
    if (NotationScroll > 19)
        arrows.push_back({NotationUpHover ? "SipkaUpfalse" : "SipkaUpTrue", 755, 95});
    if (NotationScroll < NextMoveIndex)
        arrows.push_back({NotationDownHover ? "SipkaDownFalse" : "SipkaDownTrue", 755, 202});
    return arrows;
}

void DrawMoveList() {
    NotationFollow();
    for (const NotationRow& row : NotationRows(NotationScroll, NextMoveIndex)) {
        plat::SetFont(kNotationFace, kNotationSize, row.colour);
        plat::TextOut(row.textX, row.y, row.text);
        plat::TextOut(row.timeRight - plat::TextWidth(row.time), row.y, row.time);
    }
    for (const PlacedPicture& p : NotationArrowPictures())
        plat::Draw(plat::List::ImageList, p.name, p.x, p.y);
    DrawCapturedTray();
}

void NotationHover(int x, int y) {
    NotationUpHover = NotationDownHover = 0;
    if (NextMoveIndex <= 19) return;
    const bool column = 756 <= x && x <= 771;
    if (NotationScroll > 19 && column && 96 <= y && y <= 113) NotationUpHover = 1;
    if (NotationScroll < NextMoveIndex && column && 203 <= y && y <= 219) NotationDownHover = 1;
}

void NotationClick() {
    // Moving two records, one full move, at a time keeps the scroll's parity with NextMoveIndex,
    // which NotationRows relies on.
    if (NotationUpHover == 1 && NotationScroll > 19) NotationScroll -= 2;
    if (NotationDownHover == 1 && NotationScroll < NextMoveIndex) NotationScroll += 2;
}

void DrawClocks() {
    if (Settings.ShowClocks != 1) return;
    plat::SetFont("Garamond kurzíva", 17, kWhiteText);
    plat::TextOut(515, 55, FormatClock(WhiteSeconds));
    plat::SetFont("Garamond kurzíva", 17, kBlackText);
    plat::TextOut(695, 55, FormatClock(BlackSeconds));
}

// Each side's clock counts the wall-clock seconds that pass while its half-move is due. The
// step stands still while the game is paused or the edit panel is open.
void ChessClockStep() {
    if (PauseState == 2 || EditMode != 0) return;
    // The clock is compared as text, so a tick happens whenever the text changes. An odd
    // NextMoveIndex means it is white's turn.
    std::string now = plat::TimeText();
    if (now == LastClockText) return;
    LastClockText = std::move(now);
    if (NextMoveIndex % 2 != 0) {
        ++WhiteSeconds;
    } else {
        ++BlackSeconds;
    }
}
