#pragma once
// The one place the game plugs into the engine: scenes, templates, types and the
// first scene to load. main() stays a thin shell around it.
#include "apps/game/GameOptions.h"

namespace engine {
class Engine;
}

// Registers everything the game needs on a freshly made engine and asks for the
// first scene. Returns the name of that scene.
const char* StartGame(engine::Engine& engine, const GameOptions& options);
