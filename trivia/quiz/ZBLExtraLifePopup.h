#pragma once
// Opened by the quiz controller after a wrong answer that a free extra life
// redeems. Continue opens the between-question screen and plays the
// transition, whose end closes the popup. The video form is never shown.
#include <string>

#include "services/AdEntryTag.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine
class FrameSkipper;

class ZBLExtraLifePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExtraLifePopup";
    static constexpr const char* kTransitionState = "ExtraLifeTransition";
    // The transition's length; its end closes the popup.
    static constexpr float kTransitionSeconds = 0.5f;
    static constexpr int kTimerFrames = 10;

    // ---- fields, in declared order ----
    engine::Ref<engine::GameObject> rewardedVideoPopup;
    engine::Ref<engine::GameObject> basicPopup;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> OGContinueButton;
    engine::Ref<engine::Button> getFreeLivesButton;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> extraLifeQuantityText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> OGinfoText;
    engine::Ref<engine::Behaviour> extraLifeRewardedButton;
    engine::Ref<engine::Animator> animator;
    bool init = false;
    AdEntryTag myTag = AdEntryTag::unknown;

    // The basic form, whatever `rewardedPopup` says; the first tag is kept.
    void Init(bool rewardedPopup, AdEntryTag tag);
    void OnContinueClicked();
    void UpdateTimerText();

    static int videosWatched();
    static void setVideosWatched(int value);

    // "mm:ss" until the next free life, "hh:mm:ss" from an hour on.
    static std::string Countdown();
    // The trivia save's free life (none without a save), and the count of 0 or 1.
    static bool FreeLifeReady();
    static int TotalFreeLivesAvailable();

    // The dimmed backdrop, panel, banner, heart and message the extra-life
    // windows share; returns the panel.
    static engine::GameObject& BuildLayout(engine::GameObject& root, const std::string& title,
                                           const std::string& message, bool heartFull);
    // A captioned pill button on the panel at height `y` from its bottom.
    static engine::Button& AddButton(engine::GameObject& panel, const std::string& name, const std::string& caption,
                                     float y, bool primary);
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;

private:
    engine::Ref<FrameSkipper> skipper_;
};
