/*
 * Shows a credits payout on a stat view by combining flying coins with a ticking number. Play goes
 * through the shared list of instantiators and opens a play on each active one through PlayOn,
 * while inactive ones jump straight to the final value. From there control runs through an
 * optional slide-in, Continue, the first deposit in OnFirstCoin and a delayed Conclude. The flag
 * playOpen_ and the counter playId_ tie these delayed steps together, so a late timer cannot touch
 * a newer play.
 */
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

#include <algorithm>
#include <string_view>

#include "core/app/App.h"
#include "core/persistence/CurrencyBalance.h"
#include "core/persistence/CurrencyController.h"
#include "core/util/TweenCoinsText.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/GameSpecificUI.h"
#include "ui/themes/ThemesHandler.h"

std::vector<engine::Ref<GridCoinCollectAnimationInstantiator>>
    GridCoinCollectAnimationInstantiator::gridCoinCollectAnimInstances;

namespace {
constexpr const char* kFlyToPointName = "coinFlyToPoint";

// Depth-first search that tests a child, then its whole subtree, before moving to the next
// sibling. The root's own name is not tested, and null means that no descendant matches.
engine::Transform* FindInTree(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* deeper = FindInTree(*child, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

// The override wins outright. With a themes handler present, the old layout prefers StatViewPrefab
// and falls back to the anchored one, while the new layout goes straight to the anchored one. The
// current game's prefab is used only when there is no themes handler, not when the handler returns
// null.
engine::GameObject* GridCoinCollectAnimationInstantiator::GetPrefabFromTheme() {
    if (StatViewObjectOverride) return StatViewObjectOverride;
    if (ThemesHandler* themes = App::ThemesHandler()) {
        if (!useNewAnchorsAndStatViews)
            if (engine::GameObject* old = themes->StatViewPrefab()) return old;
        return themes->StatViewPrefab_anchored();
    }
    GameSpecificUI* title = GameSpecificUI::currentGame();
    return title ? title->statViewPrefab() : nullptr;
}

void GridCoinCollectAnimationInstantiator::OverrideStatViewPostion(engine::RectTransform& rect) {
    MetaGameBehavior::Current().SetToCreditsStatViewPos(rect);
}

void GridCoinCollectAnimationInstantiator::SetupAnimatedElements() {
    if (statViewObject) {
        // The view moves only with the payouts, not with the wallet.
        for (CurrencyBalance* balance : statViewObject->GetComponentsInChildren<CurrencyBalance>(true))
            engine::DestroyImmediate(balance);
        if (StatView) StatView->SetAutoUpdate(false);
        // The ticker starts from the current balance, because the components that would have fed
        // it have just been removed.
        if (statViewTextTween) statViewTextTween->Set(CurrencyController::GetBalance());
        if (auto* button = statViewObject->GetComponentInChildren<engine::Button>(true)) {
            if (storeButtonStartBehavior == StoreButtonBehavior::Hide)
                button->gameObject().SetActive(false);
            else if (storeButtonStartBehavior == StoreButtonBehavior::Uninteractable)
                button->SetInteractable(false);
        }
    }

    // An override is used as it stands and is not instantiated. Otherwise the theme's prefab is
    // tried before the game's, and a missing animation is only logged: Continue then ticks the
    // number without coins.
    if (AnimObjectOverride) {
        anim = AnimObjectOverride;
    } else {
        engine::GameObject* prefab = nullptr;
        if (ThemesHandler* themes = App::ThemesHandler()) prefab = themes->GridCoinCollectAnimation();
        if (!prefab)
            if (GameSpecificUI* title = GameSpecificUI::currentGame()) prefab = title->gridCoinCollectAnimation();
        engine::Transform* parent = animParentXfm ? animParentXfm.get() : &transform();
        if (prefab)
            if (engine::GameObject* made = engine::Instantiate(prefab, parent, false))
                anim = made->GetComponent<GridCoinCollectAnimation>();
        if (!anim) engine::Log::Error("GridCoinCollectAnimationInstantiator: no grid coin animation for " +
                                      gameObject().name());
    }
    if (anim) {
        animObject = &anim->gameObject();
        anim->SetMaxCoins(maxCoins);
        // The callback holds a Ref rather than a bare this, so a coin that lands after this object
        // is gone does nothing.
        engine::Ref<GridCoinCollectAnimationInstantiator> self(this);
        anim->OnCoinDepositSpecialAction = [self](bool textTickerOnly) {
            if (self) self->OnFirstCoin(textTickerOnly);
        };
        engine::Transform* target = statViewObject ? FindInTree(statViewObject->transform(), kFlyToPointName) : nullptr;
        // Replaces whatever collectTarget held before. Without a stat view or a matching child,
        // the coins fly to this object's own transform.
        collectTarget = target ? target : &transform();
        anim->collectTarget = collectTarget;
        anim->playerCoinAddedBalance = playerCoinAddedBalance;
        anim->whenToCount = whenToCount;
    }
    // Create runs this method at most once per object, so there are no duplicate entries. An
    // object whose stat view prefab was missing never gets here, and Play on it ends in the
    // fallback branch.
    gridCoinCollectAnimInstances.emplace_back(this);
}

void GridCoinCollectAnimationInstantiator::OnEnable() { Create(); }

// The coins are reset first, then an open play is concluded so that its caller still gets the
// completion. Passing true skips hiding the view, since the object is already going.
void GridCoinCollectAnimationInstantiator::OnDisable() {
    if (anim) anim->Reset();
    Conclude(true);
}

void GridCoinCollectAnimationInstantiator::OnDestroy() {
    // Removes this object's entry together with dead handles. The Conclude that follows does
    // nothing if OnDisable has already closed the play.
    std::erase_if(gridCoinCollectAnimInstances,
                  [this](const engine::Ref<GridCoinCollectAnimationInstantiator>& r) { return !r || r.get() == this; });
    Conclude(true);
}

void GridCoinCollectAnimationInstantiator::Play(const engine::Decimal& fromValue, const engine::Decimal& toValue,
                                                float textTickTime, float delayBeforeComplete, bool showCoinAnimation) {
    ShowCoinAnimation = showCoinAnimation;
    std::erase_if(gridCoinCollectAnimInstances,
                  [](const engine::Ref<GridCoinCollectAnimationInstantiator>& r) { return !r; });
    bool playedHere = false;
    // Iterates over a copy, because PlayOn can create views or run a caller's callback, and either
    // may change the shared list. The null check in the loop covers handles that die along the
    // way.
    const auto instances = gridCoinCollectAnimInstances;
    for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
        GridCoinCollectAnimationInstantiator* other = it->get();
        if (!other) continue;
        if (other->gameObject().activeInHierarchy()) {
            // Every instantiator except the played one is ticker only: no coins and no completion
            // callback.
            other->PlayOn(fromValue, toValue, textTickTime, delayBeforeComplete, other != this);
            if (other == this) playedHere = true;
        } else {
            other->Set(toValue);
        }
    }
    if (!playedHere) {
        // Nothing can show here (inactive, or never created): the caller still hears the end.
        Set(toValue);
        if (OnCompleteCallback) {
            // Calls a copy, so the callback may assign a new OnCompleteCallback while it is
            // running.
            auto callback = OnCompleteCallback;
            callback();
        }
        CurrencyController::HandleBalanceChanged(CurrencyType::credits);
    }
}

void GridCoinCollectAnimationInstantiator::PlayOn(const engine::Decimal& fromValue, const engine::Decimal& toValue,
                                                  float textTickTime, float delayBeforeComplete, bool textTickerOnly) {
    // A play still open ends now, so its caller is not left waiting.
    if (playOpen_) Conclude(false);
    Create();
    playOpen_ = true;
    tickerOnly_ = textTickerOnly;
    ++playId_;
    // The callback is captured at the start, so changing OnCompleteCallback later affects the next
    // play and not this one.
    playCallback_ = textTickerOnly ? nullptr : OnCompleteCallback;

    if (statViewObject) statViewObject->SetActive(true);
    // Values of zero or more are stored in the members, so they also apply to later plays that
    // pass -1.
    if (textTickTime >= 0) textTweenTime = textTickTime;
    if (delayBeforeComplete >= 0) delayBeforeAnimationConclusion = delayBeforeComplete;
    startValue = fromValue;
    finalValue = toValue;
    if (statViewTextTween) statViewTextTween->Set(fromValue);

    const bool slides = tweenPointBeforePlay != engine::Vector2{0, 0};
    // With the default times and no slide this is 2 + 0.25 = 2.25 s, so a ticker-only play is
    // forced to end after 7.25 s. A slide adds 0.5 s, and a play with coins adds the animation's
    // own length.
    float nominal = (slides ? kSlideDuration : 0) + textTweenTime + delayBeforeAnimationConclusion;
    if (!textTickerOnly && anim) nominal += anim->NominalDuration();
    engine::Ref<GridCoinCollectAnimationInstantiator> self(this);
    const int id = playId_;
    watchdog_ = engine::Tweens::DelayedCall(
                    nominal + kWatchdogSlack,
                    [self, id] {
                        // Ignores a timer whose play has already ended or been replaced by one
                        // with a higher id.
                        if (!self || !self->playOpen_ || self->playId_ != id) return;
                        engine::Log::Warning("GridCoinCollectAnimationInstantiator: play on " +
                                             self->gameObject().name() + " did not end in time; ending it now");
                        self->Conclude(false);
                    },
                    true)
                    .SetTarget(this);

    if (!slides || !statViewObject) {
        Continue();
        return;
    }
    engine::Transform& view = statViewObject->transform();
    // The view starts at the off point and slides to local zero, which is its resting place. A
    // tweenPointBeforePlay of {0, 0} therefore means no slide at all.
    view.SetLocalPosition({tweenPointBeforePlay.x, tweenPointBeforePlay.y, 0});
    slide_ = engine::tween::LocalMove(view, {0, 0, 0}, kSlideDuration).OnComplete([self, id] {
        if (self && self->playOpen_ && self->playId_ == id) self->Continue();
    });
}

void GridCoinCollectAnimationInstantiator::Continue() {
    firstCoinReached = false;
    // Without coins there is no landing to wait for, so the first-coin step runs at once and the
    // play can still conclude.
    if (tickerOnly_ || !anim) {
        OnFirstCoin(tickerOnly_);
        return;
    }
    anim->coinExpansionEnabled = coinExpansionEnabled;
    int difference = 0;
    // One coin per credit gained, capped at maxCoins: with a cap of 10, going from 100 to 103
    // plays 3 coins and from 100 to 500 plays 10. A difference that does not fit an int gives
    // maxCoins for a gain and -1 otherwise; a loss that fits is passed on as a negative count.
    if (!(finalValue - startValue).TryToInt(difference)) difference = finalValue > startValue ? maxCoins : -1;
    anim->Play(std::min(maxCoins, difference));
    anim->SetShowCoinAnimation(ShowCoinAnimation);
}

void GridCoinCollectAnimationInstantiator::OnFirstCoin(bool /*textTickerOnly*/) {
    // Only the first deposit of an open play starts the tick; later coins and deposits after the
    // end are ignored.
    if (!playOpen_ || firstCoinReached) return;
    firstCoinReached = true;
    if (statViewTextTween) statViewTextTween->Tween(startValue, finalValue, textTweenTime);
    engine::Ref<GridCoinCollectAnimationInstantiator> self(this);
    const int id = playId_;
    concludeCall_ = engine::Tweens::DelayedCall(textTweenTime + delayBeforeAnimationConclusion, [self, id] {
                        if (self && self->playId_ == id) self->Conclude(false);
                    }).SetTarget(this);
}

void GridCoinCollectAnimationInstantiator::Conclude(bool objectGoing) {
    // Makes a second call harmless. The flag drops before the callback runs, so a callback that
    // leads back here cannot conclude the same play twice.
    if (!playOpen_) return;
    playOpen_ = false;
    concludeCall_.Kill();
    watchdog_.Kill();
    slide_.Kill();
    // Moved to a local and cleared first, so a callback that starts another play does not have its
    // new callback wiped.
    auto callback = std::move(playCallback_);
    playCallback_ = nullptr;
    // Ticker-only partners fire no completion.
    if (callback && !tickerOnly_) callback();
    if (disableWhenComplete && !objectGoing && statViewObject) {
        if (tweenPointBeforePlay == engine::Vector2{0, 0}) {
            statViewObject->SetActive(false);
        } else {
            // The tween captures the view rather than this object, so hiding it does not depend on
            // the instantiator.
            engine::Ref<engine::GameObject> view = statViewObject;
            slide_ = engine::tween::LocalMove(view->transform(), {tweenPointBeforePlay.x, tweenPointBeforePlay.y, 0},
                                              kSlideDuration)
                         .OnComplete([view] {
                             if (view) view->SetActive(false);
                         });
        }
    }
    CurrencyController::HandleBalanceChanged(CurrencyType::credits);
}

// Creates the view if needed and makes it visible, even when enabledByDefault is false. The number
// jumps without a tick.
void GridCoinCollectAnimationInstantiator::Set(const engine::Decimal& value) {
    Create();
    if (statViewTextTween) statViewTextTween->Set(value);
    if (statViewObject) statViewObject->SetActive(true);
}

void GridCoinCollectAnimationInstantiator::SetCoinStartPosition(engine::Vector3 worldPoint) {
    if (animObject) animObject->transform().SetPosition(worldPoint);
}
