#pragma once
// Per-window settings a window template may carry. The background choice comes
// with the window backgrounds.
#include "engine/object/Component.h"

class MXRWindowSetting : public engine::Behaviour {
public:
    bool backButtonCanClose = true;
};
