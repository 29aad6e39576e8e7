#pragma once
// The three analytics services the game's trackers talk to, named by role.
// Each records what it receives in its own JSON-lines file in the data folder:
// "product_analytics.jsonl", "attribution.jsonl", "mobile_analytics.jsonl".
// Service keys and tokens that identify the app are never written out.
#include <functional>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/Completion.h"
#include "platform/analytics/EventLog.h"

namespace platform {

// Product analytics: user id, user properties, events with properties, revenue.
class ProductAnalytics {
public:
    ProductAnalytics(const std::filesystem::path& dataFolder, EventLog::Clock clock);

    void Initialize(const std::string& apiKey, const std::string& userId);
    bool Initialized() const { return initialized_; }
    void SetLogging(bool on);
    void SetUserId(const std::string& userId);
    void SetUserProperties(const nlohmann::json& properties);
    void LogEvent(const std::string& name, const nlohmann::json& properties);
    void LogRevenue(const std::string& productId, int quantity, double price, const std::string& receipt,
                    const std::string& signature);

    EventLog& log() { return log_; }

private:
    EventLog log_;
    bool initialized_ = false;
};

struct AttributionData {
    std::string network, adGroup, campaign, trackerName, trackerToken, clickLabel;
};

struct AttributionConfig {
    std::string appToken;
    std::string environment;  // "production" or "sandbox"
    std::function<void(const AttributionData&)> onAttribution;
    std::function<void(const std::string& url)> onDeferredLink;
    std::function<void(const std::string& line)> onLog;
    // "verbose" hands every line of the service to onLog; any other level only
    // the start line.
    std::string logLevel = "info";
    // The service opens a deferred link itself besides handing it to onDeferredLink.
    bool launchDeferredDeeplink = false;
};

// Attribution: started once with a config; events by token, revenue; it calls
// back with the install attribution and with deferred deep links.
class Attribution {
public:
    Attribution(const std::filesystem::path& dataFolder, EventLog::Clock clock);

    void Start(AttributionConfig config);
    bool Started() const { return started_; }
    std::string Environment() const { return config_.environment; }
    void TrackEvent(const std::string& eventToken, const nlohmann::json& partnerParameters);
    void TrackRevenue(const std::string& eventToken, double amount, const std::string& currency);

    // Control surface: what the service reports back (ignored before Start).
    void DeliverAttribution(const AttributionData& data);
    void DeliverDeferredLink(const std::string& url);

    EventLog& log() { return log_; }

private:
    void SdkLog(const std::string& line);
    EventLog log_;
    AttributionConfig config_;
    bool started_ = false;
};

// Mobile analytics: a dependency check that reports a status, then events with
// parameters.
class MobileAnalytics {
public:
    MobileAnalytics(const std::filesystem::path& dataFolder, EventLog::Clock clock);

    // Reports "available" (or the status set below) to the callback.
    void CheckDependencies(std::function<void(const std::string& status)> done);
    void LogEvent(const std::string& name, const nlohmann::json& parameters);

    // Control surface.
    void SetDependencyStatus(std::string status) { status_ = std::move(status); }
    void SetCompletion(Completion c) { completion_ = c; }
    // Runs a held check's callback.
    void Release();
    // Runs a held check's callback on a thread of its own and waits for it, as
    // the service answers from its own thread.
    void ReleaseOnOtherThread();

    EventLog& log() { return log_; }

private:
    EventLog log_;
    std::string status_ = "available";
    Completion completion_ = Completion::Immediate;
    std::mutex heldMutex_;
    std::function<void()> held_;
};

}  // namespace platform
