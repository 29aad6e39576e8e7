/*
 * Locks, hides or opens a button according to the player's level. Start takes over the button's
 * own click listeners, so a tap reaches them only through PreClickCheck, which evaluates the state
 * again first. CheckHiddenOrLocked is the centre: it compares the new state with myLastUiState and
 * changes the visuals only when they differ. Taps on a locked button, which is not interactable,
 * arrive through OnPointerClick instead.
 */
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/widgets/DynamicToolTip.h"

namespace {
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
const engine::Color kWhite(1, 1, 1, 1);
}  // namespace

// Without a player the level counts as 1, so features that unlock later stay locked.
int KVUnlockableUIElement::Level() {
    Player* player = App::Player();
    return player ? player->level() : 1;
}

// The unlock level itself is open: with UnlockLevel 10, level 9 is locked and level 10 is not.
bool KVUnlockableUIElement::FeatureLocked() { return Level() < UnlockLevel(); }

std::string KVUnlockableUIElement::ToolTipText() {
    return engine::Format(Localization::Localize("unlock_tooltip", "Unlocks at level {0}"), UnlockLevel());
}

// Only makes the element transparent. The object stays active, so it can keep checking and
// reappear by itself.
void KVUnlockableUIElement::HideButton() { GetOrAddComponent<engine::CanvasGroup>().SetAlpha(0); }

void KVUnlockableUIElement::UpdateLogic() { CheckHiddenOrLocked(); }

void KVUnlockableUIElement::Start() {
    framesToSkip = kEvaluationFrames;
    if (!buttonToLock) {
        engine::Log::Error("make sure " + gameObject().name() +
                           " has a button for the KVUnlockableUIElement to work with");
        // Enabling the component again would otherwise make OnEnable evaluate an element that has
        // no button.
        inert_ = true;
        SetEnabled(false);
        return;
    }
    // Must come before AddPreClickCheck: from here on these listeners run from this list, once the
    // check has passed.
    editorListeners_ = buttonToLock->onClick().TakePersistentListeners();
    AddPreClickCheck();
    // Saved before the first check, which may already move a hidden element to the end.
    if (setSiblingIndexWhenHidden) startingSiblingIndex = transform().GetSiblingIndex();
    CheckHiddenOrLocked();
}

void KVUnlockableUIElement::OnEnable() {
    // No real state equals None, so the next check applies all visuals again. Before Start has
    // run, that check is left to Start.
    myLastUiState = UiLockedState::None;
    if (started() && !inert_) CheckHiddenOrLocked();
}

void KVUnlockableUIElement::AddPreClickCheck() {
    engine::Ref<KVUnlockableUIElement> self(this);
    preClickToken_ = buttonToLock->onClick().AddListener([self] {
        if (self) self->PreClickCheck();
    });
}

// Runs on each tap of the interactable button. It evaluates the state afresh, and only an element
// that is neither hidden nor locked passes the tap on to the stored listeners and OnClickUnlocked.
void KVUnlockableUIElement::PreClickCheck() {
    // Both Refs are taken up front because a listener may destroy this element; after that only
    // these locals may be touched, never a member.
    engine::Ref<KVUnlockableUIElement> self(this);
    engine::Ref<engine::Button> button = buttonToLock;
    if (button) button->onClick().RemoveListener(preClickToken_);
    preClickToken_ = 0;
    CheckHiddenOrLocked();
    const bool blocked = !self || myLastUiState == UiLockedState::Hidden || myLastUiState == UiLockedState::Locked;
    if (!blocked) {
        // A copy: a listener may open a window that destroys this element.
        const std::vector<std::function<void()>> listeners = editorListeners_;
        for (const auto& listener : listeners) {
            if (!listener) continue;
            // An exception from one listener is logged and the remaining ones still run.
            try {
                listener();
            } catch (const std::exception& e) {
                engine::Log::Exception(std::string("UI event listener: ") + e.what());
            }
        }
        if (self) self->OnClickUnlocked();
    }
    // The token is 0 only if nobody has subscribed again in the meantime, which prevents a double
    // check on one tap.
    if (self && button && self->preClickToken_ == 0) self->AddPreClickCheck();
}

void KVUnlockableUIElement::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // A button that is interactable reports the tap through its click event, so handling it here
    // too would react twice.
    if (!buttonToLock || buttonToLock->interactable()) return;
    // A hidden button is not interactable either, so it has to be ruled out before the locked
    // case.
    if (FeatureHidden()) return;
    if (FeatureLocked()) OnClickLocked();
}

void KVUnlockableUIElement::CheckHiddenOrLocked() {
    UpdateButton();
    UiLockedState state;
    if (FeatureHidden()) {
        state = UiLockedState::Hidden;
        // Work is done only on the change into this state, so repeated calls don't keep moving the
        // element to the end.
        if (myLastUiState != UiLockedState::Hidden) {
            if (lockImage) lockImage->gameObject().SetActive(false);
            HideButton();
            if (setSiblingIndexWhenHidden) transform().SetAsLastSibling();
            if (buttonToLock) buttonToLock->SetInteractable(false);
        }
    } else {
        const bool locked = FeatureLocked();
        state = locked ? UiLockedState::Locked : UiLockedState::Unlocked;
        if (myLastUiState != state) {
            // Only an element coming out of hiding was moved to the end, so only then is its saved
            // place restored.
            if (myLastUiState == UiLockedState::Hidden && setSiblingIndexWhenHidden && startingSiblingIndex >= 0)
                transform().SetSiblingIndex(startingSiblingIndex);
            if (lockImage) lockImage->gameObject().SetActive(locked);
            if (locked) gameObject().SetActive(true);
            GetOrAddComponent<engine::CanvasGroup>().SetAlpha(1);
            if (buttonToLock) buttonToLock->SetInteractable(!locked);
            for (const auto& text : textToDarken)
                if (text) text->SetColor(locked ? textLockedColor : textUnlockedColor);
            for (const auto& image : imageToDarken)
                if (image) image->SetColor(locked ? kGrey : kWhite);
        }
    }
    const UiLockedState previous = myLastUiState;
    // Stored before SetNewState is called, so that code reading myLastUiState from there sees the
    // new state.
    myLastUiState = state;
    if (state != previous) SetNewState(state);
}

// Returns null when there is no placement manager or it supplies no tooltip, so callers must check
// the result.
DynamicToolTip* KVUnlockableUIElement::ShowTooltipAtButton(const std::string& text, bool top, float width,
                                                           float offsetY) {
    UGUIDynamicPlacementManager* manager = UGUIDynamicPlacementManager::Instance();
    if (!manager) return nullptr;
    DynamicToolTip* tip = manager->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none);
    if (!tip) return nullptr;
    // The lock icon goes away once the feature opens; a tooltip on it would go too.
    const bool onLock = lockImage && lockImage->gameObject().activeInHierarchy() && myLastUiState == UiLockedState::Locked;
    engine::GameObject& target = onLock ? lockImage->gameObject() : gameObject();
    tip->ShowToolTip(target, text, top, nullptr, false, {}, true, kToolTipDuration, width, 0, 0, offsetY, -1);
    return tip;
}

void KVUnlockableUIElement::PlaceToolTip() {
    // While the earlier tooltip still exists, further taps don't add another; once it is destroyed
    // the Ref reads null and a new one can appear.
    if (currentToolTip) return;
    currentToolTip = ShowTooltipAtButton(ToolTipText(), topToolTip, 0, 0);
}
