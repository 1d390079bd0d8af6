// Placeholder until the panels are built.
#include "table/panels.h"

void AppendChatLine(std::string_view, i32) {}
void ClearChatLog() {}
void DrawTitleLine() {}
void DrawChatPanel(int, int, int) {}
void DrawChatArrows() {}
void DrawChatCover() {}
void DrawTrayCover() {}
void DrawCapturedTray() {}
void ChatArrowsClick(int, int) {}
void TrayButtonsClick(int, int) {}
