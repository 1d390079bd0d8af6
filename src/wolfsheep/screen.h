// The wolf-and-sheep screen's decisions that tests look at.
#pragma once

#include <vector>

#include "table/result_box.h"

// The result boxes the screen draws this frame, in drawing order.
std::vector<WinnerBox> WolfWinnerBoxes();
