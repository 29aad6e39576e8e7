/*
 * Keeps a balance label and its icon in step with the wallet. Changes arrive through a currency
 * listener and two notifications, and OnEnable refreshes as well; with autoUpdate on, these end in
 * UpdateBalance, which either sets the number at once or counts to it and punches the icon. The
 * punches form a chain: StartPunch runs the first, PunchStep decides whether another follows or
 * the animation is over, and loops and punchSequence carry the state between them. Disabling or
 * destroying the view cuts the chain short through FinishPendingPunch.
 */
#include "ui/currency/CurrencyStatView.h"

#include "core/app/NotificationCenter.h"
#include "core/persistence/CurrencyController.h"
#include "core/util/TweenCoinsText.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/controls/Button.h"

// Shared by whoever calls GetAnimHT, so writing into one of these objects would change the payload
// for the other holders too.
std::shared_ptr<engine::Json> CurrencyStatView::animTrueHT =
    std::make_shared<engine::Json>(engine::Json{{"animate", true}});
std::shared_ptr<engine::Json> CurrencyStatView::animFalseHT =
    std::make_shared<engine::Json>(engine::Json{{"animate", false}});

std::shared_ptr<engine::Json> CurrencyStatView::GetAnimHT(bool shouldAnimate) {
    return shouldAnimate ? animTrueHT : animFalseHT;
}

void CurrencyStatView::RegisterHandlers() {
    NotificationCenter::RegisterHandler<CurrencyStatView>(kServerSyncMessage, &CurrencyStatView::OnServerSync);
}

void CurrencyStatView::Awake() {
    engine::Ref<CurrencyStatView> self(this);
    // Remembered because removal needs the type used when joining, and getMyCurrency is virtual.
    joinedType_ = getMyCurrency();
    balanceToken_ = CurrencyController::AddCurrencyListener(
        [self] {
            if (self) self->OnBalanceChanged();
        },
        joinedType_);
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kServerSyncMessage);
        bus->AddObserver(this, GetBalanceUpdateNotificationName());
    }
    if (touchArea)
        touchArea->onClick().AddListener([self] {
            if (self) self->OnTouchAreaClicked();
        });
}

void CurrencyStatView::OnEnable() {
    if (autoUpdate) UpdateBalance(true);
}

void CurrencyStatView::OnDisable() {
    // Leaves the listeners for good: waking again does not rejoin them.
    if (balanceToken_ != 0) {
        CurrencyController::RemoveCurrencyListener(balanceToken_, joinedType_);
        // Zero means not joined; clearing it keeps OnDestroy from removing the same token again.
        balanceToken_ = 0;
    }
    FinishPendingPunch();
}

void CurrencyStatView::OnDestroy() {
    if (balanceToken_ != 0) {
        CurrencyController::RemoveCurrencyListener(balanceToken_, joinedType_);
        balanceToken_ = 0;
    }
    FinishPendingPunch();
}

void CurrencyStatView::OnBalanceChanged() {
    if (autoUpdate) UpdateBalance(false);
}

void CurrencyStatView::OnServerSync(const Notification& /*notification*/) {
    if (autoUpdate) UpdateBalance(true);
}

void CurrencyStatView::OnBalanceUpdateMessage(const Notification& notification) {
    if (!autoUpdate) return;
    bool animate = false;
    // A payload that is missing, is no object or has no boolean "animate" leaves animate false, so
    // the balance is set instantly.
    if (notification.data && notification.data->is_object()) {
        auto it = notification.data->find("animate");
        if (it != notification.data->end() && it->is_boolean()) animate = it->get<bool>();
    }
    UpdateBalance(!animate);
}

void CurrencyStatView::UpdateBalance(bool instantly) {
    if (!text) {
        engine::Log::Error("text not set on " + gameObject().name());
        return;
    }
    // Read before artificalTargetBalance is cleared below, because a derived view may count to
    // that value.
    const engine::Decimal target = GetCountUpBalance();
    if (instantly) {
        text->Set(target);
        artificalTargetBalance = engine::Decimal();
        return;
    }
    text->CountUp(target, countUpTime);
    // While a punch runs, a new change restarts the count but adds to loops instead of starting a
    // second tween on the same icon.
    if (punchSequence.IsActive())
        ++loops;
    else
        StartPunch();
}

void CurrencyStatView::StartPunch() {
    engine::Transform& icon = AppleIcon();
    // Taken at rest, before the tween touches the icon; a scale read in mid-punch would be
    // restored later as if it were the normal size.
    if (!punchSequence.IsActive()) iconScale_ = icon.localScale();
    engine::Ref<CurrencyStatView> self(this);
    // A finished punch is done with its tween before the step may start the next one.
    punchSequence = engine::tween::PunchScale(icon, {0.15f, 0.15f, 0}, kPunchDuration, 1, 1).OnComplete([self] {
        if (!self) return;
        self->punchSequence = engine::Tween();
        self->PunchStep();
    });
}

void CurrencyStatView::PunchStep() {
    if (loops <= 0) {
        artificalTargetBalance = engine::Decimal();
        if (OnAnimateComplete) {
            // Calling a copy lets the callback replace or clear OnAnimateComplete without
            // destroying the function that is running.
            auto callback = OnAnimateComplete;
            callback();
        }
        return;
    }
    engine::Transform& icon = AppleIcon();
    engine::Ref<CurrencyStatView> self(this);
    punchSequence = engine::tween::PunchScale(icon, {0.15f, 0.15f, 0}, kPunchDuration, 1, 1).OnComplete([self] {
        if (!self) return;
        self->punchSequence = engine::Tween();
        self->PunchStep();
        --self->loops;
    });
}

void CurrencyStatView::FinishPendingPunch() {
    if (!punchSequence.IsActive()) return;
    punchSequence.Kill();
    punchSequence = engine::Tween();
    // With no punches owed, the PunchStep call below takes its ending branch, clearing the
    // artificial target and firing OnAnimateComplete instead of starting a new tween.
    loops = 0;
    // The killed tween may leave the icon between sizes. The test avoids creating a placeholder
    // icon just to scale it.
    if (currencyIcon || missingIcon_) AppleIcon().SetLocalScale(iconScale_);
    PunchStep();
}

bool CurrencyStatView::Interactable() const { return touchArea && touchArea->interactable(); }

void CurrencyStatView::SetInteractable(bool value) {
    if (touchArea) touchArea->SetInteractable(value);
    if (storeButton) storeButton->gameObject().SetActive(value);
}

engine::Transform& CurrencyStatView::AppleIcon() {
    if (currencyIcon) return *currencyIcon;
    if (!missingIcon_) missingIcon_ = &engine::GameObject::Create(kMissingIconName, &gameObject())->transform();
    return *missingIcon_;
}

void CurrencyStatView::SetBalanceNow(const engine::Decimal& value) {
    if (text) text->Set(value);
}
