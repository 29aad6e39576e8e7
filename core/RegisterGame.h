#pragma once
// Registers every game folder with the engine. The game executable and the test
// harness call this once on a fresh engine, before the first scene loads.
void RegisterGame();
