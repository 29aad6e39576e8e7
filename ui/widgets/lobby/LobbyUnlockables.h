#pragma once
// The lobby's level-gated buttons: their templates and the row the lobby
// places them in, plus the registration of the lobby element components.
namespace engine {
class GameObject;
}

namespace LobbyUnlockables {
constexpr const char* kFolder = "Prefabs/Lobby/";
void Register();
// The button row on the lobby canvas, the overlay and the tooltip placement.
void Build(engine::GameObject& canvas);
}  // namespace LobbyUnlockables
