// Wolf and sheep as a row of the table of games.
#pragma once

#include "table/game_table.h"

extern const GameRow kWolfSheepGame;
