#pragma once
// The small extra-life widgets: the countdown button of the lobby, the heart
// of the question screen, the flyout both open, and the awarded animation.
#include <functional>
#include <string>

#include "core/util/FrameSkipper.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/controls/UIEvent.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class Notification;

// The free-life countdown; "FREE" when bonus lives are on.
class ZBLExtraLifeButton : public engine::Behaviour {
public:
    static constexpr int kCoolDownFrames = 10;

    engine::Ref<engine::Image> freeLifeCooldownOverlay;
    engine::Ref<engine::Text> timeRemainingText;
    engine::Ref<engine::GameObject> labelOverlayObject;
    std::function<void(bool)> ExtraLifeStateChange;

    bool ExtraLifeAvailable() const { return extraLifeAvailable_; }
    // Raises ExtraLifeStateChange only on a change.
    void SetExtraLifeAvailable(bool value);
    engine::UIEvent<>& onClick();

    void Init() { UpdateCoolDown(); }
    void UpdateCoolDown();

    // Builds the button under `parent`; a tap opens the info flyout.
    static ZBLExtraLifeButton& Build(engine::GameObject& parent);

protected:
    void OnEnable() override;

private:
    bool extraLifeAvailable_ = false;
    engine::Ref<FrameSkipper> skipper_;
};

// The heart: full with a free life, empty while it cools down.
class ZBLExtraLifeIcon : public FrameSkipper {
public:
    static constexpr int kCheckFrames = 30;
    static constexpr const char* kUsedMessage = "OnExtraLifeUsed";

    ZBLExtraLifeIcon() { framesToSkip = kCheckFrames; }

    engine::Ref<engine::Image> heartIcon;
    std::string hasExtraLife, noExtraLife;
    engine::Ref<engine::Text> extraLifeQuantityText;

    void UpdateLogic() override { UpdateExtraLifeStatus(); }
    void UpdateExtraLifeStatus();
    void OnExtraLifeUsed(const Notification& notification);
    void OnClick();

    // Builds the heart under `parent`.
    static ZBLExtraLifeIcon& Build(engine::GameObject& parent);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool listening_ = false;
};

// The flyout: with a free life the heart and what it does; without one the
// broken heart and the time until the next.
class ZBLExtraLifeInfoPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExtraLifeInfoPopup";
    static constexpr int kTimerFrames = 30;

    engine::Ref<engine::Image> heartImage;
    std::string heartSprite, brokenHeartSprite;
    engine::Ref<engine::GameObject> timerGroup;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> descText;

    void TimerUpdate();
    void Close() { CloseWindow(); }

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;

private:
    void ShowAvailable();
    engine::Ref<FrameSkipper> skipper_;
};

// Shows the free-life count rising by one.
class ZBLExtraLifeAwarded : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExtraLifeAwarded";
    static constexpr float kPopDelay = 0.8f;
    static constexpr float kCloseDelay = 0.6f;

    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Text> extraLifeText;
    engine::Ref<engine::ParticleSystem> trailParticles;
    engine::Vector3 offSetVector{0.25f, 0, 0};
    float statViewDelay = 0.65f;

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;

private:
    engine::Routine ContinueRoutine();
};

namespace ZBLExtraLifeWidgets {
void Register();
}
