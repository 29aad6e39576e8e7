#include "platform/social/SocialNetwork.h"

namespace platform {

void SocialNetwork::LogIn(Done done) {
    ++loginCalls_;
    if (!available_) {
        if (done) done(false, "social network unavailable");
        return;
    }
    if (pending_) {
        if (done) done(false, "a login is already in progress");
        return;
    }
    pending_ = done ? std::move(done) : Done([](bool, const std::string&) {});
    if (completion_ == Completion::Immediate) Finish();
}

void SocialNetwork::Release() {
    if (pending_) Finish();
}

void SocialNetwork::Finish() {
    Done done = std::move(pending_);
    pending_ = nullptr;
    switch (outcome_) {
        case LoginOutcome::Succeed:
            userId_ = nextUserId_;
            done(true, userId_);
            break;
        case LoginOutcome::Cancel: done(false, "cancelled"); break;
        case LoginOutcome::Fail: done(false, "login failed"); break;
    }
}

}  // namespace platform
