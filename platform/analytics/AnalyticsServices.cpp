/*
 * Three local analytics services that turn their calls into log entries, each in its own file.
 * ProductAnalytics only logs, Attribution also drives the callbacks given to Start, and
 * MobileAnalytics answers a dependency check at once or when released. Callbacks run inside the
 * call that causes them, on that thread, not through a queue.
 */
#include "platform/analytics/AnalyticsServices.h"

#include <nlohmann/json.hpp>
#include <thread>

namespace platform {

using nlohmann::json;

ProductAnalytics::ProductAnalytics(const std::filesystem::path& dataFolder, EventLog::Clock clock)
    : log_(dataFolder / "product_analytics.jsonl", std::move(clock)) {}

void ProductAnalytics::Initialize(const std::string& apiKey, const std::string& userId) {
    initialized_ = true;
    // The key itself stays out of the log; only whether one was given is written.
    log_.Append({{"call", "init"}, {"key_set", !apiKey.empty()}, {"user_id", userId}});
}

void ProductAnalytics::SetLogging(bool on) { log_.Append({{"call", "logging"}, {"on", on}}); }

void ProductAnalytics::SetUserId(const std::string& userId) { log_.Append({{"call", "user_id"}, {"user_id", userId}}); }

void ProductAnalytics::SetUserProperties(const json& properties) {
    log_.Append({{"call", "user_properties"}, {"properties", properties}});
}

void ProductAnalytics::LogEvent(const std::string& name, const json& properties) {
    log_.Append({{"call", "event"}, {"name", name}, {"properties", properties}});
}

void ProductAnalytics::LogRevenue(const std::string& productId, int quantity, double price, const std::string& receipt,
                                  const std::string& signature) {
    // Receipt and signature are reduced to whether they are present, so the log holds no purchase
    // proof.
    log_.Append({{"call", "revenue"},
                 {"product_id", productId},
                 {"quantity", quantity},
                 {"price", price},
                 {"has_receipt", !receipt.empty()},
                 {"has_signature", !signature.empty()}});
}

Attribution::Attribution(const std::filesystem::path& dataFolder, EventLog::Clock clock)
    : log_(dataFolder / "attribution.jsonl", std::move(clock)) {}

void Attribution::Start(AttributionConfig config) {
    // The first configuration wins: a second Start is dropped whole, including its callbacks, and
    // leaves no log entry.
    if (started_) return;
    config_ = std::move(config);
    started_ = true;
    log_.Append({{"call", "start"},
                 {"environment", config_.environment},
                 {"token_set", !config_.appToken.empty()},
                 {"log_level", config_.logLevel},
                 {"launch_deferred_deeplink", config_.launchDeferredDeeplink}});
    // The start line goes out at every level.
    if (config_.onLog) config_.onLog("attribution started in " + config_.environment);
}

void Attribution::TrackEvent(const std::string& eventToken, const json& partnerParameters) {
    // Before Start the event is dropped, not queued, and nothing is logged; the other tracking and
    // delivery methods do the same.
    if (!started_) return;
    log_.Append({{"call", "event"}, {"token", eventToken}, {"partner_parameters", partnerParameters}});
    SdkLog("event " + eventToken);
}

void Attribution::TrackRevenue(const std::string& eventToken, double amount, const std::string& currency) {
    if (!started_) return;
    log_.Append({{"call", "revenue"}, {"token", eventToken}, {"amount", amount}, {"currency", currency}});
    SdkLog("revenue " + eventToken);
}

void Attribution::DeliverAttribution(const AttributionData& data) {
    if (!started_) return;
    // Logged before the callback runs, so entries the callback causes come after this one.
    log_.Append({{"call", "attribution"},
                 {"network", data.network},
                 {"ad_group", data.adGroup},
                 {"campaign", data.campaign},
                 {"tracker_name", data.trackerName},
                 {"click_label", data.clickLabel}});
    if (config_.onAttribution) config_.onAttribution(data);
}

void Attribution::DeliverDeferredLink(const std::string& url) {
    if (!started_) return;
    // "launched" copies the configured flag. The link is not opened here, and onDeferredLink gets
    // it whatever the flag says.
    log_.Append({{"call", "deferred_link"}, {"url", url}, {"launched", config_.launchDeferredDeeplink}});
    SdkLog("deferred link received");
    if (config_.onDeferredLink) config_.onDeferredLink(url);
}

void Attribution::SdkLog(const std::string& line) {
    // Only the exact level "verbose" lets these lines through. Start calls onLog directly and so
    // bypasses this test.
    if (config_.onLog && config_.logLevel == "verbose") config_.onLog(line);
}

MobileAnalytics::MobileAnalytics(const std::filesystem::path& dataFolder, EventLog::Clock clock)
    : log_(dataFolder / "mobile_analytics.jsonl", std::move(clock)) {}

void MobileAnalytics::CheckDependencies(std::function<void(const std::string&)> done) {
    // The status is copied now, so a held check answers with the status from the time of the call,
    // not of the release.
    auto report = [this, done = std::move(done), status = status_] {
        log_.Append({{"call", "dependencies"}, {"status", status}});
        if (done) done(status);
    };
    if (completion_ == Completion::Held) {
        std::lock_guard lock(heldMutex_);
        // There is one slot: a second held check replaces the first, whose callback then never
        // runs. The lock is needed because Release may empty the slot from another thread.
        held_ = std::move(report);
    } else {
        report();
    }
}

void MobileAnalytics::Release() {
    std::function<void()> held;
    {
        std::lock_guard lock(heldMutex_);
        held = std::move(held_);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly; a
        // second Release then finds nothing to run.
        held_ = nullptr;
    }
    // Called after the lock is gone, because the callback may call CheckDependencies, which takes
    // the same mutex when holding.
    if (held) held();
}

void MobileAnalytics::ReleaseOnOtherThread() {
    std::thread answer([this] { Release(); });
    // The join means the answer has been given by the time this returns. The callback runs on the
    // other thread and must not wait for the caller, which is blocked here.
    answer.join();
}

void MobileAnalytics::LogEvent(const std::string& name, const json& parameters) {
    log_.Append({{"call", "event"}, {"name", name}, {"parameters", parameters}});
}

}  // namespace platform
