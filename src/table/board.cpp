#include "table/board.h"

void ClearMoveLog() {
    for (auto& r : MoveLog) r = MoveRecord{};
    NextMoveIndex = 1;
    WhiteSeconds = BlackSeconds = 0;
}
