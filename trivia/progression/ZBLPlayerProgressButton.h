#pragma once
// The lobby button that opens the player's progress window.
#include "engine/object/Component.h"

class ZBLPlayerProgressButton : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Widgets/ZBLPlayerProgressButton";

    // Queues the progress window (not in front of the shown one).
    void OnClick();

protected:
    void Start() override;
};
