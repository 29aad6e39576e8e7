#pragma once
// The consent popup: continue (the player accepts), and the terms of service
// and privacy policy pages.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
}

class KVUserConsentPopup : public MXRWindow {
public:
    engine::Ref<engine::Button> Button_Continue;
    engine::Ref<engine::Button> Button_TermsOfService;
    engine::Ref<engine::Button> Button_PrivacyPolicy;

    // Wires the three buttons and tracks the popup as shown.
    void Wire();
    // Records the consent, saves it, syncs at once, hides the popup and posts
    // "GDPRConsented".
    void OnClickContinue();
    void OnClickTermsOfService();
    void OnClickPrivacyPolicy();
};
