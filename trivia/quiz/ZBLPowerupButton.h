#pragma once
// The base of the question screen's powerup buttons. It holds the whole life
// of a powerup on screen: when the button shows and what it costs, the
// one-time first-use help under a darkened screen, the glow while time runs
// out, and the tap: pay or use free, else "NOT ENOUGH GEMS!" and a detour
// to the gem store from which the question resumes.
#include <functional>
#include <memory>
#include <string>

#include "core/util/MyButton.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class ZBLPowerup;

class ZBLPowerupButton : public MyButton {
public:
    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kGlowSeconds = 0.5f;
    static constexpr float kNotEnoughGemsSeconds = 3.5f;
    // The child the tooltips stand on: the top of the button's face.
    static constexpr const char* kToolTipAnchor = "ToolTipAnchor";

    // ---- fields, in declared order ----
    engine::Ref<engine::Text> costText;
    // Shown only with a price.
    engine::Ref<engine::Image> currencyIcon;
    engine::Ref<engine::ParticleSystem> glow;
    // Made by the subclass's getter on first use.
    std::shared_ptr<ZBLPowerup> powerup_;
    engine::Ref<engine::GameObject> notEnoughCoinsTooltip;
    engine::Ref<engine::GameObject> ftuxTooltip;
    bool isShowingFTUX = false;
    bool startedGlow = false;
    // Runs once after the next tap that is not ignored, then is cleared.
    std::function<void()> supplmentalOneTimeOnClickAction;

    // ---- virtual operations, in slot order (the start-up hook is MyButton's) ----
    void OnButtonClick() override;
    virtual ZBLPowerup& powerup() = 0;
    virtual std::string pref_ftux_shown_key() const { return ""; }
    virtual void CheckFTUX();
    virtual void OnPowerupSuccess() {}
    virtual void OnPowerupFailed();
    virtual std::string GetFtuxText() const { return ""; }
    virtual bool IsPowerupAvailable() { return true; }
    virtual bool IsEligibleToShowInQOTD() const { return true; }
    virtual void SetupButtonUI();
    virtual void PlayReminderAnim(int remainingTime);
    virtual bool IsEligibleToShow();

    // When eligible: sets the price and fades the button in.
    void UpdateButton();
    void FadeOut();
    void DisableButton();
    // The first-use tooltip goes and the mask closes with its fade; once it has
    // closed the clock restarts, the powerup applies and the first-use window closes.
    void HideFTUXAndRefresh();
    // The store closed: after 0.2 s the question comes back, or once an open
    // free-hint offer closes.
    void CheckOOC();
    void ContinueGame();

    // The button's interactable state (false without a button).
    bool IsInteractable() const;

protected:
    // The cost the controller is charged now: nothing while free.
    int CostNow();
    // A glow stopped with the object must not block the next one.
    void OnDisable() override;

private:
    engine::Button* Widget() const;
    // The tooltip anchor when the button has one, else the button itself.
    engine::GameObject& ToolTipTarget();
    engine::CanvasGroup& Group();
    engine::Routine FadeInRoutine();
    engine::Routine FadeOutRoutine();
    engine::Routine GlowRoutine();
    engine::Routine WaitForStoreClosed();
};
