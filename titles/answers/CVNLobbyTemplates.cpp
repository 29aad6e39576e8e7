/*
 * Builds the lobby pieces of this title in code and registers the builders under the title's own
 * resource folder. The play button's builder makes the object tree first and then hands its parts
 * to the CVNPlayButton component, which decides at run time what is shown. The data parser and the
 * event buttons are registered in the same way, with the event row placed relative to the play
 * button.
 */
#include "titles/answers/CVNLobbyTemplates.h"

#include <string>

#include "core/util/ButtonPlayGame.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNEventDisplays.h"
#include "titles/answers/CVNPlayButton.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

namespace CVNLobby {
namespace {

using WidgetStyle::Hex;
using WidgetStyle::Place;

const engine::Vector2 kCentre{0.5f, 0.5f};

constexpr float kWidth = 660;
constexpr float kHeight = 230;
constexpr uint32_t kFace = 0xE0A21B;
constexpr uint32_t kFaceDark = 0x9A6A08;

// Makes a child placed from the centre, so "at" is an offset from the middle of the parent and
// positive y goes up.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(name, &parent);
    Place(go, kCentre, kCentre, kCentre, at, size);
    return go;
}

void BuildPlayButton(engine::GameObject& root) {
    LobbyWidgets::PlayButtonFace(root, Hex(kFace), {kWidth, kHeight}, kPlayButtonY);

    // "LEVEL n" across the top, what the tap does below it.
    engine::GameObject& caption = Box(root, "LevelCaption", {0, 52}, {560, 70});
    engine::Text& level = WidgetStyle::Label(caption, "Label", "LEVEL 1", 46, Hex(0xFFF4D6));

    engine::GameObject& playText = Box(root, "PlayText", {0, -36}, {600, 110});
    engine::GameObject& playWord = Box(playText, "Play", {-110, 0}, {300, 110});
    WidgetStyle::Label(playWord, "Label", "PLAY", 80);
    engine::GameObject& cost = Box(playText, "CostGroup", {150, 0}, {220, 84});
    // The pill and the coin take no raycasts, so a tap on them is left for the button behind.
    WidgetStyle::PillImage(cost, Hex(kFaceDark), 84).SetRaycastTarget(false);
    engine::GameObject& coin = Box(cost, "CoinIcon", {-70, 0}, {70, 70});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amountBox = Box(cost, "Amount", {30, 0}, {130, 80});
    engine::Text& amount = WidgetStyle::Label(amountBox, "Label", "100", 52);
    auto& costText = amountBox.AddComponent<TweenCoinsText>();
    costText.coinText = &amount;
    // The component is used again whenever the star multiplier changes the cost, so it has to
    // outlast its first tween.
    costText.disableAfterTween = false;
    // Both captions start hidden. CVNPlayButton::Start shows exactly one of them, chosen by the
    // player's level.
    playText.SetActive(false);

    engine::GameObject& ftuxText = Box(root, "PlayTextFtux", {0, -36}, {600, 110});
    WidgetStyle::Label(ftuxText, "Label", "FREE PLAY", 80);
    ftuxText.SetActive(false);

    // The coins come down from the lobby's coin balance into the coin icon.
    auto& coins = LobbyWidgets::PlayButtonCoinFlight(root, {-170, 1370});

    // Added last, because its references point at the objects made above. A caption or flight part
    // left unset is skipped by the button, not reported, so a forgotten line here shows up only as
    // a missing piece on screen.
    auto& play = root.AddComponent<CVNPlayButton>();
    play.buttonLabel = &level;
    play.entryCostText = &costText;
    play.coinAnim = &coins;
    play.coinFlyTo = &coin.transform();
    play.playTextGO = &playText;
    play.playTextFtuxGO = &ftuxText;
}

// Plain joining: the folder already ends in a slash, so the path must not begin with one.
std::string TitlePath(const std::string& path) { return std::string(kTitleFolder) + path; }

}  // namespace

void Register() {
    CVNPlayButton::Register();
    CVNDataParser::Register();
    // The shared button's path is used again below the title's folder, so this entry has a path of
    // its own beside the shared one.
    engine::Templates::Register(TitlePath(ButtonPlayGame::kTemplatePath), &BuildPlayButton);
    engine::Templates::Register(TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + "CVNDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<CVNDataParser>(); });
    // The two live-event buttons, in the free band under the play button.
    engine::Templates::Register(
        TitlePath(std::string(LobbyWidgets::kTitlePiecesFolder) + "CVNGameEventButtonUIController"),
        [](engine::GameObject& root) {
            CVNGameEventButtonUIController::BuildTemplate(root);
            // Turns a height above the bottom edge into an offset from the canvas middle: -960 +
            // 460 - 180 = -680, which is 180 units below the play button. Moving kPlayButtonY
            // moves both together.
            if (auto* rect = root.GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({0, -1920.f / 2 + kPlayButtonY - 180});
        });
}

}  // namespace CVNLobby
