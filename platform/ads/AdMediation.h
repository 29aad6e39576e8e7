#pragma once
// The ad-mediation service, played locally: one SDK key, one initialisation,
// ad units loaded and shown per kind, banners placed at the top or bottom
// centre, local extra parameters per unit and the mediation debugger.
//
// Every answer reaches its listener on the main thread in a later frame
// (through the engine's main-thread queue), never inside the call that caused
// it, as the real service answers. Each call is recorded in order, in memory
// and in "ad_mediation.jsonl" in the data folder; the SDK key is kept but only
// ever recorded as "key set".
//
// Control surface: fill per kind (a load answers loaded or load failed),
// loads answered at once or held, shows that end at once (completed) or are
// held until the test ends them as completed, skipped or display-failed, and
// clicks and revenue payments on demand. The defaults (fill on, shows end at
// once) let a run play ads without waiting.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Completion.h"
#include "platform/analytics/EventLog.h"

namespace platform {

enum class AdKind { Banner, Interstitial, Rewarded };
const char* AdKindName(AdKind kind);

enum class BannerPosition { TopCenter, BottomCenter };

// What every callback carries about the ad.
struct AdInfo {
    std::string adUnitId;
    std::string format;       // "BANNER", "INTER", "REWARDED"
    std::string networkName;  // the network that filled (and pays for) it
    double revenue = 0;       // US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

// The per-kind callbacks; an unset one is skipped. Banners use loaded, load
// failed, clicked and revenue paid; interstitials all but reward received;
// rewarded units all but displayed.
struct AdListener {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> displayed;
    std::function<void(const std::string& unit, const AdInfo&)> hidden;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> rewardReceived;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

// How a held show is ended by the test.
enum class ShowEnd { Completed, Skipped, DisplayFailed };

class AdMediation {
public:
    AdMediation(const std::filesystem::path& dataFolder, EventLog::Clock clock);
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // ---- the SDK's operations ----
    void SetSdkKey(const std::string& key);
    // Answers `onInitialized` in a later frame (once; later calls only answer).
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const { return initialized_; }
    void SetListener(AdKind kind, AdListener listener);

    void LoadAd(AdKind kind, const std::string& unit);
    bool IsAdReady(AdKind kind, const std::string& unit) const;
    // Shows a ready full-screen ad; with none ready the show fails in a later frame.
    void ShowAd(AdKind kind, const std::string& unit);

    // Creating a banner loads it (answered by the banner fill).
    void CreateBanner(const std::string& unit, BannerPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);

    // A value handed to the unit's next load (the header bidder's answer).
    void SetLocalExtraParameter(AdKind kind, const std::string& unit, const std::string& name,
                                const std::string& value);
    void ShowMediationDebugger();

    // ---- control surface ----
    void SetFill(AdKind kind, bool fill) { fill_[Index(kind)] = fill; }
    void SetLoadCompletion(Completion completion) { loadCompletion_ = completion; }
    // Answers every held load, oldest first.
    void ReleaseLoads();
    int HeldLoads() const { return int(heldLoads_.size()); }
    void SetShowCompletion(Completion completion) { showCompletion_ = completion; }
    // Ends the show on screen; false when none is held.
    bool EndShow(ShowEnd end);
    bool Showing() const { return showing_.has_value(); }
    // The player taps the ad on screen (full-screen) or the visible banner.
    bool Click(AdKind kind);
    // The network pays for the ad last shown of that kind.
    bool PayRevenue(AdKind kind, double revenueUsd, const std::string& network = "TestNetwork");
    // The network that fills the next loads.
    void SetNetworkName(std::string name) { network_ = std::move(name); }

    // ---- what happened ----
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    // Every call as "Name arg arg", in order ("SetSdkKey key set" for the key).
    const std::vector<std::string>& Calls() const { return calls_; }
    int CountCalls(const std::string& prefix) const;
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        bool created = false;
        bool visible = false;
        bool loaded = false;
    };
    std::optional<Banner> BannerOf(const std::string& unit) const;
    // The local extra parameter last set on the unit, if any.
    std::optional<std::string> ExtraParameter(const std::string& unit, const std::string& name) const;
    int DebuggerOpened() const { return debuggerOpened_; }
    EventLog& log() { return log_; }

private:
    static int Index(AdKind kind) { return int(kind); }
    void Record(const std::string& call, const std::vector<std::string>& args);
    void Post(std::function<void()> task);
    void Answer(AdKind kind, const std::string& unit);
    AdInfo InfoFor(AdKind kind, const std::string& unit) const;
    void FinishShow(ShowEnd end);

    EventLog log_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> initCallbacks_;
    AdListener listeners_[3];
    bool fill_[3] = {true, true, true};
    Completion loadCompletion_ = Completion::Immediate;
    Completion showCompletion_ = Completion::Immediate;
    std::string network_ = "TestNetwork";
    // Ready ads: unit -> the network that filled it.
    std::map<std::string, std::string> ready_;
    std::deque<std::pair<AdKind, std::string>> heldLoads_;
    struct Show {
        AdKind kind;
        std::string unit;
        std::string network;
    };
    std::optional<Show> showing_;
    // The ad last shown of each kind (what a click or a payment is for).
    std::optional<Show> lastShown_[3];
    std::map<std::string, Banner> banners_;
    std::map<std::string, std::map<std::string, std::string>> extras_;
    std::vector<std::string> calls_;
    int debuggerOpened_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
