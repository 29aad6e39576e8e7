/*
 * Client of the sweepstakes service: each service call builds a body, DoPost signs and posts it,
 * and OnSweepstakesResponse stores the reply's values in the members before it runs the caller's
 * callback. Initialize has to come first, because its reply brings the session that the other
 * calls need and that SignRequest adds to them. A Terminate reply with "destroyed" clears the
 * session again. Work that can arrive late, replies and the requester's dequeue, holds a weak
 * reference to alive_ and does nothing once the client is gone.
 */
#include "services/sweepstakes/SweepstakesSDK.h"

#include <stdexcept>
#include <utility>

#include "core/app/AnalyticsEvent.h"
#include "core/net/JsonApiRequester.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/runtime/Application.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"
#include "services/DeviceIdPlugin.h"
#include "services/sweepstakes/Response.h"

namespace harbrook::sweepstakes {
namespace {

using engine::Json;

constexpr const char* kSdkName = "QuillmarshSDK";
constexpr const char* kSdkPlatformVersion = "0.0";
// This build is the Android form on every platform it runs on.
constexpr const char* kPlatformWord = "Android";
constexpr int kTimeoutSeconds = 20;

// Length in UTF-16 code units, as the service counts key characters.
size_t Utf16Length(std::string_view text) {
    // A code point above 0xFFFF is a surrogate pair in UTF-16 and counts twice, so 30 ASCII
    // letters and one emoji give 32.
    size_t n = 0;
    for (char32_t c : engine::Utf8ToUtf32(text)) n += c > 0xFFFF ? 2 : 1;
    return n;
}

// `piece` must not be empty, or the loop would find it forever. The search goes on at the place of
// the cut, so "an-an-7" becomes "7".
std::string WithoutEvery(std::string text, std::string_view piece) {
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
    return text;
}

std::shared_ptr<Json> EmptyTable() { return std::make_shared<Json>(Json::object()); }

std::string FlagText(const Json& value) {
    if (value.is_boolean()) return engine::ToString(value.get<bool>());
    if (value.is_string()) return value.get<std::string>();
    return engine::Dump(value);
}

}  // namespace

// Collects the device's identifiers and the user agent texts, then checks both keys, and makes the
// requester only when they pass; a key of the wrong length throws std::invalid_argument. The text
// arguments have been moved from before the body starts, so the body uses the members.
SweepstakesSDK::SweepstakesSDK(std::string serverUrl_, std::string applicationVersion, std::string apiKey_,
                               std::string apiSecret_, int campaignId_)
    : apiKey(std::move(apiKey_)),
      apiSecret(std::move(apiSecret_)),
      serverUrl(std::move(serverUrl_)),
      appVersion(std::move(applicationVersion)),
      campaignId(campaignId_),
      deviceIdentifiers(EmptyTable()),
      user(EmptyTable()),
      iaps(EmptyTable()),
      application(EmptyTable()),
      assets(EmptyTable()) {
    const std::string rawId = DeviceIdPlugin::GetDeviceId();
    openUdid = Security::OpenUdidGenerator(rawId);
    deviceId = WithoutEvery(rawId, "an-");
    (*deviceIdentifiers)["android-id"] = Json::array({DeviceIdPlugin::GetGoogleAdId()});
    (*deviceIdentifiers)["android-serial"] = Json::array({deviceId});
    (*deviceIdentifiers)["openudid"] = Json::array({openUdid});

    userAgent = std::string(engine::Application::kProductName) + "/" + engine::Application::version() + " " +
                kSdkName + "/" + appVersion + " " + kPlatformWord + "/" + kSdkPlatformVersion;
    xUserAgent = std::string(kSdkName) + "/" + appVersion + " (" + kPlatformWord + "; " + kSdkPlatformVersion + ")";

    // The messages name the field only: the rejected value may be a real secret.
    if (Utf16Length(apiKey) != kKeyLength) throw std::invalid_argument("Invalid apiKey");
    if (Utf16Length(apiSecret) != kKeyLength) throw std::invalid_argument("Invalid apiSecret");

    apiRequester = std::make_unique<harbrook::net::JsonApiRequester>(serverUrl, nullptr, false, std::nullopt, true);
    harbrook::net::JsonApiRequester* requester = apiRequester.get();
    apiRequester->dequeueHandler = [requester, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) requester->Dequeue();
    };
    apiRequester->ContentType = "application/json";
    apiRequester->UserAgent = userAgent;
    apiRequester->XuserAgent = xUserAgent;
}

// Runs before any member is destroyed, so a late handler or reply finds alive_ gone and touches
// nothing.
SweepstakesSDK::~SweepstakesSDK() { alive_.reset(); }

std::string SweepstakesSDK::Url(const std::string& endpoint) { return std::string("/v") + kApiVersion + "/" + endpoint; }

void SweepstakesSDK::Initialize(Callback callback) {
    Json payload = Json::object();
    payload["api"] = Json{{"key", apiKey}};
    payload["campaign"] = campaignId;
    payload["identifiers"] = *deviceIdentifiers;
    // False, because this is the call that obtains the session; with the check on, the first one
    // could not be sent.
    DoPost("initialize", Json{{"payload", std::move(payload)}}, std::move(callback), false);
}

// The body has no payload, so the signature covers the hash of the word "empty" in its place.
void SweepstakesSDK::Terminate(Callback callback) { DoPost("terminate", Json::object(), std::move(callback), true); }

// The reply has no branch of its own; it serves to refresh enabled, the balances and the entry
// counts.
void SweepstakesSDK::Ping(Callback callback) { DoPost("ping", Json::object(), std::move(callback), true); }

void SweepstakesSDK::Perform(const std::string& name, const std::vector<std::string>& parameters,
                             Callback callback) {
    Json payload = Json::object();
    payload["name"] = name;
    payload["parameters"] = parameters;
    DoPost("perform", Json{{"payload", std::move(payload)}}, std::move(callback), true);
}

void SweepstakesSDK::Redeem(int count, Callback callback) {
    DoPost("redeem", Json{{"payload", Json{{"count", count}}}}, std::move(callback), true);
}

void SweepstakesSDK::Log(const std::vector<std::string>& logs, Callback callback) {
    DoPost("log", Json{{"payload", Json{{"logs", logs}}}}, std::move(callback), true);
}

void SweepstakesSDK::LogAnalytics(const std::vector<AnalyticsEvent>& events, Callback callback) {
    Json list = Json::array();
    for (const AnalyticsEvent& e : events) list.push_back(e.ToDictionary());
    DoPost("analytics", Json{{"payload", Json{{"events", std::move(list)}}}}, std::move(callback), true);
}

void SweepstakesSDK::Payout(const std::string& email, const std::string& firstName, const std::string& lastName,
                            const std::string& addressOne, const std::string& city, const std::string& state,
                            const std::string& zip, const std::string& phone, const std::string& birthdate,
                            const std::string& payMethod, Callback callback, const std::string& addressTwo) {
    Json payload = Json::object();
    payload["email"] = email;
    payload["first_name"] = firstName;
    payload["last_name"] = lastName;
    payload["address_one"] = addressOne;
    // Sent even when empty, so the signed payload has the same eleven keys each time.
    payload["address_two"] = addressTwo;
    payload["city"] = city;
    payload["state"] = state;
    payload["zip"] = zip;
    payload["phone"] = phone;
    payload["birthdate"] = birthdate;
    payload["method"] = payMethod;
    DoPost("payout", Json{{"payload", std::move(payload)}}, std::move(callback), true);
}

void SweepstakesSDK::Amoe(const std::string& email, Callback callback) {
    DoPost("amoe", Json{{"payload", Json{{"email", email}}}}, std::move(callback), true);
}

void SweepstakesSDK::Coupon(const std::string& code, Callback callback) {
    DoPost("coupon", Json{{"payload", Json{{"code", code}}}}, std::move(callback), true);
}

void SweepstakesSDK::DoPost(const std::string& endpoint, const Json& body, Callback callback,
                            bool checkInitialization) {
    if (checkInitialization && session.empty()) {
        engine::Log::Error("[WARNING] Trying to make an API call while Sweepstakes is not initialized!");
        // The caller gets its answer at once, before DoPost returns, as an empty payload, and
        // nothing is sent.
        if (callback) callback(endpoint, Json::object());
        return;
    }
    // SignRequest writes a key into the body, so it works on a copy, and a body that is not an
    // object is replaced by an empty one.
    Json signedBody = body.is_object() ? body : Json::object();
    SignRequest(signedBody);
    apiRequester->DoPost(
        Url(endpoint), signedBody,
        [this, endpoint, callback = std::move(callback), alive = std::weak_ptr<bool>(alive_)](
            const std::string& url, const std::shared_ptr<Json>& answer) {
            // `this` is only a plain pointer and may be gone, so this test has to precede every
            // use of a member.
            if (!alive.lock()) return;
            // A null answer goes on as well; Response turns it into a disabled reply.
            OnSweepstakesResponse(endpoint, url, answer.get(), callback);
        },
        kTimeoutSeconds);
}

// The payload must be complete before this runs, since the signature covers it. The session and
// the device hash are added beside the signature and are not part of it.
void SweepstakesSDK::SignRequest(Json& body) const {
    // Drawn once and kept, because the same id, seed and time must appear in the request and in
    // the signature.
    const std::string id = security.RequestId();
    const int seed = security.Seed();
    const int time = security.UnixTimestamp();

    Json request = Json::object();
    request["id"] = id;
    request["device"] = Json{{"type", xUserAgent}};
    request["seed"] = seed;
    request["time"] = time;
    const std::vector<std::string> parameters{apiKey, apiSecret, std::to_string(campaignId),
                                              id,     std::to_string(time), std::to_string(seed)};
    auto payload = body.find("payload");
    request["signature"] = Security::Sign(parameters, payload == body.end() ? nullptr : &*payload);
    if (!session.empty()) request["session"] = session;
    // Replaces the whole device object, so "type" is sent only until a hash is known.
    if (!deviceHash.empty()) request["device"] = Json{{"hash", deviceHash}};
    body["request"] = std::move(request);
}

void SweepstakesSDK::OnSweepstakesResponse(const std::string& endpoint, const std::string& url, const Json* reply,
                                           const Callback& callback) {
    // The address only: a reply can carry the player's personal data.
    engine::Log::Error("response from '" + url + "':");
    const Response response(reply);
    // Taken anew from each reply: a missing reply or "disable" turns it off, and a later good
    // reply turns it on. When off, the session, tables and balances stay as they were and the
    // callback is not run.
    enabled = response.enabled;
    if (!enabled) {
        engine::Log::Error("Sweepstakes is disabled");
        return;
    }
    // Lives in `response`, so a callback that wants to keep it after returning needs a copy.
    const Json& payload = response.payload();

    if (endpoint == "initialize") {
        // Stored even if the reply is marked as an error; an empty or missing value does not wipe
        // the one in use.
        if (response.session && !response.session->empty()) session = *response.session;
        if (response.deviceHash && !response.deviceHash->empty()) deviceHash = *response.deviceHash;
        if (auto it = payload.find("iaps"); it != payload.end() && it->is_object()) *iaps = *it;
        // error starts as true, so a reply without a readable flag leaves these tables and the
        // prizes alone. In a good reply, a table that is missing is emptied.
        if (!response.error) {
            auto table = [&payload](const char* key) {
                auto it = payload.find(key);
                return it != payload.end() && it->is_object() ? *it : Json::object();
            };
            *user = table("user");
            *application = table("application");
            auto name = application->find("name");
            applicationName = name != application->end() && name->is_string() ? name->get<std::string>() : "";
            *assets = table("assets");
            if (auto prizes = payload.find("prizes"); prizes != payload.end()) {
                // A "prizes" value that is not a list still empties the old prizes; without the
                // key they stay.
                distribution.clear();
                if (prizes->is_array())
                    for (const Json& prize : *prizes) distribution.emplace_back(prize);
            }
        }
    } else if (endpoint == "terminate") {
        if (auto destroyed = payload.find("destroyed"); destroyed != payload.end()) {
            const std::string text = destroyed->is_string() ? destroyed->get<std::string>() : engine::Dump(*destroyed);
            // A different id only warns; the session is dropped either way, and later calls need a
            // new Initialize.
            if (text != session) engine::Log::Warning("Sweepstakes Session Mismatch!");
            session.clear();
        }
    } else if (endpoint == "perform") {
        if (auto success = payload.find("success"); success != payload.end())
            engine::Log::Error("Perform success? " + FlagText(*success) + " " + std::to_string(entries));
    } else {
        engine::Log::Warning("API Endpoint " + endpoint + " has no special handling logic");
    }

    // Only stated values overwrite: a reply with entries 5 and no balance changes entries and
    // keeps the balance.
    if (response.balance) balance = *response.balance;
    if (response.entries) entries = *response.entries;
    if (response.lastBalance) lastBalance = *response.lastBalance;
    if (response.lastEntries) lastEntries = *response.lastEntries;

    // Comes last, so the callback already sees the updated members.
    if (callback) callback(endpoint, payload);
}

}  // namespace harbrook::sweepstakes
