#pragma once
// The guess-the-answers title's game scene pieces: its question data and the
// level controller, made in that order so the controller's first round finds
// the questions loaded.
namespace CVNGameScene {

void Register();

}  // namespace CVNGameScene
