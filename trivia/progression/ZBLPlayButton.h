#pragma once
// The trivia lobby's play button: shows what the next quiz costs (coins, a
// free marker, or "continue" for an entry paid but not used), takes the cost
// from the coins, flies coins into the button and loads the game scene 1.25 s
// later; short of coins it opens the store instead.
#include <string>

#include "core/util/ButtonPlayGame.h"
#include "engine/routine/Routine.h"

class CoinCurrencyCollectAnimationInstantiator;
class TweenCoinsText;

class ZBLPlayButton : public ButtonPlayGame {
public:
    static constexpr float kSceneLoadDelay = 1.25f;
    static constexpr float kCostCountTime = 0.2f;
    static constexpr const char* kPurchaseSource = "Start Quiz";
    // The template the trivia titles put in their lobby in place of the shared play button.
    static constexpr const char* kTemplatePath = "Widgets/ZBLPlayButton";

    // ---- editor references ----
    engine::Ref<TweenCoinsText> entryCostText;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnim;
    // Where paid coins fly; its object is the coin icon.
    engine::Ref<engine::Transform> coinFlyTo;
    engine::Ref<engine::GameObject> playTextGO;
    // The caption while entry is free for new players.
    engine::Ref<engine::GameObject> playTextFtuxGO;
    // Optional.
    engine::Ref<engine::GameObject> coinCostContainer;
    engine::Ref<engine::GameObject> freeCostGO;
    engine::Ref<engine::GameObject> continueObject;
    // First player level that pays; copied from the economy at creation.
    int costStartLevel = 3;

    // The economy's cost of the next quiz.
    int entryCost() const;
    // An entry was paid and not used yet, and this title carries it over.
    bool canContinueForFree() const;

    void UpdateEntryCostText();
    void OnButtonClick() override;
    // The base's override, and the cost's group goes away with it.
    void OverridePlayText(const std::string& text) override;

    // "OnStarMultiChanged": the cost counts to the new tier's.
    void OnStarMultiChanged(const Notification& notification);
    // "OnGameEventControllerUpdate": a live event may have made entry free.
    void OnGameEventControllerUpdate(const Notification& notification);

    // A paid tap is waiting for its coins before loading the game.
    bool IsPaying() const { return paying_; }

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static int PlayerLevel();
    bool FreeByLevel() const { return PlayerLevel() < costStartLevel; }
    void ObserveStarMulti(bool on);
    void EnterFree();
    void PayAndEnter();
    void ShortOfCoins();
    void ReportResult(bool played);
    engine::Routine WaitForCoinsThenPlay();

    bool observingEvents_ = false;
    bool observingStarMulti_ = false;
    bool paying_ = false;
};
