#pragma once
// The phrase title's game scene: its pieces (the level file parser, the
// multiplier chest, the screen and the level controller, made in name order),
// the screen's template on the 1080 x 1920 canvas with its tile, word-row,
// hint-effect and remove-button templates, and the screen's two windows.
namespace OMBGameScene {

constexpr const char* kTitleFolder = "game/Ombrisa/";

void Register();

}  // namespace OMBGameScene
