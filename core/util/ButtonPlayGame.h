#pragma once
// The lobby's play button: reads PLAY at level 1 and "LEVEL n" later (kept up
// to date on "OnLocalize"), and enters the quiz scene. The titles' play buttons
// derive from it and replace the click with their entry-cost flow.
#include <functional>
#include <string>

#include "core/util/MyButton.h"

class Notification;
namespace engine {
class Text;
}

class ButtonPlayGame : public MyButton {
public:
    // The label; none once OverridePlayText replaced it for good.
    engine::Ref<engine::Text> buttonLabel;
    // Hooks for the subclasses.
    std::function<void(bool)> onPlayResult;
    std::function<void()> OnAnimationStarted;
    std::function<void()> overridePlayButtonClick;

    void SetupPlayText();
    void OnLocalize(const Notification& notification);
    // Shows `text` and forgets the label, so later level or language changes leave it.
    virtual void OverridePlayText(const std::string& text);

    void OnButtonClick() override;

    static constexpr const char* kTemplatePath = "Widgets/PlayButton";
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};
