#include "framework/economy/GameEcon.h"

GameEcon::GameEcon() = default;
GameEcon::~GameEcon() = default;

// The knob sections the economy reads come with its own issue.
void GameEcon::ReadFromKnobs() {}
