#pragma once
// The lobby's play button, with a countdown to the new day and a bar of the
// day gone by above it, the settings gear in the top-right corner and the
// daily bonus button at the left edge.
#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class CoinCurrencyCollectAnimationInstantiator;

namespace LobbyWidgets {

// Below the running title's resources folder: its own lobby pieces, each
// placing itself; "Widgets/PlayButton" there replaces the shared play button
// (and places itself too).
constexpr const char* kTitlePiecesFolder = "Prefabs/LobbyPieces/";

// The daily bonus button's template, registered by the engagement rewards.
constexpr const char* kDailyBonusButtonTemplate = "Prefabs/Lobby/HBDailyBonusButton";

// Places them on the lobby's canvas.
void Build(engine::GameObject& canvas);

// A title's own play button: a tinted pill of `size`, `fromBottom` above the
// canvas's bottom edge, with the idle sparkle as its first effect (the coin
// animation stops the first effect it finds).
engine::Image& PlayButtonFace(engine::GameObject& root, engine::Color colour, engine::Vector2 size, float fromBottom);
// The coins of a paid entry, flying from `source` (in the button's space) to
// where the button's component sends them.
CoinCurrencyCollectAnimationInstantiator& PlayButtonCoinFlight(engine::GameObject& root, engine::Vector2 source);

}  // namespace LobbyWidgets
