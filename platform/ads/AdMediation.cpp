/*
 * Plays an ad service without a network: a call is recorded and changes state at once, while
 * listeners hear of it from tasks put on the main-thread queue. LoadAd and CreateBanner lead to
 * Answer, directly or through the held queue that ReleaseLoads empties. Answer marks a full-screen
 * unit ready, ShowAd uses that mark up and opens a show, and FinishShow closes it and queues the
 * closing callbacks. Tasks look the listener up when they run, so one set after the call still
 * gets the answer.
 */
#include "platform/ads/AdMediation.h"

#include <nlohmann/json.hpp>

#include "engine/base/MainThread.h"

namespace platform {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "Banner";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Rewarded: return "Rewarded";
    }
    return "Unknown";
}

namespace {
const char* FormatName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "BANNER";
        case AdKind::Interstitial: return "INTER";
        case AdKind::Rewarded: return "REWARDED";
    }
    return "UNKNOWN";
}
const char* PositionName(BannerPosition position) {
    return position == BannerPosition::TopCenter ? "top_center" : "bottom_center";
}
}  // namespace

AdMediation::AdMediation(const std::filesystem::path& dataFolder, EventLog::Clock clock)
    : log_(dataFolder / "ad_mediation.jsonl", std::move(clock)) {}

AdMediation::~AdMediation() = default;

// The memory line joins the arguments with spaces, so LoadAd for banner "u1" becomes "LoadAd
// Banner u1"; the log entry keeps them as a separate array.
void AdMediation::Record(const std::string& call, const std::vector<std::string>& args) {
    std::string line = call;
    for (const std::string& a : args) line += " " + a;
    calls_.push_back(line);
    log_.Append(nlohmann::json{{"call", call}, {"args", args}});
}

// rfind from position 0 can match only at the start of a line. The prefix is plain text, not a
// whole name: "Show" counts ShowAd, ShowBanner and ShowMediationDebugger alike, and an empty
// prefix counts everything.
int AdMediation::CountCalls(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls_)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void AdMediation::Post(std::function<void()> task) {
    // The queue may outlive this object. alive_ dies with it, so a task that runs later finds the
    // weak pointer expired and never touches the dangling this.
    engine::MainThread::Post([alive = std::weak_ptr<int>(alive_), task = std::move(task)] {
        if (!alive.expired()) task();
    });
}

void AdMediation::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    // The key identifies the app: it is never written out.
    Record("SetSdkKey", {key.empty() ? "key empty" : "key set"});
}

// Calls made while the task is pending only add their callback and share its answer. A call after
// that queues a fresh task, which leaves initialized_ true and just answers.
void AdMediation::Initialize(std::function<void()> onInitialized) {
    Record("Initialize", {});
    if (onInitialized) initCallbacks_.push_back(std::move(onInitialized));
    if (initializing_) return;
    initializing_ = true;
    Post([this] {
        initialized_ = true;
        std::vector<std::function<void()>> callbacks;
        // The list is emptied and the flag cleared before any callback runs. A callback that calls
        // Initialize again then queues a new task; with the flag still set, its callback would
        // wait in the list with no task to run it.
        callbacks.swap(initCallbacks_);
        initializing_ = false;
        for (auto& cb : callbacks) cb();
    });
}

void AdMediation::SetListener(AdKind kind, AdListener listener) {
    Record("SetListener", {AdKindName(kind)});
    listeners_[Index(kind)] = std::move(listener);
}

AdInfo AdMediation::InfoFor(AdKind kind, const std::string& unit) const {
    AdInfo info;
    info.adUnitId = unit;
    info.format = FormatName(kind);
    auto it = ready_.find(unit);
    // A ready unit reports the network that filled it, even if SetNetworkName has changed network_
    // since; any other unit reports the current one.
    info.networkName = it != ready_.end() ? it->second : network_;
    return info;
}

// Initialisation and fill are not looked at here but in Answer, so their state when the answer
// runs decides the outcome. A load requested too early can still succeed.
void AdMediation::LoadAd(AdKind kind, const std::string& unit) {
    Record("LoadAd", {AdKindName(kind), unit});
    if (loadCompletion_ == Completion::Held) {
        heldLoads_.emplace_back(kind, unit);
        return;
    }
    Post([this, kind, unit] { Answer(kind, unit); });
}

void AdMediation::ReleaseLoads() {
    std::deque<std::pair<AdKind, std::string>> held;
    // Taking the whole queue first means HeldLoads is 0 on return and a second release cannot
    // answer the same load twice. The completion mode stays as it was, so later loads are still
    // held.
    held.swap(heldLoads_);
    // The init captures copy the pair: the local deque is gone when the task runs, and structured
    // bindings cannot be captured by name before C++20.
    for (auto& [kind, unit] : held) Post([this, kind = kind, unit = unit] { Answer(kind, unit); });
}

// The checks run in order, so an uninitialised service reports -1 even when the fill is off too.
// Neither failure removes an ad that was already ready for the unit.
void AdMediation::Answer(AdKind kind, const std::string& unit) {
    const AdListener& l = listeners_[Index(kind)];
    if (!initialized_) {
        if (l.loadFailed) l.loadFailed(unit, AdError{-1, "SDK not initialised"});
        return;
    }
    if (!fill_[Index(kind)]) {
        if (l.loadFailed) l.loadFailed(unit, AdError{204, "No fill"});
        return;
    }
    if (kind == AdKind::Banner) {
        auto b = banners_.find(unit);
        if (b == banners_.end()) return;  // destroyed meanwhile
        b->second.loaded = true;
    } else {
        // Keyed by unit alone, without the kind, so ids should differ between interstitial and
        // rewarded units. Loading a ready unit again only replaces its network.
        ready_[unit] = network_;
    }
    AdInfo info = InfoFor(kind, unit);
    info.networkName = network_;
    if (l.loaded) l.loaded(unit, info);
}

bool AdMediation::IsAdReady(AdKind kind, const std::string& unit) const {
    return kind != AdKind::Banner && initialized_ && ready_.count(unit) > 0;
}

void AdMediation::ShowAd(AdKind kind, const std::string& unit) {
    Record("ShowAd", {AdKindName(kind), unit});
    // Must come before the erase below, because InfoFor reads the filling network from ready_. An
    // ad filled by "A" would otherwise be reported under whatever network_ holds now.
    const AdInfo info = InfoFor(kind, unit);
    if (kind == AdKind::Banner || showing_ || !IsAdReady(kind, unit)) {
        // The reason is fixed now, not when the task runs. A refused show leaves a ready ad in
        // place for a later try.
        const AdError error{-23, showing_ ? "another ad is showing" : "no ad ready"};
        Post([this, kind, unit, error, info] {
            const AdListener& l = listeners_[Index(kind)];
            if (l.displayFailed) l.displayFailed(unit, error, info);
        });
        return;
    }
    // One load pays for one show; the unit needs another LoadAd before it can be shown again.
    ready_.erase(unit);
    showing_ = Show{kind, unit, info.networkName};
    lastShown_[Index(kind)] = showing_;
    Post([this, kind, unit, info] {
        const AdListener& l = listeners_[Index(kind)];
        if (l.displayed) l.displayed(unit, info);
    });
    // Runs after the displayed task is queued, so displayed is queued ahead of reward and hidden.
    // In this mode showing_ is already empty when ShowAd returns; when held, it stays set and
    // blocks other shows until EndShow.
    if (showCompletion_ == Completion::Immediate) FinishShow(ShowEnd::Completed);
}

bool AdMediation::EndShow(ShowEnd end) {
    if (!showing_) return false;
    Record("EndShow", {end == ShowEnd::Completed ? "completed" : end == ShowEnd::Skipped ? "skipped" : "display failed"});
    FinishShow(end);
    return true;
}

// Needs showing_ to be set, which both callers ensure. The show is copied before the reset because
// the callbacks need its data; lastShown_ is kept, so clicks and payments still work after the ad
// has closed.
void AdMediation::FinishShow(ShowEnd end) {
    const Show show = *showing_;
    showing_.reset();
    AdInfo info;
    info.adUnitId = show.unit;
    info.format = FormatName(show.kind);
    info.networkName = show.network;
    const AdKind kind = show.kind;
    const std::string unit = show.unit;
    if (end == ShowEnd::DisplayFailed) {
        Post([this, kind, unit, info] {
            const AdListener& l = listeners_[Index(kind)];
            if (l.displayFailed) l.displayFailed(unit, AdError{-4205, "display failed"}, info);
        });
        // A failed display ends here, with neither reward nor hidden, although displayed was
        // already queued by ShowAd.
        return;
    }
    // The reward comes once per show, and only for a video watched to the end.
    if (end == ShowEnd::Completed && kind == AdKind::Rewarded)
        Post([this, kind, unit, info] {
            const AdListener& l = listeners_[Index(kind)];
            if (l.rewardReceived) l.rewardReceived(unit, AdReward{}, info);
        });
    // Queued after the reward, so a completed rewarded show gives rewardReceived, then hidden; a
    // skipped one gives hidden alone.
    Post([this, kind, unit, info] {
        const AdListener& l = listeners_[Index(kind)];
        if (l.hidden) l.hidden(unit, info);
    });
}

void AdMediation::CreateBanner(const std::string& unit, BannerPosition position) {
    Record("CreateBanner", {unit, PositionName(position)});
    // Creating an existing unit again reuses its entry: position and loaded are reset, but visible
    // keeps its value.
    Banner& b = banners_[unit];
    b.position = position;
    b.created = true;
    b.loaded = false;
    if (loadCompletion_ == Completion::Held) {
        heldLoads_.emplace_back(AdKind::Banner, unit);
        return;
    }
    Post([this, unit] { Answer(AdKind::Banner, unit); });
}

void AdMediation::ShowBanner(const std::string& unit) {
    Record("ShowBanner", {unit});
    auto b = banners_.find(unit);
    // Visibility is independent of loading, and an unknown unit is recorded but not created.
    if (b != banners_.end()) b->second.visible = true;
}

void AdMediation::HideBanner(const std::string& unit) {
    Record("HideBanner", {unit});
    auto b = banners_.find(unit);
    if (b != banners_.end()) b->second.visible = false;
}

void AdMediation::DestroyBanner(const std::string& unit) {
    Record("DestroyBanner", {unit});
    // A load still pending for this unit finds no entry in Answer and ends silently, unless an
    // earlier check there fails, which still reports loadFailed.
    banners_.erase(unit);
}

std::optional<AdMediation::Banner> AdMediation::BannerOf(const std::string& unit) const {
    auto b = banners_.find(unit);
    if (b == banners_.end()) return std::nullopt;
    return b->second;
}

void AdMediation::SetLocalExtraParameter(AdKind kind, const std::string& unit, const std::string& name,
                                         const std::string& value) {
    // Only the parameter's name is recorded, not its value. The kind appears in the record but
    // plays no part in the lookup.
    Record("SetLocalExtraParameter", {AdKindName(kind), unit, name});
    extras_[unit][name] = value;
}

std::optional<std::string> AdMediation::ExtraParameter(const std::string& unit, const std::string& name) const {
    auto u = extras_.find(unit);
    if (u == extras_.end()) return std::nullopt;
    auto v = u->second.find(name);
    if (v == u->second.end()) return std::nullopt;
    return v->second;
}

void AdMediation::ShowMediationDebugger() {
    Record("ShowMediationDebugger", {});
    ++debuggerOpened_;
}

bool AdMediation::Click(AdKind kind) {
    std::string unit;
    std::string network = network_;
    if (kind == AdKind::Banner) {
        // The map is ordered by unit id and the last match wins: with "a" and "b" both visible,
        // the click goes to "b".
        for (const auto& [u, b] : banners_)
            if (b.visible) unit = u;
    } else if (lastShown_[Index(kind)]) {
        unit = lastShown_[Index(kind)]->unit;
        network = lastShown_[Index(kind)]->network;
    }
    if (unit.empty()) return false;
    Record("Click", {AdKindName(kind), unit});
    AdInfo info{unit, FormatName(kind), network, 0};
    Post([this, kind, unit, info] {
        const AdListener& l = listeners_[Index(kind)];
        if (l.clicked) l.clicked(unit, info);
    });
    return true;
}

bool AdMediation::PayRevenue(AdKind kind, double revenueUsd, const std::string& network) {
    std::string unit;
    if (kind == AdKind::Banner) {
        // Unlike a click, a payment does not need the banner to be visible; again the last id in
        // order wins. The info carries the network passed in, not the one that filled the ad.
        for (const auto& [u, b] : banners_)
            if (b.created) unit = u;
    } else if (lastShown_[Index(kind)]) {
        unit = lastShown_[Index(kind)]->unit;
    }
    if (unit.empty()) return false;
    Record("PayRevenue", {AdKindName(kind), unit});
    AdInfo info{unit, FormatName(kind), network, revenueUsd};
    Post([this, kind, unit, info] {
        const AdListener& l = listeners_[Index(kind)];
        if (l.revenuePaid) l.revenuePaid(unit, info);
    });
    return true;
}

}  // namespace platform
