#pragma once
// Lets the player mark exactly three preferred sub-categories, one chip per
// sub-category of the question bank; PLAY is usable with three chosen.
#include <functional>
#include <string>
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LayoutElement;
class Text;
class Transform;
}  // namespace engine

// A chip. Its own flag flips on every tap; what it shows is the popup's call.
class ZBLCategoryPreferencesItem : public engine::Behaviour {
public:
    bool selected = false;
    std::string category;
    std::function<void()> selectedAction;
    std::function<void()> deselectedAction;
    engine::Ref<engine::Text> displayText;
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::LayoutElement> myElement;
    std::string inactiveSprite, activeSprite;
    engine::Ref<engine::Image> backgroundImage;
    float widthPerCharacter = 40;

    void Init(const std::string& name, std::function<void()> onSelected, std::function<void()> onDeselected);
    void OnClicked();
    // Shows the chip on or off; the flag stays as it is.
    void SetSelected(bool on);
};

class ZBLCategoryPreferencesPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLCategoryPreferencesPopup";
    static constexpr const char* kChipTemplatePath = "Prefabs/Windows/ZBLCategoryPreferencesItem";
    static constexpr int kChoices = 3;

    engine::Ref<engine::Transform> selectionObjectParent;
    std::string itemTemplate = kChipTemplatePath;
    engine::Ref<engine::Button> playButton;
    std::vector<engine::Ref<ZBLCategoryPreferencesItem>> preferenceItems;
    std::vector<std::string> selectedCategories;
    bool hasInit = false;

    void Init();
    void SetupUI();
    void OnButtonSelected(ZBLCategoryPreferencesItem& item);
    void OnButtonDeselected(ZBLCategoryPreferencesItem& item);

    static void BuildTemplate(engine::GameObject& root);
    static void BuildChip(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;

private:
    // Rows of chips, left to right, wrapping at the container's width.
    void LayoutChips();
};
