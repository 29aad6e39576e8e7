#pragma once
// The portrait event's bars on the level-complete screens: from the stars
// before this level to the stars after it, against the portrait they pay
// towards, then the unlocked portrait's popup when the level unlocked one.
// `PortraitCollectionBar` holds what the main title's bar and the phrase
// title's bar share.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class PortraitCollectionLevelCompleteButton;
class TweenCoinsText;

class PortraitCollectionBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> readyToCollectionIcon;
    engine::Ref<TweenCoinsText> progressText;
    engine::Ref<PortraitCollectionLevelCompleteButton> levelCompleteButton;
    // Kept while the bar is inactive; runs once when it is first shown.
    std::function<void()> pendingSetup;
    // True while the unlock sequence runs; the level-complete screen waits on it.
    bool waitingForUnlock = false;

    virtual void Init(bool animate) = 0;

    // Where this level's stars take the bar: the price it fills against, the
    // stars before the level, the fill after it and the portrait shown.
    struct Plan {
        int target = 0;
        int start = 0;
        float startFill = 0;
        float endFill = 0;
        std::string portrait;
        bool unlocked = false;
    };
    // Null without a running event.
    static bool MakePlan(int levelStars, Plan& plan);

    float shownFill() const;
    std::string shownText() const;

protected:
    void OnEnable() override;
    // Keeps the set-up for the first showing when the bar is not active.
    bool Postpone(bool animate);
    void RefreshButton();
    void SetFill(float fill);
    void SetText(const std::string& text);
    void ShowPortrait(const std::string& name);
    void ShowReady(bool shown);
    // The ready icon shows and fades in after 2.5 s.
    void FadeInReady();
    // Opens the unlocked portrait after 3 s; `replayOnClose`: an incomplete
    // collection's close also replays the popup's effects.
    engine::Routine UnlockSequence(bool replayOnClose);
    static std::string Percent(float share);
    static std::string StarsOf(float value, int target);

    engine::Tween fillTween_;
    engine::Tween textTween_;
};

class ZBLPortraitCollectionProgressbar : public PortraitCollectionBar {
public:
    float fillTimer = 2;
    // It sits on the new level-complete screen.
    bool isV2LevelComplete = false;

    void Init(bool animate) override;
    // Before the animation on the new screen: the bar where this level found it.
    void SetCurrentFillState();

private:
    engine::Routine TextRefresh();
    engine::Routine QuietUnlockSequence();
};
