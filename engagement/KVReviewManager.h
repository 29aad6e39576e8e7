#pragma once
// The rating prompt's rules: when the prompt is due (the player's level, the
// stored next time, a connection), what each answer schedules and tracks, the
// platform's in-app review (fetched ahead, launched once per install, the
// store page after that) and the gifts of the feedback routes.
#include <optional>
#include <string>

#include "core/app/Singletons.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "platform/review/InAppReview.h"

class Notification;

class KVReviewManager : public MonoSingleton<KVReviewManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/KVReviewManager";
    static constexpr const char* kReviewTimePref = "prefs_review_time";
    static constexpr const char* kDeclinedPref = "prefs_did_not_review";
    // Plain preference: set once the in-app review was launched successfully.
    static constexpr const char* kInAppReviewPref = "google_api_review_pref";
    static constexpr const char* kCounterName = "rev_prmpt";
    static constexpr const char* kEventName = "Review Prompt";
    // How the stored time is written; older saves hold the device culture's text.
    static constexpr const char* kTimeFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";
    // Days before the prompt may show for a player who already meets the level.
    static constexpr int kFirstWaitDays = 7;

    // Days until the prompt may return after a five-star answer.
    static inline int ReviewFiveStarDelay = 16;
    // The player level of the rating prompt (the ad knobs set it); -1 is off.
    static inline int ReviewPopupLevel = 15;

    static bool DeclinedReview();
    static void SetDeclinedReview(bool value);
    // With nothing stored: the server time + 7 days when the level is met,
    // else the minimum date (not stored by reading).
    static engine::DateTime NextReviewTime();
    static void SetNextReviewTime(engine::DateTime value);

    // The level is met and the prompt is not switched off.
    static bool IsAvailable();
    // The server time is past the next review time.
    bool TimeToShow() const;
    bool CanShow() const;
    // The popup queue's test: a connection, the level and the time (a decline does not count).
    bool CheckAvailable() const;

    int freeNoAdsDuration = 3;
    int freeTrialDuration = 3;
    // The last rating handled; -1 is none (a decline).
    int selectedRating = -1;

    // Schedules the next prompt for `rating` (1 to 5 stars, -1 a decline),
    // counts it and tracks it when no feedback choice follows.
    void HandleReviewSelected(int rating, bool forceTracking);
    // One "Review Prompt" event with the feedback `option`.
    void Tracking(const std::string& option);

    void LoadAppReview();
    void ShowInAppReview();
    void GrantNoAdTime();
    void TryGrantFreeTrial();
    void OnDeferredReady(const Notification& notification);

    bool requestRunning() const { return requestRunning_; }
    bool hasReviewInfo() const { return reviewInfo_.has_value(); }
    static bool InAppReviewDone();

    static void Register();
    static void ResetStatics();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    static platform::InAppReview* Service();
    static void OpenStorePage();
    engine::Routine RequestReviewFlow();
    engine::Routine LaunchReviewFlow();

    bool clientCreated_ = false;
    bool requestRunning_ = false;
    bool observing_ = false;
    std::optional<platform::InAppReview::ReviewInfo> reviewInfo_;
    // The platform's answers, as the waiting routines read them.
    bool requestAnswered_ = false;
    std::optional<platform::InAppReview::ReviewInfo> requestedInfo_;
    platform::InAppReview::ErrorCode requestError_ = platform::InAppReview::ErrorCode::NoError;
    bool launchAnswered_ = false;
    platform::InAppReview::ErrorCode launchError_ = platform::InAppReview::ErrorCode::NoError;

    static inline std::optional<bool> declinedCache_;
    static inline std::optional<engine::DateTime> nextTimeCache_;
};
