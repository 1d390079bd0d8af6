// What a click on the chess table does beyond the choosing shared by the games: the promotion
// chooser, and the move list's arrows.
#include "chess/board_input.h"

#include "chess/notation.h"
#include "chess/rules.h"
#include "shell/state.h"
#include "table/outbox.h"
#include "ui/roles.h"
#include "ui/sound.h"

void PromotionChoiceClick(int x, int y) {
    if (PromotionPending <= 0) return;
    // In a network game only the two players choose; onlookers' clicks change nothing.
    if (PlayMode > 0 && IsOnlooker()) return;
    int choice = 0;
    for (int k = 0; k <= 3; ++k)
        if (x > 60 * k + 127 && 227 < y && y < 277) choice = k + 2;
    if (choice == 0) return;
    if (PlayMode > 0) {
        bool mine = IsHost() ? SideToMove == 0 : SideToMove == 1;
        if (!mine) return;
        Post({Tell::PromotionChoice, 0, 0, choice});
    }
    CompletePromotion(choice);
    if (Settings.SoundOn == 1) PlayEffect("klik");
}

void PromotionReceived(int piece) {
    CompletePromotion(piece);
}
