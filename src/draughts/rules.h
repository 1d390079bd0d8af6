// Draughts set-up and rules.
#pragma once

// The draughts set-up, run after the chess set-up when a draughts game starts.
void DraughtsSetUp();
