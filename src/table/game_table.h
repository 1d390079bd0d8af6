// The table of games: one row per game, defined in the game's own folder (chess/game_row.cpp,
// draughts/game_row.cpp, wolfsheep/game_row.cpp) and listed once in games/games.cpp. Code
// outside a game's folder asks this table for the game on screen or by number, and never
// branches on a game's number or screen key itself.
#pragma once

#include "shell/state.h"

struct GameRow {
    int number;            // 1.. as saved files, the wire and the lobby name the game
    const char* screenKey; // the game screen's key

    // The start of a new game: `reset` puts the game's own state back to its start (run for
    // every game at the start of any game), `setUp` lays out its pieces and gives the first move.
    void (*reset)();
    void (*setUp)();
    // The screen's per-frame branch, and whether the table's load step ends the screen's load
    // (otherwise the screen's first frame does).
    void (*frame)();
    bool loadEndsOnLoadStep;

    // Clicks on the game table beyond the choosing shared by every game (null: none).
    void (*beforeBoardClick)(int x, int y); // before the board: the promotion chooser
    void (*rightClick)();                   // the right button on the board
    void (*chainChoice)();                  // who may choose while a capture chain is pending
    void (*afterBoardClick)();              // a network player's step after choosing
    void (*afterTableClick)();              // after the panels: the move list's arrows

    // What the other computer's messages ask of the game (null: the game has no such thing).
    void (*promotionReceived)(int piece);        // "7": the promoted pawn's new piece
    void (*removalReceived)(int file, int rank); // "8": a piece taken off

    bool (*cellValue)(i32 v);      // a board cell value the game has (0 is empty)
    i32 SettingsRecord::*pieceSet; // the setting naming its piece set, null: pictures of its own
    bool chatPanel;                // the chat panel with its arrows beside the board
    bool tray;                     // the captured-piece tray can be opened
    bool editPanel;                // the replay and edit panel (Ctrl+E, in-game menu item 4)
    bool ownClocks;                // the screen runs its clocks itself (no wall-clock step)
    bool frameRateAlignment;       // a network game aligns the frame rates
    bool writesPgn;                // a saved game is also written as a PGN
    const char* firstPlayerPlate;  // the names screen's plates of the two players
    const char* secondPlayerPlate;
    int loadSaveMarkX; // the column of the load/save list's mark of the game
    // A game without a piece set: the settings screen's line for it and its two pictures.
    const char* ownPiecesTitle = nullptr;
    const char* ownPiecePictures[2] = {nullptr, nullptr};
    // Against the computer: the side that moves first (1 the positive side, 0 the negative),
    // whether the first name (WhiteName) is the positive side's, and the names screen's pictures
    // of the player's two sides, the first mover's first.
    int firstMover = 1;
    bool firstNamePositive = true;
    const char* computerSidePictures[2] = {"PcBile", "PcCerne"};
    // The game has come to its end on the board (mate or a draw, a side without pieces, the
    // sheep trapped or through): nothing more is played.
    bool (*ended)() = nullptr;
    // The side whose piece acts now, 1 the positive side, 0 the negative, where that is not
    // simply the side to move (a pawn's promotion waiting, a capture chain going on); null: the
    // side to move.
    int (*sideToAct)() = nullptr;
    // Against the computer: what is said when the computer's side has no move and the game
    // still stands (UTF-8; a chat line and the words of the box over the board); null where
    // that cannot be.
    const char* computerStuckLine = nullptr;
    const char* computerStuckBox = nullptr;
};

// How many games there are; they are numbered 1..kGameCount.
inline constexpr int kGameCount = 3;

// The row of game `number`, or null for a number that names no game.
const GameRow* GameByNumber(int number);
// The row of the game whose screen is up, or null on every other screen.
const GameRow* GameOnScreenRow();

// The game screen is up.
bool OnGameScreen();
// The screen key of game `number` ("" for a number that names no game).
const char* GameScreenKey(int number);
// The number of the game on screen, or 0 on other screens.
int GameOnScreen();

// Whether a cell value is one that game `number` has; false for a number that names no game.
bool CellOfGame(i32 v, int number);
// Whether every cell of the board holds a value of game `number`.
bool BoardOfGame(int number);
