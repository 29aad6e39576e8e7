#pragma once
// The device's local-notification scheduler. Keeps the scheduled list in a
// JSON file in the data folder ("local_notifications.json") so tests and the
// debug pages can read what the game asked for, across restarts.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Completion.h"

namespace platform {

// The arguments of a post, as texts, the way the game's bridge hands them over.
struct NotificationPost {
    std::string type;          // kind id, decimal
    std::string title;
    std::string message;
    std::string seconds;       // delay from now, whole seconds
    std::string withInterval;  // "true" / "false"
    std::string interval;      // repeat interval in seconds
    std::string extraData;     // JSON object text
    std::optional<std::string> image;
    std::string priority;      // "0" / "1"
};

// The arguments of a cancel, as texts; the message is null for kinds without a
// default text.
struct NotificationCancel {
    std::string type;
    std::string title;
    std::optional<std::string> message;
    std::string repeats;
};

// One call of the bridge, in the order they came.
struct NotificationCall {
    enum class Kind { Post, Cancel };
    Kind kind = Kind::Post;
    NotificationPost post;      // Post
    bool accepted = false;      // Post: scheduled, not dropped
    NotificationCancel cancel;  // Cancel
};

struct ScheduledNotification {
    int type = 0;
    std::string title, message;
    std::int64_t postedAt = 0;  // UTC seconds
    std::int64_t dueAt = 0;     // UTC seconds
    bool repeats = false;
    std::int64_t interval = 0;
    std::string extraData;
    std::optional<std::string> image;
    int priority = 0;
};

class LocalNotifications {
public:
    using Clock = std::function<std::int64_t()>;  // UTC seconds
    LocalNotifications(std::filesystem::path dataFolder, Clock clock);

    // Schedules it; false (and nothing stored) when the arguments are malformed
    // or notifications are switched off on this side.
    bool PostNotification(const NotificationPost& post);
    // Cancels every pending notification of that kind.
    void CancelNotification(const std::string& type, const std::string& title,
                            const std::optional<std::string>& message, const std::string& repeats);
    void EnableNotifications();
    void DisableNotifications();
    // Whether the system lets this app show notifications.
    bool AreNotificationsEnabled() const { return systemAllowed_; }
    void OpenDeviceSettings() { ++settingsOpened_; }

    // Runtime permissions by name. A request for a granted one answers true at
    // once; otherwise the answer comes at once (Immediate) or when the test
    // gives it (Held). Answers arrive on the calling (main) thread.
    bool HasPermission(const std::string& name) const;
    void RequestPermission(const std::string& name, std::function<void(bool granted)> done);

    // Control surface.
    void SetSystemAllowed(bool allowed) { systemAllowed_ = allowed; }
    bool Enabled() const { return enabled_; }
    int SettingsOpenedCount() const { return settingsOpened_; }
    void SetPermission(const std::string& name, bool granted);
    // How the next requests are answered: the user's choice and when it comes.
    void SetPermissionAnswer(bool grant, Completion completion = Completion::Immediate);
    // Answers the held requests (a grant is remembered); false when none waits.
    bool AnswerPermissionRequests(bool grant);
    // Every request asked, by permission name, in order.
    const std::vector<std::string>& PermissionRequests() const { return permissionRequests_; }
    // Every post and cancel, dropped posts included, in order.
    const std::vector<NotificationCall>& Calls() const { return calls_; }
    std::vector<NotificationPost> Posts() const;
    std::vector<NotificationCancel> Cancels() const;
    std::vector<ScheduledNotification> Scheduled() const { return scheduled_; }
    // The persisted list, as the file holds it.
    std::string ListJson() const;
    void ClearAll();
    // The player taps the earliest pending notification of that kind: it is
    // removed (unless it repeats) and its extra data goes to the open handler,
    // as when a notification launches the app.
    std::optional<std::string> Open(int type);
    void SetOpenHandler(std::function<void(const std::string& extraData)> handler) { onOpen_ = std::move(handler); }

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    Clock clock_;
    std::vector<ScheduledNotification> scheduled_;
    bool enabled_ = true;
    bool systemAllowed_ = true;
    int settingsOpened_ = 0;
    std::vector<NotificationCall> calls_;
    std::vector<std::string> granted_;
    std::vector<std::string> permissionRequests_;
    bool grantAnswer_ = true;
    Completion permissionCompletion_ = Completion::Immediate;
    std::vector<std::pair<std::string, std::function<void(bool)>>> heldRequests_;
    std::function<void(const std::string&)> onOpen_;
};

}  // namespace platform
