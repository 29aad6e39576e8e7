#pragma once
// The platform's in-app review service: a request for the review flow that
// answers a review-info token or an error code, and a launch of the flow with
// that token that answers success or an error code. Whether the platform then
// shows anything is its own business; the launches are recorded.
//
// Each kind of call answers inside the call or is held until the test
// releases it. Answers set by the control surface apply to calls made after.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Completion.h"

namespace platform {

class InAppReview {
public:
    // The error codes the service answers with; NoError is success.
    enum class ErrorCode {
        NoError = 0,
        PlayStoreNotFound = 1,
        NetworkError = 2,
        InvalidRequest = 3,
        InternalError = 4,
        ErrorObtainingReviewInfo = 5,
    };
    // What a successful request hands back; a launch needs one that is not spent.
    struct ReviewInfo {
        std::int64_t token = 0;
    };
    using RequestDone = std::function<void(std::optional<ReviewInfo> info, ErrorCode error)>;
    using LaunchDone = std::function<void(ErrorCode error)>;

    void RequestReviewFlow(RequestDone done);
    // A token this service never handed out, or one already launched, answers
    // InvalidRequest.
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);

    int RequestCount() const { return requests_; }
    int LaunchCount() const { return launches_; }
    // Launches that succeeded: what the platform would have shown.
    int ShownCount() const { return shown_; }
    int HeldCount() const { return static_cast<int>(held_.size()); }

    // Control surface.
    void SetRequestAnswer(ErrorCode error) { requestAnswer_ = error; }
    void SetLaunchAnswer(ErrorCode error) { launchAnswer_ = error; }
    void SetRequestCompletion(Completion c) { requestCompletion_ = c; }
    void SetLaunchCompletion(Completion c) { launchCompletion_ = c; }
    // Answers every held call, oldest first.
    void Release();

private:
    void Answer(Completion completion, std::function<void()> answer);

    ErrorCode requestAnswer_ = ErrorCode::NoError;
    ErrorCode launchAnswer_ = ErrorCode::NoError;
    Completion requestCompletion_ = Completion::Immediate;
    Completion launchCompletion_ = Completion::Immediate;
    std::int64_t nextToken_ = 1;
    std::vector<std::int64_t> issued_;
    int requests_ = 0, launches_ = 0, shown_ = 0;
    std::vector<std::function<void()>> held_;
};

}  // namespace platform
