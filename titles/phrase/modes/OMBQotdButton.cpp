/*
 * Drives the lobby's daily button, whose state comes from two sources: the base class decides
 * hidden or locked, and the daily controller's eligibility decides whether it can be tapped and
 * shows its badge. UpdateUI applies eligibility and is run from UnlockLevel and on an unlock, so
 * it follows the base's own checks. A tap passes through the networked button to Play, which opens
 * the intro window.
 */
#include "titles/phrase/modes/OMBQotdButton.h"

#include "core/app/App.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "titles/phrase/modes/OMBQotdPopup.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

namespace {

OMBPhraseOfTheDayController* Daily() { return OMBPhraseOfTheDayController::Instance(); }

}  // namespace

void OMBQotdButton::Awake() {
    KVUnlockableUIElement::Awake();
    // The template already assigns button; this lookup covers an object built without it. With no
    // button at all there is nothing to wire.
    if (!button) button = GetComponent<UGUINetworkedButton>();
    if (!button) return;
    engine::Ref<OMBQotdButton> self(this);
    // The flag passed with the click is ignored, so the window opens whichever value arrives.
    button->OnConnectionClick = [self](bool) {
        if (self) self->OnClick();
    };
}

bool OMBQotdButton::FeatureHidden() {
    // No controller counts as feature off, so the button stays hidden instead of opening a mode
    // that can't run.
    OMBPhraseOfTheDayController* daily = Daily();
    return !daily || !daily->IsFeatureEnabled();
}

int OMBQotdButton::UnlockLevel() {
    // Asking for the level also refreshes the button, so eligibility is brought up to date
    // whenever the base class queries it.
    UpdateUI();
    return App::GetGameSpecificEcon<OMBEcon>()->qotdUnlockLevel;
}

void OMBQotdButton::UpdateUI() {
    OMBPhraseOfTheDayController* daily = Daily();
    const bool eligible = daily && daily->IsEligible();
    // Button and badge take the same value, so a badge never shows on a button that can't be
    // tapped. Without a controller both are off.
    if (button) button->SetInteractable(eligible);
    if (indicatorBadge) indicatorBadge->SetActive(eligible);
}

void OMBQotdButton::SetNewState(UiLockedState state) {
    // Other states change nothing here; eligibility matters only once the level lock is gone.
    if (state == UiLockedState::Unlocked) UpdateUI();
}

void OMBQotdButton::HideButton() { gameObject().SetActive(false); }

void OMBQotdButton::PlaceToolTip() {
    // A tip still held in currentToolTip blocks a new one, so repeated taps on a locked button
    // don't stack tips.
    if (currentToolTip) return;
    UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
    if (!placement || !buttonToLock) return;
    DynamicToolTip* tip = placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none);
    if (!tip) return;
    currentToolTip = tip;
    tip->ShowToolTip(buttonToLock->gameObject(), engine::ToUpperInvariant(ToolTipText()), topToolTip, nullptr, false,
                     {}, true, kToolTipDuration, kToolTipWidth, 0, 0, 0, -1);
}

void OMBQotdButton::OnClick() { Play(); }

void OMBQotdButton::Play() { MetaGameBehavior::Current().ShowUGUIMonolith<OMBQotdPopup>(false); }

// A coral pill with the day's sun and its caption under the play button,
// the red badge dot at its upper right.
void OMBQotdButton::BuildTemplate(engine::GameObject& root) {
    constexpr float kWidth = 520, kHeight = 130;
    WidgetStyle::Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 255}, {kWidth, kHeight});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(0xE76F51), kHeight);
    // The pill takes the taps for the whole button, while icon, caption, badge and lock are
    // switched out of raycasts below.
    face.SetRaycastTarget(true);
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    auto& element = root.AddComponent<OMBQotdButton>();
    // Both Refs name the same component: the level lock and the eligibility check act on one
    // button, which is why UpdateUI has to run after an unlock.
    element.buttonToLock = &networked;
    element.button = &networked;

    engine::GameObject& iconGo = WidgetStyle::At(root, "Icon", {0, 0.5f}, {92, 0}, {88, 88});
    engine::Image& icon = WidgetStyle::ShapeImage(iconGo, "game/Ombrisa/UI/daily_sun", engine::Color::white());
    icon.SetRaycastTarget(false);
    engine::GameObject& captionGo = WidgetStyle::At(root, "Caption", {0.5f, 0.5f}, {64, 0}, {352, 100});
    engine::Text& caption = WidgetStyle::Label(captionGo, "Text", kCaption, 40);
    caption.SetRaycastTarget(false);
    element.playText = &caption;

    engine::GameObject& badge = WidgetStyle::At(root, "IndicatorBadge", {1, 1}, {-30, -14}, {50, 50});
    WidgetStyle::ShapeImage(badge, "shape/circle", engine::Color::white()).SetRaycastTarget(false);
    // A red dot of 40 on a white disc of 50 leaves a white rim 5 wide.
    engine::GameObject& dot = WidgetStyle::At(badge, "Dot", {0.5f, 0.5f}, {0, 0}, {40, 40});
    WidgetStyle::ShapeImage(dot, "shape/circle", Hex(0xE8302F)).SetRaycastTarget(false);
    badge.SetActive(false);
    element.indicatorBadge = &badge;

    // Sits at the same corner offset as the badge, and both start hidden.
    engine::GameObject& lockGo = WidgetStyle::At(root, "Lock", {1, 1}, {-30, -14}, {50, 58});
    engine::Image& lock = WidgetStyle::ShapeImage(lockGo, "shape/lock", Hex(0xFFC83D));
    lock.SetRaycastTarget(false);
    lockGo.SetActive(false);
    element.lockImage = &lock;
    // Only the caption is listed for darkening, to a 0.75 grey; the empty image list leaves the
    // pill and the sun out.
    element.textToDarken = {&caption};
    element.imageToDarken = {};
    element.textLockedColor = engine::Color(0.75f, 0.75f, 0.75f, 1);
}

void OMBQotdButton::Register() {
    engine::TypeRegistry::Register<OMBQotdButton>("OMBQotdButton");
    engine::Templates::Register(kPiecePath, &OMBQotdButton::BuildTemplate);
}
