#pragma once
// Consent: asks the back-end once per install whether the consent popup applies.
#include <functional>

class GDPRHelper {
public:
    static constexpr const char* kRequestKey = "gdpr_ip_request";
    // The consent and location request of the start.
    static void RequestLocation();

    // Keeps `listener` for the request's answer and calls it at once with false.
    static void AddRequestListener(std::function<void(bool)> listener);
    // Whether the player still has to answer the consent question; no build
    // turns the question on, so nothing waits for consent.
    static bool ShouldShowGdprConsent() { return false; }
    static inline std::function<void(bool)> OnRequestCompled;
};
