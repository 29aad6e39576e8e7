/*
 * Holds a feature window's parts, its two state flags, and the list that pairs buttons with
 * listener tokens; callers fill it through Setup and end it through Close.
 */
#pragma once
// A window that explains a feature while the feature's own buttons stay
// spotlighted above the darkened screen; tapping any of them closes it.
#include <string>
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
// Named here without their definitions, so source code that calls into these types through the
// Refs below has to include their engine headers itself.
class Button;
class RectTransform;
class Text;
}  // namespace engine

class FTUXFeatureWindow : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/FTUXFeatureWindow";

    engine::Ref<engine::RectTransform> window;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::GameObject> shuffleFtux;
    engine::Ref<engine::GameObject> pickerHintFtux;
    std::vector<engine::Ref<engine::Button>> ftuxButtons;
    std::vector<engine::Ref<engine::Transform>> highlightFeatures;
    engine::Ref<engine::Transform> handPickTarget;
    bool isSetup = false;
    bool isEnabledCalled = false;

    void Setup(const std::string& descriptionText, const std::string& buttonCaption,
               const std::vector<engine::GameObject*>& featureTargets);
    void Close();

    static void RegisterTemplate();

protected:
    void OnEnable() override;

private:
    void OpenOverlay();
    void AddPanelToSpotlight();
    // Removing a click listener takes both the button and the token that AddListener returned for
    // it, so the two are kept as one record.
    struct Listener {
        engine::Ref<engine::Button> button;
        int token = 0;
    };
    std::vector<Listener> listeners_;
};
