#pragma once
// Per-window settings a window template may carry: what shows behind the window
// and whether the back key may close it.
#include "engine/object/Component.h"
#include "ui/windows/KVWindowBackgroundHandler.h"

class MXRWindowSetting : public engine::Behaviour {
public:
    KVWindowBackgroundHandler::KVWindowBackgroundType backgroundType =
        KVWindowBackgroundHandler::KVWindowBackgroundType::DARKEN;
    bool backButtonCanClose = true;
};
