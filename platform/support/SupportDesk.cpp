/*
 * Records what the app asks of a support service and answers the unread count from a set value,
 * inside the call or on Release. A repeated Install replaces the earlier id, domain and options.
 */
#include "platform/support/SupportDesk.h"

namespace platform {

void SupportDesk::Install(const std::string& appId, const std::string& domain, const Options& options) {
    ++installCalls_;
    installed_ = true;
    appId_ = appId;
    domain_ = domain;
    installOptions_ = options;
}

void SupportDesk::RequestUnreadMessagesCount(std::function<void(int)> done) {
    ++unreadRequests_;
    auto answer = [this, done = std::move(done)] {
        // The count is read when the answer runs: changed from 2 to 5 while held, it answers 5.
        if (done) done(unread_);
    };
    if (completion_ == Completion::Immediate)
        answer();
    else
        held_.push_back(std::move(answer));
}

void SupportDesk::RegisterDeviceToken(const std::string& token) {
    // The token itself stays with the service; the record counts only.
    if (!token.empty()) ++tokenRegistrations_;
}

void SupportDesk::Release() {
    std::vector<std::function<void()>> steps;
    steps.swap(held_);
    for (auto& step : steps) step();
}

}  // namespace platform
