// Wolf-and-sheep set-up and rules.
#pragma once

// The wolf-and-sheep set-up, run after the chess set-up when a wolf-and-sheep game starts.
void WolfSheepSetUp();
