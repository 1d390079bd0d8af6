// The settings and load/save screens.
#pragma once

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
