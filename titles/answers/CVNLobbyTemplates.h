#pragma once
// The guess-the-answers title's lobby pieces: its play button (in place of
// the shared one) and the question data it waits for.
namespace CVNLobby {

// The title's resources folder, whose lobby pieces the lobby makes.
constexpr const char* kTitleFolder = "game/Corvane/";
// Bottom-centre height of the play button on the 1080 x 1920 lobby canvas.
constexpr float kPlayButtonY = 460;

void Register();

}  // namespace CVNLobby
