/*
 * Ties the lobby button to the question-of-the-day manager and the game's economy data.
 * BuildTemplate assembles the widget and fills in the references, Awake hooks up the tap, and a
 * tap goes through OnClick and Play to the popup. The manager is asked afresh at each refresh, so
 * no copy of the day's state is kept here. UpdateUI applies that state to button and badge
 * together, and runs both when the unlock level is asked for and when the state becomes Unlocked.
 */
#include "trivia/quiz/UnlockableUIQOTD.h"

#include <string>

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
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLQotdPopup.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

namespace {

ZBLQuestionOfTheDayManager* Manager() { return ZBLQuestionOfTheDayManager::Instance(); }

// Gives -1 when the economy data is not available.
int QotdUnlockLevel() {
    ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>();
    return econ ? econ->qotdEcon.unlockLevel : -1;
}

}  // namespace

void UnlockableUIQOTD::Awake() {
    KVUnlockableUIElement::Awake();
    // A button set by the template is kept; the lookup on the same object is for instances without
    // one.
    if (!button) button = GetComponent<UGUINetworkedButton>();
    if (!button) return;
    // The callback holds a Ref and tests it, because a click may be delivered when this component
    // is gone.
    engine::Ref<UnlockableUIQOTD> self(this);
    button->OnConnectionClick = [self](bool) {
        if (self) self->OnClick();
    };
}

// A missing manager counts as a disabled feature, so the button stays hidden rather than leading
// nowhere.
bool UnlockableUIQOTD::FeatureHidden() {
    ZBLQuestionOfTheDayManager* manager = Manager();
    return !manager || !manager->IsFeatureEnabled();
}

int UnlockableUIQOTD::UnlockLevel() {
    // Asking for the level also refreshes button and badge, so this is not a plain getter.
    UpdateUI();
    return QotdUnlockLevel();
}

void UnlockableUIQOTD::UpdateUI() {
    ZBLQuestionOfTheDayManager* manager = Manager();
    // Without a manager nothing is eligible: the button goes dead and the badge goes off.
    const bool eligible = manager && manager->IsEligible();
    if (button) button->SetInteractable(eligible);
    if (indicatorBadge) indicatorBadge->SetActive(eligible);
}

void UnlockableUIQOTD::SetNewState(UiLockedState state) {
    if (state == UiLockedState::Unlocked) UpdateUI();
}

void UnlockableUIQOTD::HideButton() { gameObject().SetActive(false); }

void UnlockableUIQOTD::PlaceToolTip() {
    // One tooltip at a time: while the last one still exists, further requests do nothing.
    if (currentToolTip) return;
    UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
    if (!placement || !buttonToLock) return;
    DynamicToolTip* tip = placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none);
    if (!tip) return;
    currentToolTip = tip;
    tip->ShowToolTip(buttonToLock->gameObject(), engine::ToUpperInvariant(ToolTipText()), topToolTip, nullptr, false,
                     {}, true, kToolTipDuration, kToolTipWidth, 0, 0, 0, -1);
}

void UnlockableUIQOTD::OnClick() { Play(); }

void UnlockableUIQOTD::Play() { MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQotdPopup>(false); }

// A round face with the question-mark icon and its caption, the red badge dot
// at its upper right; in the lobby's upper-left corner, across from the
// settings gear and clear of the title.
void UnlockableUIQOTD::BuildTemplate(engine::GameObject& root) {
    constexpr float kSize = 176;
    // Anchored to the upper-left corner by its centre: with a size of 176 the face covers 42 to
    // 218 from the left edge and 82 to 258 from the top.
    WidgetStyle::Place(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {130, -170}, {kSize, kSize});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", Hex(0xF26B3A));
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    auto& element = root.AddComponent<UnlockableUIQOTD>();
    // Both references name the same button, so the locking code and UpdateUI act on one
    // interactable flag and the later call wins.
    element.buttonToLock = &networked;
    element.button = &networked;
    element.topToolTip = false;

    engine::GameObject& iconGo = WidgetStyle::At(root, "Icon", {0.5f, 0.5f}, {0, 20}, {96, 96});
    engine::Image& icon = WidgetStyle::ShapeImage(iconGo, "game/Zorbalee/UI/Lobby/qotd_icon", engine::Color::white());
    icon.SetRaycastTarget(false);
    engine::GameObject& captionGo = WidgetStyle::At(root, "Caption", {0.5f, 0.5f}, {0, -46}, {160, 40});
    engine::Text& caption = WidgetStyle::Label(captionGo, "Text", "DAILY Q", 30);

    engine::GameObject& badge = WidgetStyle::At(root, "IndicatorBadge", {0.5f, 0.5f}, {58, 58}, {46, 46});
    WidgetStyle::ShapeImage(badge, "shape/circle", engine::Color::white()).SetRaycastTarget(false);
    // The red dot of 38 on the white disc of 46 leaves a white rim 4 wide.
    engine::GameObject& dot = WidgetStyle::At(badge, "Dot", {0.5f, 0.5f}, {0, 0}, {38, 38});
    WidgetStyle::ShapeImage(dot, "shape/circle", Hex(0xE8302F)).SetRaycastTarget(false);
    badge.SetActive(false);
    element.indicatorBadge = &badge;

    engine::GameObject& lockGo = WidgetStyle::At(root, "Lock", {0.5f, 0.5f}, {56, 56}, {50, 58});
    engine::Image& lock = WidgetStyle::ShapeImage(lockGo, "shape/lock", Hex(0xFFC83D));
    lock.SetRaycastTarget(false);
    // Lock and badge share nearly the same corner, and both start hidden until the state is known.
    lockGo.SetActive(false);
    element.lockImage = &lock;
    element.textToDarken = {&caption};
    element.imageToDarken = {&icon};
    element.textLockedColor = engine::Color(0.75f, 0.75f, 0.75f, 1);
}

void UnlockableUIQOTD::Register() {
    engine::TypeRegistry::Register<UnlockableUIQOTD>("UnlockableUIQOTD");
    engine::Templates::Register(kTemplatePath, &UnlockableUIQOTD::BuildTemplate);
}
