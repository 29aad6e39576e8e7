#pragma once
// The guess-the-answers lobby's play button: free below a starting level,
// otherwise it takes the level's coin entry cost, flies coins into the button
// and loads the game scene 1.25 s later; short of coins it opens the store.
// It stays untappable until the question data has loaded, and while there are
// no questions at all.
#include <string>

#include "core/util/ButtonPlayGame.h"
#include "engine/routine/Routine.h"

class CoinCurrencyCollectAnimationInstantiator;
class Notification;
class TweenCoinsText;

class CVNPlayButton : public ButtonPlayGame {
public:
    static constexpr float kSceneLoadDelay = 1.25f;
    static constexpr float kCostCountTime = 0.2f;
    static constexpr const char* kPurchaseSource = "Start Quiz";
    static constexpr int kCoinsPerParticle = 10;

    // ---- editor references ----
    engine::Ref<TweenCoinsText> entryCostText;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnim;
    // Where paid coins fly; its object is the coin icon.
    engine::Ref<engine::Transform> coinFlyTo;
    // First player level that pays.
    int costStartLevel = 3;
    engine::Ref<engine::GameObject> playTextGO;
    engine::Ref<engine::GameObject> playTextFtuxGO;

    // The economy's entry cost.
    static int EntryCost();

    void OnButtonClick() override;
    // "OnStarMultiChanged": the cost counts up to the economy's.
    void OnStarMultiChanged(const Notification& notification);

    // A paid tap is waiting for its coins before loading the game.
    bool IsPaying() const { return paying_; }

    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static int PlayerLevel();
    void ObserveStarMulti(bool on);
    // Interactive once the parser has loaded and holds questions.
    void UpdateInteractable();
    void ReportResult(bool played);
    engine::Routine WaitForCoinsThenPlay();

    bool observingStarMulti_ = false;
    bool paying_ = false;
};
