#pragma once
// The window in which the leader edits my club: the club form in edit mode,
// with a message strip at its top that fades in, holds and fades out.
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeaguesUICreateGuildView;

class ClubEdit_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ClubEdit_Window";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 3.5f;

    engine::Ref<LeaguesUICreateGuildView> editGuildView;
    engine::Ref<engine::CanvasGroup> flyoutCanvasGroup;
    engine::Ref<engine::Text> flyoutText;

    void ShowTopFlyoutWithMessage(const std::string& message);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
};

}  // namespace MXR::Social::Leagues
