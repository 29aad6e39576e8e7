#pragma once
// A stat view with its particle emitter: Play shows the old balance, flies the
// particles to the view, lets the view count to the new balance and punch, and
// concludes (real time) delayBeforeAnimationConclusion seconds after the last
// punch. Every play ends exactly once with OnCompleteCallback: also when the
// emitter cannot play, when this object or its view goes away first, and, as a
// last resort, after the play's nominal length plus kWatchdogSlack (real time).
// A view whose autoUpdate is off (it moves only with its payouts) is told by
// the play itself when the particles arrive.
#include <functional>

#include "engine/tween/Tween.h"
#include "ui/currency/StatViewInstantiatior.h"

class CurrencyParticles;

class CurrencyCollectAnimationInstantiator : public StatViewInstantiatior {
public:
    static constexpr float kSlideDuration = 0.5f;
    static constexpr float kWatchdogSlack = 5.0f;

    bool disableOnComplete = false;
    engine::Ref<engine::Transform> particlesStartPos;
    float delayBeforeAnimationConclusion = 0.25f;
    engine::Vector2 tweenPointBeforePlay{0, 0};
    std::function<void()> OnCompleteCallback;
    engine::Ref<CurrencyParticles> flyingParticles;

    void SetupAnimatedElements() override;
    virtual engine::GameObject* GetParticleSystemPrefabFromTheme() = 0;

    // `textTickTime` is not used; a negative `delayBeforeComplete` keeps the configured delay.
    void Play(int fromValue, const engine::Decimal& toValue, float textTickTime = 0, float delayBeforeComplete = -1,
              engine::GameObject* destinationObject = nullptr, engine::GameObject* originObject = nullptr);
    CurrencyParticles* GetParticles() const { return flyingParticles.get(); }

    // A play has started and not yet fired its completion.
    bool IsPlaying() const { return playOpen_; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Continue(int fromValue, engine::Decimal toValue, engine::Ref<engine::GameObject> destination,
                  engine::Ref<engine::GameObject> origin);
    // The view's last punch ended (or the play cannot run): wait, then finish.
    void Conclusion();
    // Fires the play's completion once and hides the view when asked.
    void Finish(bool objectGoing);

    bool playOpen_ = false;
    int playId_ = 0;
    std::function<void()> playCallback_;
    engine::Tween concludeCall_;
    engine::Tween watchdog_;
    engine::Tween slide_;
    engine::Tween tellView_;
};
