// The list of games: the one place that names every game.
#include "chess/game_row.h"
#include "draughts/game_row.h"
#include "games/game_position.h"
#include "games/new_game.h"
#include "table/board.h"
#include "table/game_table.h"
#include "wolfsheep/game_row.h"

namespace {

const GameRow* const kGames[kGameCount] = {&kChessGame, &kDraughtsGame, &kWolfSheepGame};

// Each game's live position, in the order of the rows.
GamePosition (*const kLivePositions[kGameCount])() = {
    [] { return GamePosition{chess::LivePosition()}; },
    [] { return GamePosition{draughts::LivePosition()}; },
    [] { return GamePosition{wolfsheep::LivePosition()}; },
};

} // namespace

const GameRow* GameByNumber(int number) {
    return number >= 1 && number <= kGameCount ? kGames[number - 1] : nullptr;
}

void StartNewGame(int number) {
    const GameRow* game = GameByNumber(number);
    if (!game) game = kGames[0];
    ResetGameTable();
    for (const GameRow* g : kGames) g->reset();
    // A game against the computer is one by the menus' choice, made after this start.
    VersusComputer = 0;
    ComputerPhase = 0;
    ComputerFrames = 0;
    game->setUp();
}

std::optional<GamePosition> LiveGamePosition() {
    const GameRow* game = GameOnScreenRow();
    for (int i = 0; i < kGameCount; ++i)
        if (kGames[i] == game) return kLivePositions[i]();
    return std::nullopt;
}
