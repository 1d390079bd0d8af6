// The screens of the game. Each screen is a trio: its per-frame branch (drawing and per-frame
// work, called by the frame loop after the screen's load step), its hover test (mouse move)
// and its click (mouse down).
#pragma once

#include "platform/keys.h"
#include "table/game_table.h"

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
// This computer leaves a network game (Esc, giving up, the other side gives up or is gone): the
// game's in-game menu, edit panel and pause end with it, so no screen after it inherits them.
void EndGameOverlays();

// Network screens.
void NetSessionListFrame(); // "SitovaHra"
void NetSessionListHover(int x, int y);
void NetSessionListClick();
void NetGameListStep(); // the list of network games, drawn whenever network play is chosen
void NetNamesFrame();   // "SitoveJmeno"
void NetNamesHover(int x, int y);
void NetNamesClick();
void NetLobbyFrame(); // "SitoveNastaveni"
void NetLobbyHover(int x, int y);
void NetLobbyClick();

// Settings and saved games.
void SettingsFrame(); // "Nastaveni"
void SettingsHover(int x, int y);
void SettingsClick(int x, int y);
// Back and Esc: writes the settings file (a failure is reported) and leaves the screen.
void LeaveSettingsScreen();
void LoadSaveFrame(); // "LoadSave"
void LoadSaveHover(int x, int y);
void LoadSaveClick();
void PrepareSavedGames(); // the load step of "LoadSave": folder and list of saved games
// Back and Esc: leaves the load/save screen; a title being typed is dropped.
void LeaveLoadSaveScreen();

// The clicks on the game table (the game screens' frames are their rows' in the game table).
void GameTableClick(MouseButton button, int x, int y);

void EditPanelHover(int x, int y);
void EditPanelClick(int button);
