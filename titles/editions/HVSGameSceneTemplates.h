#pragma once
// The religious edition's pieces, under "game/Halvesta/": in the game scene
// the edition's data parser and quiz controller in place of the main title's,
// the question screen and the category icons; in the lobby the main quiz's
// play button and the trivia save; and the edition's question screen,
// between-question and level-complete windows.
namespace HVSGameScene {

constexpr const char* kTitleFolder = "game/Halvesta/";

void Register();

}  // namespace HVSGameScene
