#pragma once
// Consent: asks the back-end once per install whether the consent popup applies.
class GDPRHelper {
public:
    static constexpr const char* kRequestKey = "gdpr_ip_request";
    // The consent and location request of the start.
    static void RequestLocation();
};
