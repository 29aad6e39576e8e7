#pragma once
// The feature-settings debug overlay: one scrolling text that shows what the
// settings handler received. Hidden on ordinary devices.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class SettingsHandlerDebugger : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> debugText;

    // The overlay's template: a canvas with a scrolling text.
    static constexpr const char* kTemplatePath = "Prefabs/SettingsHandlerDebugger";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Update() override;

private:
    std::string shown_;
};
