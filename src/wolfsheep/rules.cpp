#include "wolfsheep/rules.h"

// The wolf-and-sheep rules are not built yet: the game starts from the reset position.
void WolfSheepSetUp() {}
