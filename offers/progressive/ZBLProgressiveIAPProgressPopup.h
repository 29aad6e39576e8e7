#pragma once
// The progressive sale's progress window, opened after a counted level: the
// tier bar moves one step and the window fades out. When the step completes a
// tier it queues the offer window behind itself and reveals the new bonus in
// a gift, opened by a tap or by itself after 5 s, then closes.
#include <functional>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine
class ZBLProgressiveIAPHandler;

class ZBLProgressiveIAPProgressPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLProgressiveIAPProgressPopup";
    // Seconds an unopened gift waits before it opens by itself.
    static constexpr float kGiftWait = 5.0f;

    engine::Ref<engine::Text> fillText;
    engine::Ref<engine::Text> freeText;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Slider> sliderProgressBar;
    engine::Ref<engine::CanvasGroup> banner;
    engine::Ref<engine::CanvasGroup> barParent;
    engine::Ref<engine::CanvasGroup> giftClosed;
    engine::Ref<engine::CanvasGroup> giftOpened;
    engine::Ref<engine::GameObject> giftParticleSystem;
    engine::Ref<engine::Button> openGiftButton;
    engine::Ref<engine::CanvasGroup> windowGroup;
    std::function<void()> pendingStart;
    bool hasGiftOpened = false;
    ZBLProgressiveIAPHandler* handler = nullptr;

    // Starts the step now, or when the window shows if it is still queued.
    void Init();
    void AnimateProgressBar();
    // The bar's fraction, on whichever bars exist.
    void SetBar(float fraction);
    // The step the window shows, read when it starts.
    bool tierReached() const { return tierReached_; }

    // "GET {0} MORE" with "{n}%".
    static std::string GiftText(int percent);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;

private:
    engine::Routine BarRoutine(float target, int progress, int requirement);
    engine::Routine GiftRoutine();
    void OpenGiftNow();
    void TweenBar(float target, float seconds);
    void Fade(engine::CanvasGroup* group, float alpha, float seconds);

    bool tierReached_ = false;
    bool giftRunning_ = false;
    engine::RoutineHandle barRoutine_;
};
