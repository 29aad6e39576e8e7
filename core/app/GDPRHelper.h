#pragma once
// Consent: asks the back-end once per install whether the consent question
// applies to this device, keeps the answer and tells a listener.
#include <functional>
#include <string>
#include <vector>

class GDPRHelper {
public:
    static constexpr int REQUEST_TIMEOUT_SEC = 5;
    static constexpr const char* PP_LOCATION_REQUEST = "gdpr_ip_request";
    static constexpr const char* kRequestKey = PP_LOCATION_REQUEST;

    // GET "/api/gdpr" unless an answer is stored. A usable answer is stored as
    // 1 or 0; an unusable one stores nothing, so the next start asks again.
    static void RequestLocation();

    // Keeps `listener` for the request's answer and calls it at once with false.
    static void AddRequestListener(std::function<void(bool)> listener);
    // Whether the player still has to answer the consent question; no build
    // turns the question on, so nothing waits for consent.
    static bool ShouldShowGdprConsent() { return false; }

    // The regions the question may concern; the back-end decides, nothing
    // in the game reads these.
    static const std::vector<std::string> EUCountries;
    static const std::vector<std::string> otherCountries;
    static const std::vector<std::string>& GdprCountries();

    static inline bool gdprConsent = false;  // not used
    static inline std::function<void(bool)> OnRequestCompled;
    static inline bool serverResponseFails = false;

    static void ResetStatics();
};
