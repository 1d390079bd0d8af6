// The screens of the game. Each screen is a trio: its per-frame branch (drawing and per-frame
// work, called by the frame loop after the screen's load step), its hover test (mouse move)
// and its click (mouse down).
#pragma once

#include "chess/edit_panel.h"
#include "net/screens.h"
#include "platform/keys.h"
#include "storage/screens.h"
#include "table/board.h"
#include "table/game_table.h"
#include "table/table_input.h"

// Menu screens.
void IntroFrame();
void MainMenuFrame();
void MainMenuHover(int x, int y);
void MainMenuClick();
void GameTypeFrame();
void GameTypeHover(int x, int y);
void GameTypeClick();
void GameChoiceFrame();
void GameChoiceHover(int x, int y);
void GameChoiceClick();
void PlayerNamesFrame();
void PlayerNamesHover(int x, int y);
void PlayerNamesClick(int x, int y);
void CreditsFrame();
void CreditsClick();
// The in-game menu of network games (the frame loop draws it over the game screen).
void EscMenuHover(int x, int y);
void EscMenuClick();
