/*
 * Plays a review service with scripted answers: a request issues a token, a launch spends it, and
 * both pass their callback through Answer, which runs it now or queues it until Release. Tokens,
 * counters and error codes are settled at call time, so a held callback only reports them.
 */
#include "platform/review/InAppReview.h"

#include <algorithm>
#include <utility>

namespace platform {

void InAppReview::Answer(Completion completion, std::function<void()> answer) {
    if (completion == Completion::Immediate)
        answer();
    else
        held_.push_back(std::move(answer));
}

void InAppReview::RequestReviewFlow(RequestDone done) {
    ++requests_;
    const ErrorCode error = requestAnswer_;
    std::optional<ReviewInfo> info;
    if (error == ErrorCode::NoError) {
        info = ReviewInfo{nextToken_++};
        issued_.push_back(info->token);
    }
    Answer(requestCompletion_, [done = std::move(done), info, error] {
        if (done) done(info, error);
    });
}

void InAppReview::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ++launches_;
    ErrorCode error = launchAnswer_;
    auto it = std::find(issued_.begin(), issued_.end(), info.token);
    if (it == issued_.end())
        error = ErrorCode::InvalidRequest;
    else
        issued_.erase(it);  // a token serves one launch
    if (error == ErrorCode::NoError) ++shown_;
    Answer(launchCompletion_, [done = std::move(done), error] {
        if (done) done(error);
    });
}

void InAppReview::Release() {
    std::vector<std::function<void()>> steps;
    // Swapping the queue out first lets a callback make new held calls without disturbing this
    // loop; they wait for the next Release.
    steps.swap(held_);
    for (auto& step : steps) step();
}

}  // namespace platform
