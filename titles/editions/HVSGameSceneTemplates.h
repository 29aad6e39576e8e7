#pragma once
// The religious edition's pieces of the game scene, under "game/Halvesta/":
// the edition's data parser and quiz controller in place of the main
// title's, the question screen and the category icons.
namespace HVSGameScene {

constexpr const char* kTitleFolder = "game/Halvesta/";

void Register();

}  // namespace HVSGameScene
