// The wolf-and-sheep screen's decisions that tests look at.
#pragma once

#include <vector>

#include "table/result_box.h"

// The wolf-and-sheep screen's per-frame branch.
void DrawWolfScreen();

// The result boxes the screen draws this frame, in drawing order.
std::vector<WinnerBox> WolfWinnerBoxes();
