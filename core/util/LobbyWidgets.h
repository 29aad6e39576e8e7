#pragma once
// The lobby's play button, with a countdown to the new day and a bar of the
// day gone by above it.
namespace engine {
class GameObject;
}

namespace LobbyWidgets {

// Places them on the lobby's canvas.
void Build(engine::GameObject& canvas);

}  // namespace LobbyWidgets
