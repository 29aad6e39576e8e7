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
    static inline std::function<void(bool)> OnRequestCompled;
};
