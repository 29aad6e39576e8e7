#pragma once
// The phrase title's lobby pieces: its play button (in place of the shared
// one), the level file parser the button asks about a level in progress, and
// the stars wallet.
namespace engine {
class GameObject;
}

namespace OMBLobby {

constexpr const char* kTitleFolder = "game/Ombrisa/";
// Bottom-centre height of the play button on the 1080 x 1920 lobby canvas.
constexpr float kPlayButtonY = 460;
// Under the play button, centre-anchored on the 1080 x 1920 lobby, both a
// little smaller than the play button: the event button with its heading,
// then the special category's button at the foot.
constexpr float kFootScale = 0.85f;
constexpr float kEventButtonY = -715;
constexpr float kPromoButtonY = -875;

// The button's face, label, cost badge and coin flight on `root`.
void BuildPlayButton(engine::GameObject& root);
void Register();

}  // namespace OMBLobby
