#pragma once
// Client of the maker's sweepstakes service: a JSON API of signed POSTs in
// which a device opens a session, reads its balance, entries and prize list,
// performs actions, redeems entries, sends logs and analytics, asks for
// payouts, registers free entries and redeems coupons.
//
// Nothing in the game makes one; an owner constructs it with the key and
// secret it was given. Neither is ever logged or put into an error message.
// Callbacks run on the main thread, in the frame the reply is handled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "services/sweepstakes/Distribution.h"
#include "services/sweepstakes/Security.h"

class AnalyticsEvent;

namespace harbrook::net {
class JsonApiRequester;
}

namespace harbrook::sweepstakes {

class SweepstakesSDK {
public:
    // (the endpoint, the reply's "payload" object; empty when nothing was sent)
    using Callback = std::function<void(const std::string& endpoint, const engine::Json& payload)>;

    static constexpr const char* kApiVersion = "1";
    static constexpr size_t kKeyLength = 32;

    // Throws std::invalid_argument "Invalid apiKey" or "Invalid apiSecret"
    // when either is not 32 characters long.
    SweepstakesSDK(std::string serverUrl, std::string applicationVersion, std::string apiKey, std::string apiSecret,
                   int campaignId);
    ~SweepstakesSDK();
    SweepstakesSDK(const SweepstakesSDK&) = delete;
    SweepstakesSDK& operator=(const SweepstakesSDK&) = delete;

    void Initialize(Callback callback);
    void Terminate(Callback callback);
    void Ping(Callback callback);
    void Perform(const std::string& name, const std::vector<std::string>& parameters, Callback callback);
    void Redeem(int count, Callback callback);
    void Log(const std::vector<std::string>& logs, Callback callback);
    void LogAnalytics(const std::vector<AnalyticsEvent>& events, Callback callback);
    // The phone goes as text: ten-digit numbers do not fit 32 bits.
    void Payout(const std::string& email, const std::string& firstName, const std::string& lastName,
                const std::string& addressOne, const std::string& city, const std::string& state,
                const std::string& zip, const std::string& phone, const std::string& birthdate,
                const std::string& payMethod, Callback callback, const std::string& addressTwo = {});
    void Amoe(const std::string& email, Callback callback);
    void Coupon(const std::string& code, Callback callback);

    // Signs `body` and posts it to the endpoint. With `checkInitialization`
    // and no session nothing is sent: the callback gets an empty table.
    void DoPost(const std::string& endpoint, const engine::Json& body, Callback callback, bool checkInitialization);
    // Adds the "request" table (id, device, seed, time, signature, session).
    void SignRequest(engine::Json& body) const;

    // "/v1/<endpoint>"
    static std::string Url(const std::string& endpoint);

    bool Disabled() const { return !enabled; }
    bool Initialized() const { return !session.empty(); }
    const std::vector<Distribution>& GetDistribution() const { return distribution; }
    double Balance() const { return balance; }
    double LastBalance() const { return lastBalance; }
    int Entries() const { return entries; }
    int LastEntries() const { return lastEntries; }

    const std::string& Session() const { return session; }
    const std::string& DeviceHash() const { return deviceHash; }
    const std::string& UserAgent() const { return userAgent; }
    const std::string& XUserAgent() const { return xUserAgent; }
    const std::string& DeviceId() const { return deviceId; }
    const std::string& OpenUdid() const { return openUdid; }
    const std::string& ApplicationName() const { return applicationName; }
    const engine::Json& DeviceIdentifiers() const { return *deviceIdentifiers; }
    const engine::Json& User() const { return *user; }
    const engine::Json& Iaps() const { return *iaps; }
    const engine::Json& Application() const { return *application; }
    const engine::Json& Assets() const { return *assets; }
    // The client's own requester (its headers, for tests and owners).
    const harbrook::net::JsonApiRequester& Requester() const { return *apiRequester; }

private:
    void OnSweepstakesResponse(const std::string& endpoint, const std::string& url, const engine::Json* reply,
                               const Callback& callback);

    std::unique_ptr<harbrook::net::JsonApiRequester> apiRequester;
    Security security;
    std::string apiKey, apiSecret, serverUrl, appVersion;
    int campaignId = 1;
    bool enabled = true;
    std::string userAgent, xUserAgent;
    std::string deviceId, openUdid;
    std::shared_ptr<engine::Json> deviceIdentifiers;
    std::string session, deviceHash;
    std::shared_ptr<engine::Json> user, iaps, application, assets;
    std::string applicationName;
    std::vector<Distribution> distribution;
    double balance = 0, lastBalance = 0;
    int entries = 0, lastEntries = 0;
    // Replies of requests still in flight when the client goes away find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace harbrook::sweepstakes
