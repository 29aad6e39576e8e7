/*
 * Plays a bidding service whose requests live in a map under their ids. NewRequest stores one,
 * Load fixes the outcome and queues the answer, and DiscardFetchManager silences an answer still
 * on its way. Initialize has to come before Load, or the load fails.
 */
#include "platform/ads/HeaderBidding.h"

#include <nlohmann/json.hpp>

#include "engine/base/MainThread.h"

namespace platform {

HeaderBidding::HeaderBidding(const std::filesystem::path& dataFolder, EventLog::Clock clock)
    : log_(dataFolder / "header_bidding.jsonl", std::move(clock)) {}

HeaderBidding::~HeaderBidding() = default;

void HeaderBidding::Record(const std::string& call, const std::vector<std::string>& args) {
    std::string line = call;
    for (const std::string& a : args) line += " " + a;
    calls_.push_back(line);
    log_.Append(nlohmann::json{{"call", call}, {"args", args}});
}

int HeaderBidding::CountCalls(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls_)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void HeaderBidding::Initialize(const std::string& appId) {
    Record("Initialize", {appId});
    appId_ = appId;
    // An empty id leaves the service uninitialised, and also undoes an earlier successful call.
    initialized_ = !appId.empty();
}

void HeaderBidding::SetMediationNetwork(const std::string& network) {
    Record("SetMediationNetwork", {network});
    network_ = network;
}

void HeaderBidding::EnableLogging(bool on) {
    Record("EnableLogging", {on ? "true" : "false"});
    logging_ = on;
}

void HeaderBidding::EnableTesting(bool on) {
    Record("EnableTesting", {on ? "true" : "false"});
    testing_ = on;
}

HeaderBidding::RequestId HeaderBidding::NewRequest(const std::string& slotId, int width, int height, bool video) {
    // Ids count up from 1 and are not reused. Requests are never erased, so discarded ones still
    // count in RequestCount.
    const RequestId id = nextId_++;
    requests_[id] = Request{slotId, width, height, video, false, false};
    Record(video ? "NewVideoRequest" : "NewBannerRequest",
           {slotId, std::to_string(width) + "x" + std::to_string(height)});
    return id;
}

HeaderBidding::RequestId HeaderBidding::NewBannerRequest(const std::string& slotId) {
    return NewRequest(slotId, 320, 50, false);
}

HeaderBidding::RequestId HeaderBidding::NewVideoRequest(const std::string& slotId) {
    return NewRequest(slotId, 320, 480, true);
}

void HeaderBidding::Load(RequestId request, std::function<void(const BidResponse&)> onSuccess,
                         std::function<void(const BidError&)> onFailure) {
    auto it = requests_.find(request);
    Record("Load", {std::to_string(request)});
    // An unknown id is recorded, but neither callback runs.
    if (it == requests_.end()) return;
    it->second.loaded = true;
    // Settled at the call: a SetBidsSucceed made before the answer arrives does not change this
    // load.
    const bool ok = initialized_ && succeed_;
    const std::string slot = it->second.slotId;
    // Counts every accepted load, failed ones included, which keeps payloads distinct: if the
    // second load is for slot "s1", it gives "bid:s1:2".
    const int n = ++answered_;
    engine::MainThread::Post([this, alive = std::weak_ptr<int>(alive_), request, ok, slot, n,
                              onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        // Has to be the first test, since everything after it reads members through this.
        if (alive.expired()) return;
        // Looked up again because the request may have been discarded between the call and this
        // task.
        auto r = requests_.find(request);
        if (r == requests_.end() || r->second.discarded) return;
        if (ok) {
            if (onSuccess) onSuccess(BidResponse{"bid:" + slot + ":" + std::to_string(n)});
        } else if (onFailure) {
            onFailure(BidError{initialized_ ? 1 : 2, initialized_ ? "no bid" : "not initialised"});
        }
    });
}

void HeaderBidding::DiscardFetchManager(RequestId request) {
    Record("DiscardFetchManager", {std::to_string(request)});
    auto it = requests_.find(request);
    if (it != requests_.end()) it->second.discarded = true;
}

const HeaderBidding::Request* HeaderBidding::RequestOf(RequestId id) const {
    auto it = requests_.find(id);
    // The pointer stays valid while this object lives: std::map does not move its entries when
    // others are added, and none are removed.
    return it == requests_.end() ? nullptr : &it->second;
}

}  // namespace platform
