#pragma once
// The header-bidding ads service, played locally: initialised with the app id,
// told which mediation network the app uses, logging and test mode switches,
// and bid requests per slot (banners of 320 x 50, videos of 320 x 480) that
// answer with an opaque response or an opaque error.
//
// Answers reach the caller on the main thread in a later frame. Each call is
// recorded in order, in memory and in "header_bidding.jsonl" in the data
// folder. Control surface: whether bids succeed.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/EventLog.h"

namespace platform {

// Opaque to the game: handed on to the mediation service as they come.
struct BidResponse {
    std::string payload;
};
struct BidError {
    int code = 0;
    std::string message;
};

class HeaderBidding {
public:
    using RequestId = int;
    struct Request {
        std::string slotId;
        int width = 0;
        int height = 0;
        bool video = false;
        bool loaded = false;
        bool discarded = false;
    };

    HeaderBidding(const std::filesystem::path& dataFolder, EventLog::Clock clock);
    ~HeaderBidding();
    HeaderBidding(const HeaderBidding&) = delete;
    HeaderBidding& operator=(const HeaderBidding&) = delete;

    // ---- the SDK's operations ----
    void Initialize(const std::string& appId);
    bool IsInitialized() const { return initialized_; }
    void SetMediationNetwork(const std::string& network);
    void EnableLogging(bool on);
    void EnableTesting(bool on);
    // A request for one slot; nothing is asked before Load.
    RequestId NewBannerRequest(const std::string& slotId);   // 320 x 50
    RequestId NewVideoRequest(const std::string& slotId);    // 320 x 480
    // Asks for a bid; exactly one of the two answers comes in a later frame.
    void Load(RequestId request, std::function<void(const BidResponse&)> onSuccess,
              std::function<void(const BidError&)> onFailure);
    // Stops a banner request's refreshing fetch manager; it answers no more.
    void DiscardFetchManager(RequestId request);

    // ---- control surface ----
    void SetBidsSucceed(bool succeed) { succeed_ = succeed; }

    // ---- what happened ----
    const std::vector<std::string>& Calls() const { return calls_; }
    int CountCalls(const std::string& prefix) const;
    const Request* RequestOf(RequestId id) const;
    int RequestCount() const { return int(requests_.size()); }
    std::string AppId() const { return appId_; }
    std::string MediationNetwork() const { return network_; }
    bool Logging() const { return logging_; }
    bool Testing() const { return testing_; }

private:
    void Record(const std::string& call, const std::vector<std::string>& args);
    RequestId NewRequest(const std::string& slotId, int width, int height, bool video);

    EventLog log_;
    bool initialized_ = false;
    bool succeed_ = true;
    bool logging_ = false;
    bool testing_ = false;
    std::string appId_;
    std::string network_;
    std::map<RequestId, Request> requests_;
    RequestId nextId_ = 1;
    int answered_ = 0;
    std::vector<std::string> calls_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
