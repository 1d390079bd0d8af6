// What the panels around the board show, worked out without drawing: the tray's pieces, the
// visible chat rows, the arrows and covers, and the text of a move announcement. The drawing
// routines of panels.h put these on the screen; tests read them directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/state.h"

// A named picture at a screen position (top-left corner).
struct PlacedPicture {
    std::string_view name;
    int x = 0, y = 0;
    bool operator==(const PlacedPicture&) const = default;
};

// A pattern of the piece set at a screen position.
struct PlacedPiece {
    int pattern = 0;
    int x = 0, y = 0;
    bool operator==(const PlacedPiece&) const = default;
};

// One visible chat row: the log line number, where it is written and in which colour.
struct ChatRow {
    int line = 0;
    int x = 0, y = 0;
    i32 colour = 0;
    bool operator==(const ChatRow&) const = default;
};

inline constexpr i32 kChatTextColour = 8420480; // 0x807C80
inline constexpr i32 kTitleColour = 0xC0C0C0;
// The left edges of the chat arrows: on the game screens and in the network lobby.
inline constexpr int kGameChatArrowX = 454;
inline constexpr int kLobbyChatArrowX = 388;
// The relative luminance of a colour 0xBBGGRR (0 black .. 1 white).
double Luminance(i32 bgr);
// The least distance of two chat rows, in pixels.
inline constexpr int kMinChatPitch = 12;
// When the chat log fills its last slot, this many of its oldest lines are dropped.
inline constexpr int kChatDropLines = 1000;

// The captured pieces of the logged half-moves: white losses from (510, 241), black losses from
// (510, 409), five to a row.
std::vector<PlacedPiece> CapturedTrayLayout();

// The chat rows on the panel for a row pitch; `lobby` writes every line in black.
std::vector<ChatRow> ChatPanelRows(int left, int top, int pitch, bool lobby);
// The chat arrows that are shown now.
std::vector<PlacedPicture> ChatArrowPictures();
// The chat panel is covered: chat is off, or this computer is an onlooker who may not chat.
bool ChatCovered();

// The two names joined by " vs. ", cut as the title line cuts them.
std::string TitleLineText();
// The largest font size of 16 or below at which the title text is narrower than 275 pixels
// (measured with the platform's fonts; 1 when none is).
int TitleFontSize(std::string_view text);

// The announcement line of logged half-move `index` (odd: white's), or "" for a plain move.
std::string MoveAnnouncementText(const MoveRecord& record, int index);
// Writes the announcement of the last logged half-move into the chat log when one is due and
// has not been written yet. Returns whether a line was written.
bool WriteMoveAnnouncement();

// Drops the oldest `count` lines of the chat log, moving the rest up.
void DropOldestChatLines(int count);
