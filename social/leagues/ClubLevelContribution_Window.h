#pragma once
// The window in which a member gives one of the economy's amounts to the club
// level, once per cooldown: the coin window, and the gem window derived from it.
#include <optional>
#include <string>
#include <vector>

#include "core/util/FrameSkipper.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "engine/tween/Tween.h"

class CoinCurrencyCollectAnimationInstantiator;
class CurrencyCollectAnimationInstantiator;
class GemsCollectAnimationInstantiator;
class Notification;
class UGUINetworkedButton;

namespace engine {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

enum class ContributeState { MAX_LEVEL = 0, CONTRIBUTE = 1, TIMER = 2, WAIT = 3 };

class ClubLevelContribution_Window : public FrameSkipper {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ClubLevelContribution_Window";
    static constexpr float kSliderSeconds = 0.3f;
    static constexpr float kDebitWait = 0.25f;

    engine::Ref<engine::Text> clubNameText;
    engine::Ref<engine::Text> clubLevelText;
    engine::Ref<engine::Text> progressRemainingText;
    engine::Ref<engine::Text> contributeButtonLabel;
    std::vector<engine::Ref<engine::Text>> choiceButtonsText;
    engine::Ref<engine::GameObject> contributeButtonAmountGroup;
    engine::Ref<engine::Text> contributeButtonAmount;
    engine::Ref<engine::GameObject> contributeButtonTimeGroup;
    engine::Ref<engine::Text> contributeButtonTime;
    engine::Ref<UGUINetworkedButton> contributeButton;
    engine::Ref<engine::GameObject> contributeButtonOverlay;
    engine::Ref<engine::GameObject> contributeLowCreditsError;
    engine::Ref<engine::GameObject> contributeCooldownError;
    engine::Ref<engine::GameObject> contributeMaxLevelError;
    engine::Ref<engine::GameObject> contributeAnimParent;
    std::vector<engine::Ref<engine::Button>> selectionButtons;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinsGainedAnim;
    engine::Ref<engine::CanvasGroup> choicesCanvasGroup;
    engine::Ref<engine::Slider> clubLevelSlider;

    std::optional<std::vector<engine::Decimal>> contributionValues;
    engine::DateTime lastDonationTime = engine::DateTime::MinValue;
    engine::Decimal ContributionAmountFractional;
    engine::Decimal ContributionAmountCredits;
    int ContributionIndex = -1;

    int SelectedIndex() const { return selectedIndex; }
    // Kept within the options the economy holds.
    void SetSelectedIndex(int index);
    bool isAnimating() const { return _isAnimating; }
    bool isAwaitingResponse() const { return _isAwaitingResponse; }
    bool isAwaitingPing() const { return _isAwaitingPing; }
    ContributeState buttonState() const { return state_; }

    void RefreshUI(bool instant);
    void SetContributeButtonState(ContributeState state);
    void ContributeButton_OnInitialClick();
    void ContributeButton_OnConnectionClick(bool result);
    void OnContributeButtonClick();
    void SuccessfulContribution(bool success);
    void ConcludeAnimation();
    // A tap on the locked button (its overlay): shows why it is locked.
    void OnLockedButtonTapped();
    void OnMyGuildUpdate(const Notification& notification);

    void UpdateLogic() override;
    virtual void StartWindow();
    virtual void SetSliderValue(float value, bool instant);
    virtual void SetProgressRemainingText(bool instant);
    virtual bool CheckAllowedAndShowError();
    virtual void DeferredUpdate(bool success);

    // The coin or the gem window, by the running title's contribution currency.
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    // Listens for club updates and wires the contribute button and the balance's
    // count-up (and its store button) of the window's currency.
    void WireWindow(CurrencyCollectAnimationInstantiator* gained, bool gems);
    // The cooldown, the balance (short: off to the store of the window's currency)
    // and the top level, in that order; shows why a contribution cannot go.
    bool CheckAllowed(bool gems);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The balance the options are paid from.
    virtual engine::Decimal Balance() const;
    // Leaves for the store: the purchase point, the store window, then closes.
    void GoToStore(bool gems);
    bool CooldownRunning() const;
    bool AtTopLevel() const;
    void PlayCollect(CurrencyCollectAnimationInstantiator* anim, const engine::Decimal& balance);
    void HideErrors();
    void CloseThis();

    int selectedIndex = 1;
    bool _isAnimating = false;
    bool _isAwaitingResponse = false;
    bool _isAwaitingPing = false;
    ContributeState state_ = ContributeState::CONTRIBUTE;
    engine::Tween sliderTween_;
    engine::Tween deferred_;
    bool observing_ = false;
};

class ClubLevelContribution_WindowGems : public ClubLevelContribution_Window {
public:
    engine::Ref<GemsCollectAnimationInstantiator> gemGainedAnim;

    void StartWindow() override;
    void SetProgressRemainingText(bool instant) override;
    bool CheckAllowedAndShowError() override;
    void DeferredUpdate(bool success) override;

protected:
    engine::Decimal Balance() const override;
};

}  // namespace MXR::Social::Leagues
