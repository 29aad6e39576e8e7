/*
 * Turns one back-end reply into a stored 1 or 0 and a call to the listener. RequestLocation sends
 * the request, and its callback OnAnswer judges the reply, stores a usable one or sets
 * serverResponseFails, then calls the listener in both cases. The listener is one static slot, so
 * a new one replaces the last, and it must be set before the reply arrives to hear it.
 */
#include "core/app/GDPRHelper.h"

#include <cctype>
#include <memory>

#include "core/app/App.h"
#include "core/net/JsonApiRequester.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/DeviceProperties.h"

const std::vector<std::string> GDPRHelper::EUCountries = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GF", "GP", "MQ", "ME", "YT",
    "RE", "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM",
    "IO", "VG", "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG"};

const std::vector<std::string> GDPRHelper::otherCountries = {"BR", "US"};

namespace {

// A boolean read from the value's text: "true" in any case, blanks aside; any
// other text reads false.
bool BooleanFromText(const engine::Json& value) {
    std::string text;
    if (value.is_string())
        text = value.get<std::string>();
    else if (value.is_boolean())
        text = value.get<bool>() ? "true" : "false";
    else
        return false;
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (end - begin != 4) return false;
    std::string word;
    for (size_t i = begin; i < end; ++i) word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return word == "true";
}

void OnAnswer(const std::shared_ptr<engine::Json>& answer) {
    engine::Log::Info("GDPRHelper RequestLocation response " +
                      (answer ? engine::DumpIndented(*answer) : std::string("null")));
    bool result = false;
    // is_object comes before value and contains, which need an object. A missing "success" becomes
    // null, which is not equal to true.
    const bool usable = answer && answer->is_object() && answer->value("success", engine::Json()) == true &&
                        answer->contains("show");
    if (usable) {
        // Once "success" is true, a "show" of any type counts as an answer: the number 1 reads
        // false, is stored as 0 and ends the asking.
        result = BooleanFromText((*answer)["show"]);
        engine::PlayerPrefs::SetInt(GDPRHelper::PP_LOCATION_REQUEST, result ? 1 : 0);
        engine::PlayerPrefs::Save();
    } else {
        GDPRHelper::serverResponseFails = true;
    }
    // Called through a copy, so a listener that replaces or clears the slot does not destroy
    // itself while running.
    if (std::function<void(bool)> listener = GDPRHelper::OnRequestCompled) listener(result);
}

}  // namespace

const std::vector<std::string>& GDPRHelper::GdprCountries() {
    // Built on the first call, which must come after the static lists above are constructed; the
    // platform is asked just that once.
    static const std::vector<std::string> countries = [] {
        std::vector<std::string> all = EUCountries;
        if (DeviceProperties::Platform() == "android") all.insert(all.end(), otherCountries.begin(), otherCountries.end());
        return all;
    }();
    return countries;
}

void GDPRHelper::RequestLocation() {
    // The key's presence counts, not its value: a stored 0 also stops the request.
    if (engine::PlayerPrefs::HasKey(PP_LOCATION_REQUEST)) return;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) {
        engine::Log::Warning("GDPRHelper RequestLocation: no request layer");
        return;
    }
    requester->DoGet(
        "/api/gdpr", [](const std::string&, const std::shared_ptr<engine::Json>& answer) { OnAnswer(answer); }, false,
        false, nullptr, REQUEST_TIMEOUT_SEC);
}

void GDPRHelper::AddRequestListener(std::function<void(bool)> listener) {
    OnRequestCompled = std::move(listener);
    if (OnRequestCompled) OnRequestCompled(false);
}

// Clears memory only; a stored answer stays and still stops RequestLocation.
void GDPRHelper::ResetStatics() {
    OnRequestCompled = nullptr;
    serverResponseFails = false;
    gdprConsent = false;
}
