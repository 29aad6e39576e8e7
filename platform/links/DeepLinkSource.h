#pragma once
// How the app was opened: the pending deep-link actions (from a link the OS
// handed over, e.g. `--deeplink URL`), the data of the notification that
// opened it, the install referral and a deferred link for the attribution
// service.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class DeepLinkSource {
public:
    // The oldest pending action as text: a JSON object with "identifier",
    // "action" and "parameters", or a raw injected text. Empty when none.
    std::string GetAction() const;
    std::string GetNotificationData() const { return notificationData_; }
    std::string GetReferral() const { return referral_; }
    // Drops the pending action with that identifier, so it is not offered again.
    void NotifyConsumed(const std::string& identifier);
    // Hands the deferred link (if any) to the attribution service, once.
    void SendDeferredLinkToAttribution();

    // Control surface.
    // A link as the OS delivers it. The action is what the link carries: for
    // http(s) the first path segment, for any other scheme the host part; the
    // query becomes the parameters. Returns false for text that is no link.
    bool InjectUrl(const std::string& url);
    // A ready-made action text (JSON or plain encoded action).
    void InjectAction(const std::string& text);
    void SetNotificationData(std::string data) { notificationData_ = std::move(data); }
    void SetReferral(std::string referral) { referral_ = std::move(referral); }
    void SetDeferredLink(std::string url) { deferredLink_ = std::move(url); }
    void SetDeferredLinkHandler(std::function<void(const std::string&)> handler) { deferredHandler_ = std::move(handler); }

    size_t PendingCount() const { return pending_.size(); }
    // Forgets the pending actions, the notification data and what was consumed,
    // as on a fresh launch.
    void Clear() {
        pending_.clear();
        consumed_.clear();
        notificationData_.clear();
    }
    const std::vector<std::string>& ConsumedIdentifiers() const { return consumed_; }

private:
    struct Pending {
        std::string identifier;
        std::string text;
    };
    std::deque<Pending> pending_;
    std::vector<std::string> consumed_;
    std::string notificationData_, referral_, deferredLink_;
    std::function<void(const std::string&)> deferredHandler_;
    int nextId_ = 1;
};

}  // namespace platform
