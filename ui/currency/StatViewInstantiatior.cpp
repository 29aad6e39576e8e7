/*
 * Creates a stat view from the prefab its subclass picks, places it, and hands it to the subclass
 * for wiring. Awake triggers this, and so may any later caller of Create, but the work happens
 * once.
 */
#include "ui/currency/StatViewInstantiatior.h"

#include "core/util/MonoExtensions.h"
#include "core/util/TweenCoinsText.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "ui/currency/CurrencyStatView.h"

void StatViewInstantiatior::Awake() { Create(); }

void StatViewInstantiatior::Create() {
    // A refusal by ShouldCreate leaves hasCreated unset, so a later call may try again. A missing
    // prefab does not: the flag is already set by then.
    if (!ShouldCreate() || hasCreated) return;
    // Set first: a template that wakes this object again must not create twice.
    hasCreated = true;

    auto* ownRect = GetComponent<engine::RectTransform>();
    // The old layout moves this object's own rect before the view exists; the new layout below
    // moves the created view instead.
    if (!useNewAnchorsAndStatViews) {
        if (anchorOverride != Anchor::none && ownRect) {
            MonoExtensions::SetUIAnchor_WRONGLY(*ownRect, anchorOverride);
            ownRect->SetAnchoredPosition({0, 0});
            ownRect->SetSizeDelta({0, 0});
        } else if (ownRect) {
            OverrideStatViewPostion(*ownRect);
        }
        if (ownRect && anchorOffset != engine::Vector2{0, 0})
            ownRect->SetAnchoredPosition(ownRect->anchoredPosition() + anchorOffset);
    }

    engine::GameObject* prefab = GetPrefabFromTheme();
    if (!prefab) {
        engine::Log::Error("StatViewInstantiatior: no stat view template for " + gameObject().name());
        return;
    }
    engine::Transform* parent = statViewParent ? statViewParent.get() : &transform();
    engine::GameObject* made = engine::Instantiate(prefab, parent, false);
    if (!made) return;
    statViewObject = made;
    StatView = made->GetComponent<CurrencyStatView>();
    if (StatView) StatView->SetInteractable(interactableByDefault);
    made->SetActive(enabledByDefault);

    if (useNewAnchorsAndStatViews) {
        if (auto* rect = made->GetComponent<engine::RectTransform>()) {
            if (anchorOverride != Anchor::none) {
                MonoExtensions::SetUIAnchor(*rect, anchorOverride);
                rect->SetAnchoredPosition({0, 0});
            }
            // The offset is added to the anchored position, so after an anchor override, which
            // zeroes it, an offset of {10, -20} is the final position.
            if (anchorOffset != engine::Vector2{0, 0})
                rect->SetAnchoredPosition(rect->anchoredPosition() + anchorOffset);
        }
    }

    // Must be found before SetupAnimatedElements, which may already write a balance through it.
    // onCreated comes last, when everything is wired.
    statViewTextTween = made->GetComponentInChildren<TweenCoinsText>(true);
    SetupAnimatedElements();
    if (onCreated) onCreated();
}

// Does not create the view, so a value set before creation is lost, unlike in
// SetStatViewBalanceNow.
void StatViewInstantiatior::SetStatViewValue(int value) {
    if (statViewTextTween) statViewTextTween->Set(engine::Decimal(value));
}

void StatViewInstantiatior::SetStatViewBalanceNow(const engine::Decimal& value) {
    Create();
    if (StatView) StatView->SetBalanceNow(value);
}
