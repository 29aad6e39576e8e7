#pragma once
// A plain platform sign-in button; an overlay covers it while the platform's
// sign-in is not available.
#include "engine/object/Component.h"

class LoginWithAppleButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> overlayButton;

    void OnClick();
    void UpdateState();

    static void Register();

protected:
    void OnEnable() override { UpdateState(); }
};
