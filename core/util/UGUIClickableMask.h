#pragma once
// A window's background mask: a tap runs the owner's action, then closes the
// window the mask belongs to. Without an action a tap does nothing.
#include <functional>

#include "engine/object/Component.h"

namespace engine {
class Button;
}

class UGUIClickableMask : public engine::Behaviour {
public:
    // The mask's button; the one on its own object when none is set.
    engine::Ref<engine::Button> button;
    std::function<void()> OnClickAction;

    void OnButtonClick();
    // Closes the mask's own window object.
    void Close();

    static constexpr const char* kTemplatePath = "Widgets/ClickableMask";
    static void RegisterTemplate();

protected:
    void Awake() override;
};
