// The elements around the board that the game screens share: the title line, the chat panel
// with its move announcements and arrows, the covers, and the captured-piece tray.
#pragma once

#include <string_view>

#include "shell/state.h"

// Appends a line to the chat log (colour 0xBBGGRR, 0 = the default chat colour) and shows it.
void AppendChatLine(std::string_view text, i32 colour);
// Empties the whole chat log.
void ClearChatLog();

void DrawTitleLine();
void DrawChatPanel(int fontSize, int left, int top);
// The network chat's typing line, which the chat panel runs first in its frame during network
// play (installed by the network code when the program loads).
void SetNetChatLine(void (*run)(bool lobby));
void DrawChatArrows();
void DrawChatCover();
void DrawTrayCover();
void DrawCapturedTray();

// The Figury item that draws a piece set: the set itself, or set 0 when Figury holds no such set
// (a settings file may name one). The setting stays as it is.
int PieceSetItem(i32 set);

// Clicks on the chat arrows (chess and draughts screens) and the tray buttons (any screen).
void ChatArrowsClick(int x, int y);
void TrayButtonsClick(int x, int y);
