#include "draughts/rules.h"

// The draughts rules are not built yet: the game starts from the reset position.
void DraughtsSetUp() {}
