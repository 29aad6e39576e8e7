#pragma once
// One tab of the leagues screen, on a toggle: its look follows the toggle, a
// selected tab is drawn above the tab bar and its underline and cannot be
// tapped again, an unselected one goes back to its place among its siblings.
#include <string>

#include "engine/object/Component.h"
#include "ui/themes/ThemeTextSettings.h"

namespace engine {
class Image;
class Outline;
class Toggle;
class Transform;
}  // namespace engine

class ThemedText;

namespace MXR::Social::Leagues {

class LeaguesTabsUI : public engine::Behaviour {
public:
    int desiredSiblingIndex = 0;
    engine::Ref<engine::Transform> tabsBar;
    engine::Ref<engine::Outline> textOutline;
    engine::Ref<engine::Image> tabImage;
    engine::Ref<engine::Transform> tabUnderline;
    ThemeTextSettings selectedTabTextSetting;
    ThemeTextSettings unselectedTabTextSetting;
    std::string selectedTabSprite;
    std::string unselectedTabSprite;
    engine::Ref<ThemedText> themedText;
    bool selectedByDefault = true;

    // The toggle on this object.
    engine::Toggle* toggle() const;
    void OnValueChanged(bool selected);

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyText(bool selected);
    int token_ = 0;
};

}  // namespace MXR::Social::Leagues
