/*
 * Runs a payout as a chain: Play opens it and shows the old balance, Continue sends the particles
 * or counts at once, the view's OnAnimateComplete leads to Conclusion, and Finish fires the
 * callback. SetupAnimatedElements must come first, since it hooks up the view and makes the
 * emitter. The delayed steps compare playId_ with the id they were started with, so one left over
 * from an earlier play does nothing. The watchdog and the disable and destroy hooks go straight to
 * Finish.
 */
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"

#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"

void CurrencyCollectAnimationInstantiator::SetupAnimatedElements() {
    engine::Ref<CurrencyCollectAnimationInstantiator> self(this);
    // Hooked up before the template check, so a payout without an emitter still hears that its
    // view is done.
    if (StatView)
        StatView->OnAnimateComplete = [self] {
            if (self) self->Conclusion();
        };
    engine::GameObject* prefab = GetParticleSystemPrefabFromTheme();
    if (!prefab) {
        engine::Log::Error("CurrencyCollectAnimationInstantiator: no particle template for " + gameObject().name());
        return;
    }
    engine::Transform* parent = particlesStartPos ? particlesStartPos.get() : &transform();
    if (engine::GameObject* made = engine::Instantiate(prefab, parent, false))
        flyingParticles = made->GetComponentInChildren<CurrencyParticles>(true);
}

void CurrencyCollectAnimationInstantiator::Play(int fromValue, const engine::Decimal& toValue, float /*textTickTime*/,
                                                float delayBeforeComplete, engine::GameObject* destinationObject,
                                                engine::GameObject* originObject) {
    // A play still open ends now, so its caller is not left waiting.
    if (playOpen_) Finish(false);
    playOpen_ = true;
    ++playId_;
    // Copied at the start: changing OnCompleteCallback during a play affects only later plays.
    playCallback_ = OnCompleteCallback;

    if (!hasCreated || !statViewObject) {
        engine::Log::Error("CurrencyCollectAnimationInstantiator attempting to play but stat view has not been created.");
        // Even a play that can't run completes through the delay, not inside this call. It uses
        // the delay already configured, as delayBeforeComplete is applied further down.
        Conclusion();
        return;
    }
    // Overwrites the field, so the value lasts: after a play with 1, a later play with -1 also
    // waits 1 second.
    if (delayBeforeComplete >= 0) delayBeforeAnimationConclusion = delayBeforeComplete;

    statViewObject->SetActive(true);
    if (StatView) {
        StatView->SetBalanceNow(engine::Decimal(fromValue));
        StatView->SetTargetBalance(toValue);
    } else {
        SetStatViewValue(fromValue);
    }

    // A zero point means no slide. With {0, 200} the view starts at local y 200 and moves to 0 in
    // half a second before anything flies.
    const bool slides = tweenPointBeforePlay != engine::Vector2{0, 0};
    // A bonus-reward emitter tells no view: its end must come from whoever plays it.
    if (!flyingParticles || flyingParticles->tellsStatView()) {
        const float punches = StatView ? StatView->countUpTime + CurrencyStatView::kPunchDuration : 0;
        const float delay = flyingParticles ? flyingParticles->statViewDelay : 0;
        // With a slide and the default delays this is 0.5 + 0.65 + 0.25 = 1.4 seconds plus the
        // count and punch time; the watchdog fires 5 seconds after that. Any new stage of a play
        // must be added here, or a long play may be cut short.
        const float nominal = (slides ? kSlideDuration : 0) + delay + punches + delayBeforeAnimationConclusion;
        engine::Ref<CurrencyCollectAnimationInstantiator> self(this);
        const int id = playId_;
        watchdog_ = engine::Tweens::DelayedCall(
                        nominal + kWatchdogSlack,
                        [self, id] {
                            if (!self || !self->playOpen_ || self->playId_ != id) return;
                            engine::Log::Warning("CurrencyCollectAnimationInstantiator: play on " +
                                                 self->gameObject().name() + " did not end in time; ending it now");
                            self->Finish(false);
                        },
                        true)
                        .SetTarget(this);
    }

    // Held as handles because either object may be destroyed during the slide; Continue then does
    // without it.
    engine::Ref<engine::GameObject> destination(destinationObject);
    engine::Ref<engine::GameObject> origin(originObject);
    if (!slides) {
        Continue(fromValue, toValue, destination, origin);
        return;
    }
    engine::Transform& view = statViewObject->transform();
    view.SetLocalPosition({tweenPointBeforePlay.x, tweenPointBeforePlay.y, 0});
    engine::Ref<CurrencyCollectAnimationInstantiator> self(this);
    const int id = playId_;
    slide_ = engine::tween::LocalMove(view, {0, 0, 0}, kSlideDuration).OnComplete([=] {
        if (self && self->playOpen_ && self->playId_ == id) self->Continue(fromValue, toValue, destination, origin);
    });
}

void CurrencyCollectAnimationInstantiator::Continue(int fromValue, engine::Decimal toValue,
                                                    engine::Ref<engine::GameObject> destination,
                                                    engine::Ref<engine::GameObject> origin) {
    if (!flyingParticles) {
        // Nothing to fly: the view counts at once.
        if (StatView) StatView->UpdateBalance(false);
        // If the view started no punch, no completion can be expected from it, so the play
        // concludes here.
        if (!StatView || !StatView->IsPunching()) Conclusion();
        return;
    }
    if (origin) flyingParticles->SetOrigin(*origin);
    // The caller's destination comes first, then the view's icon, then the view object itself.
    engine::Vector3 target = destination ? destination->transform().position()
                             : StatView  ? StatView->AppleIcon().position()
                                         : statViewObject->transform().position();
    int count = 0;
    // Going from 100 to 350 gives 250, and from 350 to 100 gives -250, whose sign PlayParticles
    // drops. If the difference doesn't convert to an int, no trail particles are asked for but the
    // payout goes on.
    if (!(toValue - engine::Decimal(fromValue)).TryToInt(count)) count = 0;
    const auto result = flyingParticles->PlayParticles(target, count, true);
    // Without a StatView there is no punch to wait for, so a play with a telling emitter stays
    // open until the watchdog, unless a new play or a disable ends it sooner.
    if (!flyingParticles->tellsStatView() || !StatView) return;
    if (result == CurrencyParticles::PlayResult::Dropped) {
        // The emitter shows nothing now; its view still gets the news it would have posted.
        StatView->UpdateBalance(false);
        return;
    }
    if (!StatView->autoUpdate) {
        // A view switched off to move only with its payouts ignores the emitter's
        // message: this payout tells it when the particles arrive.
        engine::Ref<CurrencyCollectAnimationInstantiator> self(this);
        const int id = playId_;
        tellView_ = engine::Tweens::DelayedCall(flyingParticles->statViewDelay, [self, id] {
                        if (self && self->playOpen_ && self->playId_ == id && self->StatView)
                            self->StatView->UpdateBalance(false);
                    }).SetTarget(this);
    }
}

void CurrencyCollectAnimationInstantiator::Conclusion() {
    // Further calls during the wait are ignored and don't extend it, as are view completions that
    // arrive when no play is open.
    if (!playOpen_ || concludeCall_.IsActive()) return;
    engine::Ref<CurrencyCollectAnimationInstantiator> self(this);
    const int id = playId_;
    // Real time: a paused or slowed game still finishes its payout.
    concludeCall_ = engine::Tweens::DelayedCall(
                        delayBeforeAnimationConclusion,
                        [self, id] {
                            if (self && self->playId_ == id) self->Finish(false);
                        },
                        true)
                        .SetTarget(this);
}

void CurrencyCollectAnimationInstantiator::Finish(bool objectGoing) {
    if (!playOpen_) return;
    // Closed before the callback runs, so a Finish reached from inside the callback returns at
    // once and the completion can't fire twice.
    playOpen_ = false;
    concludeCall_.Kill();
    watchdog_.Kill();
    slide_.Kill();
    tellView_.Kill();
    auto callback = std::move(playCallback_);
    playCallback_ = nullptr;
    if (callback) callback();
    // When the object is being disabled or destroyed, the callback has still fired but no hiding
    // or new tween is started.
    if (!disableOnComplete || objectGoing || !statViewObject) return;
    if (tweenPointBeforePlay == engine::Vector2{0, 0}) {
        statViewObject->SetActive(false);
        return;
    }
    // The play is already closed, so this tween needs only the view's handle and no play id.
    engine::Ref<engine::GameObject> view = statViewObject;
    slide_ = engine::tween::LocalMove(view->transform(), {tweenPointBeforePlay.x, tweenPointBeforePlay.y, 0},
                                      kSlideDuration)
                 .OnComplete([view] {
                     if (view) view->SetActive(false);
                 });
}

// A disable followed by a destroy completes the play once, as the second Finish finds it closed.
void CurrencyCollectAnimationInstantiator::OnDisable() { Finish(true); }

void CurrencyCollectAnimationInstantiator::OnDestroy() { Finish(true); }
