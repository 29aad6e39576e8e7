#pragma once
// The consent popup's scene hook. The question is never due in this game, so
// neither its start nor ShowConsentPopup puts anything on screen.
#include "engine/object/Component.h"

class KVUserConsentComponent : public engine::Behaviour {
public:
    void ShowConsentPopup() {}

protected:
    void Start() override {}
};
