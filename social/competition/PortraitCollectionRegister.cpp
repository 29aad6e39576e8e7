/*
 * Makes the portrait collection's types and templates known to the engine, and builds two layouts
 * of its own: the lobby's pair of buttons and the phrase title's progress bar.
 * RegisterPortraitScreens hands over the builders as function addresses and does not run them
 * itself. The lobby piece instantiates two other templates by path, so those have to be registered
 * before it is built, though not before it is registered.
 */
#include "social/competition/PortraitCollectionRegister.h"

#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/competition/PortraitCollectionCollectionItem.h"
#include "social/competition/PortraitCollectionEntryButton.h"
#include "social/competition/PortraitCollectionEventPopup.h"
#include "social/competition/PortraitCollectionEventStartPopup.h"
#include "social/competition/PortraitCollectionLevelCompleteButton.h"
#include "social/competition/PortraitCollectionLobbyButton.h"
#include "social/competition/PortraitCollectionPopup.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "social/competition/PortraitCollectionPortraitItem.h"
#include "social/competition/PortraitCollectionProgressBar.h"

using WidgetStyle::Hex;

namespace {

// The main title's lobby: in the top row between the daily question and the
// free-video buttons, the player's picture beside the event button (the band
// under the heading belongs to the events bar).
constexpr const char* kLobbyPiece = "game/Zorbalee/Prefabs/LobbyPieces/PortraitCollectionButtons";
// Offsets from the top right corner, as both buttons are anchored at {1, 1}: negative x goes left
// and negative y goes down. The two centres are 180 units apart.
constexpr float kEntryX = -680;
constexpr float kEventX = -500;
constexpr float kButtonsY = -250;

// The root is stretched so that the corner the buttons hang from is the parent's own corner. A
// template that gives no object leaves its button out and does not stop the other.
void BuildLobbyPiece(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    if (engine::GameObject* entry = engine::Templates::Instantiate(PortraitCollectionEntryButton::kTemplatePath, &root.transform()))
        WidgetStyle::Place(*entry, {1, 1}, {1, 1}, {0.5f, 0.5f}, {kEntryX, kButtonsY},
                           {PortraitEventButton::kWidth, PortraitEventButton::kHeight});
    if (engine::GameObject* event = engine::Templates::Instantiate(PortraitCollectionLobbyButton::kTemplatePath, &root.transform()))
        WidgetStyle::Place(*event, {1, 1}, {1, 1}, {0.5f, 0.5f}, {kEventX, kButtonsY},
                           {PortraitEventButton::kWidth, PortraitEventButton::kHeight});
}

// The phrase title's bar: the portrait at the left of a fill with the text over it.
void BuildPhraseBar(engine::GameObject& root) {
    using namespace WidgetStyle;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 140});
    auto& bar = root.AddComponent<PortraitCollectionProgressBar>();
    // Taking positions as centres, the 560 wide track runs from -220 to 340 and the 130 wide
    // picture at -290 ends at -225, so they sit 5 units apart inside the 720 wide root.
    engine::GameObject& track = At(root, "Track", {0.5f, 0.5f}, {60, 0}, {560, 60});
    PillImage(track, Hex(0xD6CCF2), 60).SetRaycastTarget(false);
    engine::GameObject& fill = Child(track, "Fill");
    Stretch(fill);
    bar.progressBar = &PillImage(fill, Hex(0xF2B632), 60);
    bar.progressBar->SetRaycastTarget(false);
    bar.progressBar->SetType(engine::Image::Type::Filled);
    bar.progressBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar.progressBar->SetFillOrigin(0);
    bar.progressBar->SetFillAmount(0);
    // Frame and text are made after the fill because later siblings draw on top; made earlier,
    // they would be covered as the bar fills.
    engine::GameObject& frame = Child(track, "Frame");
    Stretch(frame);
    ShapeImage(frame, "UI/Portraits/portrait_bar_frame", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& textGo = Child(track, "Text");
    Stretch(textGo);
    // The bar talks to this counting component, not to the label: it writes through progressText
    // and asks getCoinText for the Text it fades.
    auto& count = textGo.AddComponent<TweenCoinsText>();
    count.coinText = &Label(textGo, "Label", "", 36, Hex(0x2A1F5C));
    count.disableAfterTween = false;
    bar.progressText = &count;
    engine::GameObject& picture = At(root, "Portrait", {0.5f, 0.5f}, {-290, 0}, {130, 130});
    bar.portraitImage = &ShapeImage(picture, "shape/circle", engine::Color::white());
    bar.portraitImage->SetRaycastTarget(false);
    engine::GameObject& ready = At(root, "Ready", {0.5f, 0.5f}, {-240, 50}, {56, 56});
    ShapeImage(ready, "UI/Portraits/portrait_ready", engine::Color::white()).SetRaycastTarget(false);
    bar.readyToCollectionIcon = &ready;
    ready.SetActive(false);
}

}  // namespace

// Has to run before anything asks for these types or templates by name.
void RegisterPortraitScreens() {
    RegisterPortraitRows();
    PortraitCollectionEventPopup::Register();
    PortraitCollectionEventStartPopup::Register();
    PortraitCollectionPopup::Register();
    PortraitCollectionEntryButton::Register();
    engine::TypeRegistry::Register<PortraitCollectionPortraitItem>("PortraitCollectionPortraitItem");
    engine::TypeRegistry::Register<PortraitCollectionLobbyButton>("PortraitCollectionLobbyButton");
    engine::TypeRegistry::Register<PortraitCollectionLevelCompleteButton>("PortraitCollectionLevelCompleteButton");
    engine::TypeRegistry::Register<PortraitCollectionProgressBar>("PortraitCollectionProgressBar");
    engine::Templates::Register(PortraitCollectionEntryButton::kTemplatePath, &PortraitCollectionEntryButton::BuildTemplate);
    engine::Templates::Register(PortraitCollectionLobbyButton::kTemplatePath, &PortraitCollectionLobbyButton::BuildTemplate);
    engine::Templates::Register(PortraitCollectionLevelCompleteButton::kTemplatePath,
                                &PortraitCollectionLevelCompleteButton::BuildTemplate);
    // The path is written out because PortraitCollectionProgressBar declares no kTemplatePath of
    // its own, so whoever instantiates the bar has to use the same string.
    engine::Templates::Register("Prefabs/Portraits/PortraitCollectionProgressBar", &BuildPhraseBar);
    engine::Templates::Register(kLobbyPiece, &BuildLobbyPiece);
}
