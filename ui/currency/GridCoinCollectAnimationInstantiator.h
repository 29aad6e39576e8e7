#pragma once
// The standard coin payout: a coin stat view with a grid coin animation. Play
// runs on every live, visible instantiator: the played one shows the coins and
// fires OnCompleteCallback; the others only tick their numbers in step. The
// number ticks from the first landing; the play concludes textTweenTime +
// delayBeforeAnimationConclusion later and tells the currency controller.
// Every play concludes exactly once: also when this object goes away first,
// and, as a last resort, after its nominal length plus kWatchdogSlack (real time).
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"
#include "ui/currency/GridCoinCollectAnimation.h"
#include "ui/currency/StatViewInstantiatior.h"

class PlayerCoinAddedBalance;

class GridCoinCollectAnimationInstantiator : public StatViewInstantiatior {
public:
    enum class StoreButtonBehavior { None = 0, Hide = 1, Uninteractable = 2 };

    static constexpr float kSlideDuration = 0.5f;
    static constexpr float kWatchdogSlack = 5.0f;

    StoreButtonBehavior storeButtonStartBehavior = StoreButtonBehavior::None;
    bool disableWhenComplete = false;
    engine::Ref<engine::Transform> animParentXfm;
    int maxCoins = 10;
    float textTweenTime = 2;
    engine::Ref<engine::Transform> collectTarget;
    float delayBeforeAnimationConclusion = 0.25f;
    GridCoinCollectAnimation::BalanceCountOptions whenToCount = GridCoinCollectAnimation::BalanceCountOptions::OnDeposit;
    engine::Ref<PlayerCoinAddedBalance> playerCoinAddedBalance;
    engine::GameObject* StatViewObjectOverride = nullptr;
    engine::Ref<GridCoinCollectAnimation> AnimObjectOverride;
    engine::Vector2 tweenPointBeforePlay{0, 0};
    std::function<void()> OnCompleteCallback;
    engine::Ref<engine::GameObject> animObject;
    engine::Ref<GridCoinCollectAnimation> anim;
    engine::Decimal startValue = engine::Decimal(-999);
    engine::Decimal finalValue = engine::Decimal(999);
    bool firstCoinReached = false;
    bool coinExpansionEnabled = true;
    bool ShowCoinAnimation = true;

    // Every live instantiator, as weak handles.
    static std::vector<engine::Ref<GridCoinCollectAnimationInstantiator>> gridCoinCollectAnimInstances;

    void SetupAnimatedElements() override;
    engine::GameObject* GetPrefabFromTheme() override;
    void OverrideStatViewPostion(engine::RectTransform& rect) override;

    // -1 keeps the current tick time or delay.
    void Play(const engine::Decimal& fromValue, const engine::Decimal& toValue, float textTickTime = -1,
              float delayBeforeComplete = -1, bool showCoinAnimation = true);
    void Set(const engine::Decimal& value);
    void SetCoinStartPosition(engine::Vector3 worldPoint);
    void EnableCoinExpansion(bool enable) { coinExpansionEnabled = enable; }
    engine::GameObject* StatViewObject() const { return statViewObject.get(); }

    bool IsPlaying() const { return playOpen_; }
    bool IsTickerOnly() const { return tickerOnly_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayOn(const engine::Decimal& fromValue, const engine::Decimal& toValue, float textTickTime,
                float delayBeforeComplete, bool textTickerOnly);
    void Continue();
    void OnFirstCoin(bool textTickerOnly);
    // Fires the completion (unless ticker only), hides the view when asked and
    // tells the currency controller.
    void Conclude(bool objectGoing);

    bool playOpen_ = false;
    bool tickerOnly_ = false;
    int playId_ = 0;
    std::function<void()> playCallback_;
    engine::Tween concludeCall_;
    engine::Tween watchdog_;
    engine::Tween slide_;
};
