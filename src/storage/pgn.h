// A saved chess game as a standard PGN text, for other chess programs to read.
//
// The moves are replayed under the standard rules of chess and written in English short
// algebraic notation with the check and mate marks those rules give, each followed by the
// mover's clock as a "[%clk H:MM:SS]" comment (the time the player had used). The game's own
// rules allow one move that standard chess does not: castling out of, through or into check.
// The move text stops before such a move, with a comment saying so, and the result is then
// "*"; the game's own files keep every move.
#pragma once

#include <string>
#include <string_view>

#include "storage/records.h"

// The PGN of a game: the Seven Tag Roster (the title as Event, the players' names, `date` as
// "YYYY.MM.DD"), the moves of records 1..NextMoveIndex - 1 and the result when the game has
// ended (mate, or the draw of DrawFlag). Texts are written in UTF-8.
std::string GamePgn(const SavedGame& game, std::string_view title, std::string_view date);

// Today's date as PGN writes it, "YYYY.MM.DD".
std::string PgnDateToday();
