#pragma once
// The game as the fuzz targets drive it: one engine for the whole process over
// the packaged content, on the simulated clock, with the device stand-ins and
// the game registered. Temporary folders go when the process exits.
#include "fuzz/support/FuzzInput.h"

class Player;

namespace hbfuzz {

// Starts the engine and the game once; later calls do nothing.
void StartGame();
void Step(int frames = 1);

// Wipes the preference store and installs a new player of the running title,
// so no input sees what an earlier one left.
Player& FreshPlayer();

}  // namespace hbfuzz
