#pragma once
// The scene flow: the navigator, the scene dictator, the consent gate, the
// lobby, game and minigame scenes, the screen fader's template and the
// deep-link delegate. Registered after the manager loading (the fader is one
// of the managers).
void RegisterSceneFlow();
