#pragma once
// The scene flow: the navigator, the scene dictator, the consent gate, the
// lobby, game and minigame scenes, the screen fader's template and the
// deep-link delegate. Registered after the manager loading (the fader is one
// of the managers).
void RegisterSceneFlow();

// Below the running title's resources folder: the title's own pieces of the
// game scene, made in name order after the shared ones.
constexpr const char* kGameScenePiecesFolder = "Prefabs/GamePieces/";
