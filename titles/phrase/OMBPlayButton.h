#pragma once
// The phrase title's play button, in the lobby and on the level-fail panel:
// CONTINUE resumes a level in progress for free; otherwise it takes the
// level's coin entry fee, flies coins into the cost badge and loads the game
// scene 1.25 s later; short of coins it opens the store.
#include <functional>
#include <string>

#include "core/util/ButtonPlayGame.h"
#include "engine/routine/Routine.h"

class CoinCurrencyCollectAnimationInstantiator;
namespace engine {
class Text;
}

class Notification;

class OMBPlayButton : public ButtonPlayGame {
public:
    static constexpr float kSceneLoadDelay = 1.25f;
    static constexpr const char* kPurchaseSource = "Level Start";
    static constexpr int kCoinsPerParticle = 10;

    // ---- editor references ----
    engine::Ref<engine::Text> entryCostText;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnim;
    // Where paid coins fly; its object is the cost badge.
    engine::Ref<engine::Transform> coinFlyTo;
    bool showInterstitialAd = false;
    // Has no behaviour; kept for the layouts that set it.
    bool forceContinueState = false;

    // The economy's entry fee.
    static int EntryCost();
    // A level in progress: a resumable save in the lobby, an unpaid level in the game.
    static bool ShowContinueState();

    void UpdateUI();
    void OnButtonClick() override;
    // The label reads `text` for good, without the cost badge.
    void OverridePlayText(const std::string& text) override;
    // Off the lobby, CONTINUE reports the result but does not reload the game.
    void SetCancelButtonActionOnContinue(bool value) { cancelButtonActionOnContinue_ = value; }

    // A paid tap is waiting for its coins before loading the game.
    bool IsPaying() const { return paying_; }

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class OMBPlayButtonLocalizer;
    void ReportResult(bool played);
    engine::Routine WaitForCoinsThenPlay();

    std::function<void()> overrideAction_;
    bool cancelButtonActionOnContinue_ = false;
    bool paying_ = false;
};

// Hears a new language for the play button on its object, so CONTINUE stays
// CONTINUE (the shared button's own handler would write the level instead).
class OMBPlayButtonLocalizer : public engine::Behaviour {
public:
    engine::Ref<OMBPlayButton> play;
    void OnLocalize(const Notification& notification);
};
