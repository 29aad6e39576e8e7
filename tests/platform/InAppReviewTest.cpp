// The in-app review stand-in: a request answers a fresh token or the set
// error, a launch spends its token, and held calls wait for the release.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/review/InAppReview.h"

namespace platform {
namespace {

using Error = InAppReview::ErrorCode;

struct Requested {
    bool answered = false;
    std::optional<InAppReview::ReviewInfo> info;
    Error error = Error::NoError;
};

InAppReview::RequestDone Into(Requested& r) {
    return [&r](std::optional<InAppReview::ReviewInfo> info, Error error) {
        r.answered = true;
        r.info = info;
        r.error = error;
    };
}

TEST(InAppReviewTest, ARequestAnswersATokenOrTheSetError) {
    struct Case {
        Error answer;
        bool info;
    } cases[] = {{Error::NoError, true}, {Error::NetworkError, false}, {Error::PlayStoreNotFound, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        InAppReview review;
        review.SetRequestAnswer(c.answer);
        Requested r;
        review.RequestReviewFlow(Into(r));
        ASSERT_TRUE(r.answered) << "immediate by default";
        EXPECT_EQ(r.error, c.answer);
        EXPECT_EQ(r.info.has_value(), c.info);
        EXPECT_EQ(review.RequestCount(), 1);
    }
}

TEST(InAppReviewTest, ATokenServesOneLaunchAndAnUnknownOneIsRefused) {
    InAppReview review;
    Requested r;
    review.RequestReviewFlow(Into(r));
    ASSERT_TRUE(r.info);
    std::vector<Error> launched;
    auto record = [&launched](Error e) { launched.push_back(e); };
    review.LaunchReviewFlow(*r.info, record);
    review.LaunchReviewFlow(*r.info, record);
    review.LaunchReviewFlow(InAppReview::ReviewInfo{999}, record);
    EXPECT_EQ(launched, (std::vector<Error>{Error::NoError, Error::InvalidRequest, Error::InvalidRequest}));
    EXPECT_EQ(review.ShownCount(), 1);
    EXPECT_EQ(review.LaunchCount(), 3);

    Requested second;
    review.RequestReviewFlow(Into(second));
    ASSERT_TRUE(second.info);
    EXPECT_NE(second.info->token, r.info->token);
    review.SetLaunchAnswer(Error::InternalError);
    review.LaunchReviewFlow(*second.info, record);
    EXPECT_EQ(launched.back(), Error::InternalError);
    EXPECT_EQ(review.ShownCount(), 1) << "a failed launch shows nothing";
}

TEST(InAppReviewTest, HeldCallsAnswerOnReleaseInOrder) {
    InAppReview review;
    review.SetRequestCompletion(Completion::Held);
    review.SetLaunchCompletion(Completion::Held);
    Requested r;
    review.RequestReviewFlow(Into(r));
    EXPECT_FALSE(r.answered);
    EXPECT_EQ(review.HeldCount(), 1);
    review.SetRequestAnswer(Error::NetworkError);  // applies to later calls only
    review.Release();
    ASSERT_TRUE(r.answered);
    ASSERT_TRUE(r.info);
    std::optional<Error> launch;
    review.LaunchReviewFlow(*r.info, [&launch](Error e) { launch = e; });
    EXPECT_FALSE(launch);
    review.Release();
    ASSERT_TRUE(launch);
    EXPECT_EQ(*launch, Error::NoError);
    EXPECT_EQ(review.HeldCount(), 0);
}

}  // namespace
}  // namespace platform
