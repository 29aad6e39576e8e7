#pragma once
// The customer-support SDK: installed once with the app's id, domain and
// options; a logged-in user; the unread-message count; the conversation and
// FAQ screens, each recorded with the options it was opened with; and the
// push token it notifies with (only whether one was registered is recorded).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Completion.h"

namespace platform {

class SupportDesk {
public:
    using Options = nlohmann::ordered_json;
    struct Screen {
        std::string kind;  // "conversation" or "faqs"
        Options options;
    };

    void Install(const std::string& appId, const std::string& domain, const Options& options);
    bool Installed() const { return installed_; }
    const std::string& AppId() const { return appId_; }
    const std::string& Domain() const { return domain_; }
    const Options& InstallOptions() const { return installOptions_; }
    int InstallCalls() const { return installCalls_; }

    // {"userId": ...}
    void Login(const Options& user) { user_ = user; }
    const Options& User() const { return user_; }

    // Asks for the count; the answer comes to `done` at once or on release.
    void RequestUnreadMessagesCount(std::function<void(int)> done);
    int UnreadRequests() const { return unreadRequests_; }

    void ShowConversation(const Options& options) { screens_.push_back({"conversation", options}); }
    void ShowFAQs(const Options& options) { screens_.push_back({"faqs", options}); }
    const std::vector<Screen>& Screens() const { return screens_; }

    void RegisterDeviceToken(const std::string& token);
    int TokenRegistrations() const { return tokenRegistrations_; }

    // Control surface.
    void SetUnreadCount(int count) { unread_ = count; }
    void SetCompletion(Completion c) { completion_ = c; }
    void Release();

private:
    bool installed_ = false;
    int installCalls_ = 0;
    std::string appId_, domain_;
    Options installOptions_ = Options::object();
    Options user_ = Options::object();
    int unread_ = 0;
    int unreadRequests_ = 0;
    int tokenRegistrations_ = 0;
    std::vector<Screen> screens_;
    Completion completion_ = Completion::Immediate;
    std::vector<std::function<void()>> held_;
};

}  // namespace platform
