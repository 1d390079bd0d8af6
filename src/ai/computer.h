// The computer opponent at the table: on every frame of a game against the computer it asks the
// worker for a move when its side is to act, and plays the answer through the same clicks a
// person makes (the chosen piece is framed for a moment first), never sooner than 0.4 s after
// the player's move. It holds still while the game is paused, and drops its thinking when the
// game is left, ended or changed under it (the chess replay panel).
#pragma once

#include <cstdint>
#include <string>

// The computer's work of one frame; called by the frame loop after the game screen's branch.
void ComputerFrameStep();
// Drawn over a game screen: a notice while the computer's side has no move and the rules
// declare nothing (the wolves blocked).
void ComputerOverlay();
// The side to act now belongs to the computer.
bool ComputerToAct();
// Ends the computer's worker and its chess engine (at the program's end).
void EndComputer();

// The choice of side and strength on the names screen, kept in "pocitac.sdo" (4 bytes: the
// player moves first 0/1, the strength 1..3, two bytes 0). A missing or damaged file gives the
// defaults (the player moves first, strength 2).
void ReadComputerChoice();
void WriteComputerChoice();
// The computer's side in game `game` for the names screen's choice, as a SideToMove value.
std::uint8_t ComputerSideFor(int game, bool playerMovesFirst);
// Sets WhiteName and BlackName for a game against the computer: the player's name on the
// player's side, "Počítač" on the computer's. In wolf and sheep the first name is the sheep's.
void ApplyComputerNames(int game);
// Whether a name field (1 the first, 2 the second) is the computer's in game `game`.
bool ComputerNameField(int game, int field);
// The computer's name, in the game's text encoding.
const std::string& ComputerName();
// A seed for the computer's choices: $KVADRILON_SEED when set, else from the clock.
void SetComputerSeed(std::uint64_t seed);
