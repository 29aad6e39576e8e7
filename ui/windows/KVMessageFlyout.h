#pragma once
// A short text that slides in, stays for its display time and slides out by
// itself. A touch, a level completion or a crowded main queue ends it at once;
// ending deactivates the window, which lets the flyout queue move on.
#include <functional>
#include <string>

#include "engine/input/EventHandlers.h"
#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Text;
}

class KVMessageFlyout : public MXRWindow, public engine::IPointerDownHandler {
public:
    static constexpr float kLeadIn = 0.3f;
    static constexpr float kSlide = 0.2f;
    static constexpr float kLeadOut = 0.3f;
    static constexpr float kHiddenY = 440;

    engine::Ref<engine::GameObject> flyoutParent;
    engine::Ref<engine::Text> flyoutText;
    engine::Ref<engine::Text> flyoutBackText;
    float displayDuration = 3;
    bool playingAnimation = false;
    bool showing = false;
    std::function<void()> onStartAction;

    void SetupMessage(const std::string& message, float displaySeconds, std::function<void()> startAction);
    void ProgressAnim();
    void OnDisplayComplete();
    void OnBeforeLevelComplete() { OnDisplayComplete(); }
    void OnPointerDown(engine::PointerEventData& eventData) override;

    template <class T>
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Display();
};

// The same flyout under a second type, for a second flyout template.
class KVMessageFlyoutAlt : public KVMessageFlyout {};
