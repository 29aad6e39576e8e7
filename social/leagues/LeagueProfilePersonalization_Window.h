#pragma once
// The two-mode window for the player's name (typed or generated) or avatar.
// Each change is sent at once; nothing in the game opens it.
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeagueProfilePersonalization_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LeagueProfilePersonalization_Window";
    static constexpr const char* kAvatarButtonTemplate = "Prefabs/Leagues/PersonalizationAvatarButton";

    engine::Ref<engine::GameObject> changeNameWindow;
    engine::Ref<engine::GameObject> changeImageWindow;
    std::string avatarButtonTemplate = kAvatarButtonTemplate;
    engine::Ref<engine::InputField> nameChangeInputField;
    engine::Ref<engine::RectTransform> gridTransform;
    engine::Ref<engine::Button> confirmNameButton;
    engine::Ref<engine::Button> randomNameButton;
    engine::Ref<engine::Button> nameCloseButton;
    engine::Ref<engine::Button> avatarCloseButton;
    // The entry holds a generated name.
    bool randomName = false;

    void ShowAvatarWindow();
    void ShowNameWindow();
    void OnInputUpdated(const std::string& text);
    void RollRandomName();
    void ConfirmNameChange();
    void OnAvatarClicked(int avatarId);
    void OnAvatarClicked(const std::string& portraitId);
    void SaveChanges();
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

private:
    bool nameWired_ = false;
    bool avatarWired_ = false;
};

}  // namespace MXR::Social::Leagues
