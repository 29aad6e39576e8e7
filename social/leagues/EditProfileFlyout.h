#pragma once
// The profile editor: the name and the picture (an unlocked portrait or an
// avatar). Changes go into the profile at once and are sent once, on close.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class InputField;
class RectTransform;
}  // namespace engine

namespace MXR::Social::Leagues {

// One choice of the editor: an avatar by id or a portrait by name.
class EditProfileAvatarSelectionItem : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::GameObject> selectedAvatarIdentifier;
    int thisAvatarId = -1;
    std::string myAvatarIdString;
    std::function<void(EditProfileAvatarSelectionItem&)> OnAvatarSelection;

    int AvatarId() const { return thisAvatarId; }
    const std::string& AvatarIDString() const { return myAvatarIdString; }

    void Setup(int avatarId);
    void Setup(const std::string& portraitId);
    // The selected mark follows the player's profile.
    void Refresh();
    void OnAvatarClicked();

private:
    void Wire(const std::string& id);
};

class EditProfileFlyout : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/EditProfileFlyout";
    static constexpr const char* kChoiceTemplatePath = "Prefabs/Leagues/EditProfileAvatarSelectionItem";

    std::string avatarButtonTemplate = kChoiceTemplatePath;
    engine::Ref<engine::RectTransform> gridTransform;
    engine::Ref<engine::InputField> nameChangeInputField;
    engine::Ref<engine::Button> button_close;
    bool saveChanges = false;
    std::vector<engine::Ref<EditProfileAvatarSelectionItem>> avatarSelectionItems;
    std::string originalName;

    void RefreshAvatars();
    void ConfirmNameChange();
    void OnAvatarClicked(EditProfileAvatarSelectionItem& item);
    void OnPortraitClicked(EditProfileAvatarSelectionItem& item);
    void SaveChanges();
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void BuildChoiceTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;

private:
    EditProfileAvatarSelectionItem* AddChoice();
    bool built_ = false;
};

}  // namespace MXR::Social::Leagues
