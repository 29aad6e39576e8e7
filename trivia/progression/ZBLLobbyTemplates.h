#pragma once
// The main trivia title's lobby pieces: its play button (in place of the
// shared one), the star multiplier picker above it, the progress button, the
// keep-playing reminder, the golden ticket entry and the trivia save they
// read, with their component types and windows.
#include <string>

namespace engine {
class GameObject;
}

namespace ZBLLobby {

// The title's resources folder, whose lobby pieces the lobby makes.
constexpr const char* kTitleFolder = "game/Zorbalee/";

// Bottom-centre heights of the pieces on the 1080 x 1920 lobby canvas.
constexpr float kPlayButtonY = 310;
constexpr float kPickerY = 500;

void Register();
// The title's play button in its full-screen holder, as the lobby makes it;
// the editions that share the quiz's road put it in their lobbies too.
void BuildTitlePlayButton(engine::GameObject& root);
// The live-event bars, the event button and the level-complete event display.
void RegisterEventButtons();

}  // namespace ZBLLobby
