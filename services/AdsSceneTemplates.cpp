// The ad gating's scene content of the main title: the lobby's controller with
// its FREE video button and NO ADS column, and the game scene's controller
// with its banner region along the bottom.
#include <string>

#include "core/app/RegisterSceneFlow.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsUIController.h"
#include "services/AdsUIController_BannerAds.h"
#include "services/AdsUIController_Gameplay.h"
#include "ui/widgets/KVConnectionlessPopupButton.h"
#include "ui/widgets/lobby/KVLobbyRightColUIController.h"

namespace {

using WidgetStyle::Hex;

// Prefix of both template names registered at the end; the names must match the path by which the
// scene pieces are looked up.
constexpr const char* kTitleFolder = "game/Zorbalee/";

// A round-cornered button of the row under the settings gear and the golden
// ticket, with a caption under a small mark.
engine::GameObject& ColumnButton(engine::GameObject& parent, const char* name, const char* caption, uint32_t face,
                                 KVConnectionlessType type, float x) {
    engine::GameObject& go = WidgetStyle::Child(parent, name);
    // Placed from the parent's top-right corner, so a negative x moves the button left. The
    // callers pass -40 and -206: the first button, 150 wide, reaches to -190, which leaves a gap
    // of 16 before the second.
    WidgetStyle::Place(go, {1, 1}, {1, 1}, {1, 1}, {x, -250}, {150, 124});
    engine::Image& faceImage = WidgetStyle::ShapeImage(go, "shape/rounded_panel/32", Hex(face));
    WidgetStyle::TintButton(go, faceImage);
    go.AddComponent<KVConnectionlessPopupButton>().ConnectionlessType = type;
    engine::GameObject& captionBox = WidgetStyle::At(go, "Caption", {0.5f, 0}, {0, 28}, {146, 44});
    // The caption is no raycast target, so a press on it lands on the button's face; the marks
    // added by the lobby builder follow the same rule.
    WidgetStyle::Label(captionBox, "Text", caption, 32).SetRaycastTarget(false);
    return go;
}

void BuildLobbyPiece(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    auto& ads = root.AddComponent<AdsUIController>();
    ads.showAdsOnDataReady = true;
    // This builder sets no bannerController. While that stays empty, a scene change makes the
    // controller hide the plugin's banner instead of showing one.
    ads.toggleAdsOnSceneChange = true;
    auto& buttons = root.AddComponent<AdsUIController_Gameplay>();

    // The remove-ads slot of the right column; the main title has no pets.
    engine::GameObject& column = WidgetStyle::Child(root, "KVLobbyRightColUIController");
    // Stretched like the root, so that the two buttons, which have different parents, are still
    // measured from the same corner and line up.
    WidgetStyle::Stretch(column);
    auto& right = column.AddComponent<KVLobbyRightColUIController>();
    engine::GameObject& noAds =
        ColumnButton(column, "NoAdsButton", "NO ADS", 0xC2415B, KVConnectionlessType::ADS_CONTROL, -40);
    // A struck-through "AD" badge above the caption.
    engine::GameObject& badge = WidgetStyle::At(noAds, "Badge", {0.5f, 1}, {0, -40}, {78, 48});
    WidgetStyle::ShapeImage(badge, "shape/rounded_panel/24", Hex(0xFFFFFF)).SetRaycastTarget(false);
    WidgetStyle::Label(badge, "Text", "AD", 28, Hex(0xC2415B)).SetRaycastTarget(false);
    // Shares the badge's anchor and offset, so both have the same centre. At 96 long and tilted by
    // 28 degrees the bar spans about 85 across, a little past each side of the 78-wide badge.
    engine::GameObject& strike = WidgetStyle::At(noAds, "Strike", {0.5f, 1}, {0, -40}, {96, 8});
    WidgetStyle::ShapeImage(strike, "shape/rounded_panel/24", Hex(0x2A1F5C)).SetRaycastTarget(false);
    strike.GetComponent<engine::RectTransform>()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -28));
    right.removeAdsButton = &noAds;

    // The rewarded-video button.
    engine::GameObject& free =
        ColumnButton(root, "FreeVideoButton", "FREE", 0x2E9E5B, KVConnectionlessType::FREE_HINT_GEMS, -206);
    engine::GameObject& disc = WidgetStyle::At(free, "Play", {0.5f, 1}, {0, -40}, {56, 56});
    WidgetStyle::ShapeImage(disc, "shape/circle", Hex(0xFFFFFF)).SetRaycastTarget(false);
    // A child of the disc, so it moves with it. Its colour equals the button's face, which makes
    // the arrow look cut out of the white disc.
    engine::GameObject& arrow = WidgetStyle::At(disc, "Arrow", {0.5f, 0.5f}, {3, 0}, {30, 30});
    WidgetStyle::ShapeImage(arrow, "shape/arrow", Hex(0x2E9E5B)).SetRaycastTarget(false);
    buttons.incentivizedButton = &free;

    ads.gameplayController = &buttons;
    // ToggleIncentivizedButton reaches the lobby's buttons through these two references; without
    // them the buttons would not follow changes in ad state.
    ads.kvLobbyRightColUIController = &right;
}

// Wires only a banner, so ToggleIncentivizedButton finds nothing to refresh from this piece.
void BuildGamePiece(engine::GameObject& root) {
    auto& ads = root.AddComponent<AdsUIController>();
    ads.showAdsOnDataReady = true;
    ads.toggleAdsOnSceneChange = true;
    // If the template yields no object, bannerController stays empty and scene changes fall back
    // to hiding the banner.
    if (engine::GameObject* region = engine::Templates::Instantiate(AdsUIController_BannerAds::kTemplatePath,
                                                                   &root.transform()))
        ads.bannerController = region->GetComponent<AdsUIController_BannerAds>();
}

}  // namespace

// Both names end in the same piece name; the folder between tells the lobby's version from the
// game scene's.
void AdsUIController::RegisterSceneTemplates() {
    engine::Templates::Register(std::string(kTitleFolder) + LobbyWidgets::kTitlePiecesFolder + "AdsUIController",
                                &BuildLobbyPiece);
    engine::Templates::Register(std::string(kTitleFolder) + kGameScenePiecesFolder + "AdsUIController",
                                &BuildGamePiece);
}
