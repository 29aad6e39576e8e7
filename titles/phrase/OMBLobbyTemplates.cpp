/*
 * Builds the lobby's play button in code and registers the builders of the lobby pieces under
 * their template paths. Register sets up the button and stars components first, then ties each
 * path to a function that fills the root object it is given. BuildPlayButton lays out face,
 * caption and fee, then hands the pieces to an OMBPlayButton on the same root.
 */
#include "titles/phrase/OMBLobbyTemplates.h"

#include <string>

#include "core/util/ButtonPlayGame.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBPlayButton.h"
#include "titles/phrase/OMBStarsManager.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

namespace OMBLobby {
namespace {

using WidgetStyle::Hex;
using WidgetStyle::Place;

const engine::Vector2 kCentre{0.5f, 0.5f};

constexpr float kWidth = 640;
constexpr float kHeight = 220;
constexpr uint32_t kFace = 0xE98A3C;
constexpr uint32_t kFaceDark = 0xA85A1C;

// Centred on the parent, so `at` is the offset from the parent's middle: the caption at y 34 sits
// above the fee at y -58.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(name, &parent);
    Place(go, kCentre, kCentre, kCentre, at, size);
    return go;
}

std::string TitlePath(const std::string& path) { return std::string(kTitleFolder) + path; }
// Nests two folders: the title folder, then the pieces folder, then the name.
std::string PiecePath(const char* name) { return TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + name); }

}  // namespace

void BuildPlayButton(engine::GameObject& root) {
    LobbyWidgets::PlayButtonFace(root, Hex(kFace), {kWidth, kHeight}, kPlayButtonY);

    engine::GameObject& caption = Box(root, "Label", {0, 34}, {580, 100});
    engine::Text& label = WidgetStyle::Label(caption, "Text", "PLAY", 80);

    // The fee under the label; the coins fly into its coin.
    engine::GameObject& cost = Box(root, "CostGroup", {0, -58}, {230, 78});
    // The pill and the coin take no raycasts, so they do not catch taps meant for the button.
    WidgetStyle::PillImage(cost, Hex(kFaceDark), 78).SetRaycastTarget(false);
    engine::GameObject& coin = Box(cost, "CoinIcon", {-72, 0}, {62, 62});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amountBox = Box(cost, "Amount", {28, 0}, {140, 72});
    engine::Text& amount = WidgetStyle::Label(amountBox, "Text", "500", 50);

    auto& coins = LobbyWidgets::PlayButtonCoinFlight(root, {-170, 1370});

    // Added last, once the texts and the coin flight it points to exist.
    auto& play = root.AddComponent<OMBPlayButton>();
    play.buttonLabel = &label;
    play.entryCostText = &amount;
    play.coinAnim = &coins;
    play.coinFlyTo = &cost.transform();
}

void Register() {
    OMBPlayButton::Register();
    OMBStarsManager::Register();
    engine::Templates::Register(TitlePath(ButtonPlayGame::kTemplatePath), &BuildPlayButton);
    engine::Templates::Register(PiecePath("OMBDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<OMBDataParser>(); });
    // Passed directly as the builder, so that function decides what the root receives, whereas the
    // parser above is added to every root built.
    engine::Templates::Register(PiecePath("OMBStarsManager"), &OMBStarsManager::AddUnlessRunning);
}

}  // namespace OMBLobby
