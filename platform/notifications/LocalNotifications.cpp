/*
 * Stands in for the system's notification scheduler: posts are checked, stored and written to a
 * file, but no timer ever fires them. A notification leaves the list through a cancel, ClearAll or
 * Open, which plays the player's tap. Changes to the list or the enabled switch are followed by
 * Save, and the constructor loads that state back. Permission requests form a separate flow,
 * answered at once or kept until AnswerPermissionRequests, and are not persisted.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace platform {
namespace {

using nlohmann::json;

// The whole text must be one number that fits the type: "12" passes, while "", "12s", "+5" and an
// overflowing value give nullopt.
template <typename T>
std::optional<T> ParseInt(const std::string& s) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

json ToJson(const ScheduledNotification& n) {
    json j = {{"type", n.type},         {"title", n.title},         {"message", n.message},
              {"posted_at", n.postedAt}, {"due_at", n.dueAt},        {"repeats", n.repeats},
              {"interval", n.interval},  {"extra_data", n.extraData}, {"priority", n.priority}};
    j["image"] = n.image ? json(*n.image) : json(nullptr);
    return j;
}

// A missing or wrongly typed field rejects this entry alone; Load skips it and keeps the others.
// Only the image may be absent.
std::optional<ScheduledNotification> FromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    try {
        ScheduledNotification n;
        n.type = j.at("type").get<int>();
        n.title = j.at("title").get<std::string>();
        n.message = j.at("message").get<std::string>();
        n.postedAt = j.at("posted_at").get<std::int64_t>();
        n.dueAt = j.at("due_at").get<std::int64_t>();
        n.repeats = j.at("repeats").get<bool>();
        n.interval = j.at("interval").get<std::int64_t>();
        n.extraData = j.at("extra_data").get<std::string>();
        n.priority = j.at("priority").get<int>();
        if (j.contains("image") && j["image"].is_string()) n.image = j["image"].get<std::string>();
        return n;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path dataFolder, Clock clock)
    : file_(dataFolder / "local_notifications.json"), clock_(std::move(clock)) {
    Load();
}

bool LocalNotifications::PostNotification(const NotificationPost& post) {
    // Recorded before any check, so dropped posts show up in Calls() too. The accepted flag is set
    // further down, once the post is in the list.
    calls_.push_back({NotificationCall::Kind::Post, post, false, {}});
    if (!enabled_) return false;
    auto type = ParseInt<int>(post.type);
    auto seconds = ParseInt<std::int64_t>(post.seconds);
    auto interval = ParseInt<std::int64_t>(post.interval);
    auto priority = ParseInt<int>(post.priority);
    const bool flagOk = post.withInterval == "true" || post.withInterval == "false";
    auto extra = json::parse(post.extraData, nullptr, false);
    if (!type || !seconds || !interval || !priority || !flagOk || !extra.is_object() || *seconds < 0 || *interval < 0) {
        engine::Log::Warning("LocalNotifications: malformed post of type '" + post.type + "' dropped");
        return false;
    }
    ScheduledNotification n;
    n.type = *type;
    n.title = post.title;
    n.message = post.message;
    n.postedAt = clock_();
    // With the clock at 1000 and "60" seconds the notification is due at 1060.
    n.dueAt = n.postedAt + *seconds;
    // An interval of 0 counts as no repeat; otherwise Open would move the due time by nothing and
    // keep the entry for good.
    n.repeats = post.withInterval == "true" && *interval > 0;
    n.interval = *interval;
    n.extraData = post.extraData;
    n.image = post.image;
    n.priority = *priority;
    scheduled_.push_back(std::move(n));
    calls_.back().accepted = true;
    Save();
    return true;
}

void LocalNotifications::CancelNotification(const std::string& type, const std::string& title,
                                            const std::optional<std::string>& message, const std::string& repeats) {
    calls_.push_back({NotificationCall::Kind::Cancel, {}, false, {type, title, message, repeats}});
    auto id = ParseInt<int>(type);
    if (!id) return;
    // The type alone decides what is cancelled; title, message and repeats are just recorded with
    // the call.
    auto end = std::remove_if(scheduled_.begin(), scheduled_.end(), [&](const auto& n) { return n.type == *id; });
    if (end == scheduled_.end()) return;
    scheduled_.erase(end, scheduled_.end());
    Save();
}

void LocalNotifications::EnableNotifications() {
    enabled_ = true;
    Save();
}

void LocalNotifications::DisableNotifications() {
    enabled_ = false;
    Save();
}

void LocalNotifications::ClearAll() {
    scheduled_.clear();
    Save();
}

// Picks the entry with the smallest due time, the first stored one on a tie, and does not ask
// whether it is due yet. A repeating entry moves on by one interval, others are removed.
std::optional<std::string> LocalNotifications::Open(int type) {
    auto best = scheduled_.end();
    for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
        if (it->type == type && (best == scheduled_.end() || it->dueAt < best->dueAt)) best = it;
    }
    if (best == scheduled_.end()) return std::nullopt;
    // Copied first, because erase destroys the entry.
    std::string data = best->extraData;
    if (best->repeats)
        best->dueAt += best->interval;
    else
        scheduled_.erase(best);
    Save();
    // Called last, when the list is changed and saved, so the handler may post or cancel without
    // disturbing the iterator.
    if (onOpen_) onOpen_(data);
    return data;
}

bool LocalNotifications::HasPermission(const std::string& name) const {
    return std::find(granted_.begin(), granted_.end(), name) != granted_.end();
}

void LocalNotifications::SetPermission(const std::string& name, bool granted) {
    auto it = std::find(granted_.begin(), granted_.end(), name);
    if (granted && it == granted_.end()) granted_.push_back(name);
    if (!granted && it != granted_.end()) granted_.erase(it);
}

void LocalNotifications::SetPermissionAnswer(bool grant, Completion completion) {
    grantAnswer_ = grant;
    permissionCompletion_ = completion;
}

// A permission already granted answers true whatever the configured answer is. A refusal is not
// remembered, so the next request is asked afresh.
void LocalNotifications::RequestPermission(const std::string& name, std::function<void(bool)> done) {
    permissionRequests_.push_back(name);
    if (HasPermission(name)) {
        if (done) done(true);
        return;
    }
    if (permissionCompletion_ == Completion::Held) {
        heldRequests_.emplace_back(name, std::move(done));
        return;
    }
    if (grantAnswer_) SetPermission(name, true);
    if (done) done(grantAnswer_);
}

bool LocalNotifications::AnswerPermissionRequests(bool grant) {
    if (heldRequests_.empty()) return false;
    // Moved out before the callbacks run: one that requests again lands in a fresh list and waits
    // for the next answer, and the loop is not disturbed.
    auto held = std::move(heldRequests_);
    heldRequests_.clear();
    for (auto& [name, done] : held) {
        if (grant) SetPermission(name, true);
        if (done) done(grant);
    }
    return true;
}

std::vector<NotificationPost> LocalNotifications::Posts() const {
    std::vector<NotificationPost> out;
    for (const auto& c : calls_)
        if (c.kind == NotificationCall::Kind::Post) out.push_back(c.post);
    return out;
}

std::vector<NotificationCancel> LocalNotifications::Cancels() const {
    std::vector<NotificationCancel> out;
    for (const auto& c : calls_)
        if (c.kind == NotificationCall::Kind::Cancel) out.push_back(c.cancel);
    return out;
}

std::string LocalNotifications::ListJson() const {
    json list = json::array();
    for (const auto& n : scheduled_) list.push_back(ToJson(n));
    return json{{"enabled", enabled_}, {"scheduled", list}}.dump(2);
}

// A missing file leaves the defaults, an empty list with notifications enabled.
void LocalNotifications::Load() {
    auto text = engine::Files::ReadText(file_);
    if (!text) return;
    auto j = json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Warning("LocalNotifications: unreadable list, starting empty");
        return;
    }
    if (j.contains("enabled") && j["enabled"].is_boolean()) enabled_ = j["enabled"];
    if (j.contains("scheduled") && j["scheduled"].is_array()) {
        for (const auto& item : j["scheduled"]) {
            if (auto n = FromJson(item)) scheduled_.push_back(std::move(*n));
        }
    }
}

void LocalNotifications::Save() const { engine::Files::WriteAtomic(file_, ListJson() + "\n"); }

}  // namespace platform
