/*
 * Simulates a social SDK with one session. Init, login and graph queries are counted or recorded
 * at once, while their effects are packed into steps that Answer runs immediately or queues for
 * Release. Steps read the members when they run, so a setting changed in between decides a held
 * answer. They capture this, so the object must stay alive and in place until they have run.
 */
#include "platform/social/SocialNetwork.h"

#include <nlohmann/json.hpp>

namespace platform {

void SocialNetwork::Answer(std::function<void()> step) {
    if (completion_ == Completion::Immediate)
        step();
    else
        held_.push_back(std::move(step));
}

void SocialNetwork::Release() {
    // Steps may hold further calls; those wait for the next release.
    std::vector<std::function<void()>> steps;
    steps.swap(held_);
    for (auto& step : steps) step();
}

void SocialNetwork::Init(std::function<void()> done) {
    ++initCalls_;
    Answer([this, done = std::move(done)] {
        // A repeated Init answered while the network is unavailable turns initialized_ back to
        // false.
        initialized_ = available_;
        if (done) done();
    });
}

void SocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) {
    ++loginCalls_;
    lastPermissions_ = permissions;
    // An empty callback becomes a no-op, so the paths below can call done unchecked; invoking an
    // empty std::function throws.
    if (!done) done = [](bool, const std::string&) {};
    if (!available_) return done(false, "social network unavailable");
    if (loginPending_) return done(false, "a login is already in progress");
    // Must be set before Answer: an immediate step clears it inside that call, and setting it
    // afterwards would leave the login pending.
    loginPending_ = true;
    Answer([this, done = std::move(done)] {
        // Cleared before done runs, so the callback may start another login.
        loginPending_ = false;
        switch (outcome_) {
            case LoginOutcome::Succeed:
                // Only success touches the session; a cancelled or failed login leaves an earlier
                // user id and token in place.
                userId_ = nextUserId_;
                token_ = nextToken_;
                done(true, userId_);
                break;
            case LoginOutcome::Cancel: done(false, "cancelled"); break;
            case LoginOutcome::Fail: done(false, "login failed"); break;
        }
    });
}

void SocialNetwork::LogOut() {
    userId_.clear();
    token_.clear();
}

std::optional<SocialNetwork::AccessToken> SocialNetwork::CurrentAccessToken() const {
    if (!LoggedIn()) return std::nullopt;
    return AccessToken{userId_, token_};
}

void SocialNetwork::GraphQuery(const std::string& query, const std::string& method,
                               std::function<void(const GraphResult&)> done) {
    // Stored as method, space, query, for example "GET /me?fields=id".
    queries_.push_back(method + " " + query);
    Answer([this, done = std::move(done)] {
        GraphResult result;
        // A scripted error wins over the login check, so it is reported even while logged out.
        if (!graphError_.empty())
            result.error = graphError_;
        else if (!LoggedIn())
            result.error = "an active access token must be used to query information about the current user";
        else
            result.raw = nlohmann::ordered_json{
                {"first_name", profile_.firstName},
                {"last_name", profile_.lastName},
                {"picture", {{"data", {{"is_silhouette", profile_.silhouette},
                                       {"url", "https://social.invalid/pictures/" + userId_ + ".png"}}}}},
                {"id", userId_}}.dump();
        if (done) done(result);
    });
}

void SocialNetwork::GetAppLink(std::function<void(const AppLink&)> done) {
    Answer([this, done = std::move(done)] {
        if (done) done(appLink_);
    });
}

void SocialNetwork::FetchDeferredAppLink(std::function<void(const AppLink&)> done) {
    Answer([this, done = std::move(done)] {
        if (done) done(deferredLink_);
    });
}

}  // namespace platform
