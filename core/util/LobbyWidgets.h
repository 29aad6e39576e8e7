#pragma once
// The lobby's play button, with a countdown to the new day and a bar of the
// day gone by above it, and the settings gear in the top-right corner.
namespace engine {
class GameObject;
}

namespace LobbyWidgets {

// Below the running title's resources folder: its own lobby pieces, each
// placing itself; "Widgets/PlayButton" there replaces the shared play button
// (and places itself too).
constexpr const char* kTitlePiecesFolder = "Prefabs/LobbyPieces/";

// Places them on the lobby's canvas.
void Build(engine::GameObject& canvas);

}  // namespace LobbyWidgets
