/*
 * Decides when the rating prompt is due and what follows an answer, keeping the next time and the
 * decline flag in preferences behind static caches. The ready notification stores the schedule
 * and, if the prompt can show, fetches the platform's review info ahead of need. The popup hands
 * its rating to HandleReviewSelected, which reschedules, counts and sometimes tracks; a later
 * feedback choice calls Tracking, which reads the rating kept from that call. ShowInAppReview then
 * uses up the fetched info or opens the store page. Both platform calls run as routines that wait
 * for a flag set by a callback.
 */
#include "engagement/KVReviewManager.h"

#include <utility>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "platform/Platform.h"
#include "services/AdsManager.h"
#include "services/AggregateEventCalculator.h"
#include "services/SharePlugin.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"

namespace {

// The same name must be used to add the observer, remove it and bind its handler in Register.
constexpr const char* kDeferredReady = "OnDeferredReady";
// The level text that stands for no level; Tracking leaves both level fields out when it meets it.
constexpr const char* kNoGameName = "Game Name Not Set";

int ErrorNumber(platform::InAppReview::ErrorCode code) { return static_cast<int>(code); }

}  // namespace

// ---- the schedule ----

bool KVReviewManager::DeclinedReview() {
    // The preference is read once and then answered from memory, so changes must go through
    // SetDeclinedReview to be seen.
    if (!declinedCache_) declinedCache_ = CPlayerPrefs::GetBool(kDeclinedPref, false);
    return *declinedCache_;
}

void KVReviewManager::SetDeclinedReview(bool value) {
    CPlayerPrefs::SetBool(kDeclinedPref, value);
    declinedCache_ = value;
}

engine::DateTime KVReviewManager::NextReviewTime() {
    // The cache also holds a computed date that was not stored, so later reads in the session
    // return the same moment instead of one that moves with the clock.
    if (nextTimeCache_) return *nextTimeCache_;
    engine::DateTime value = engine::DateTime::MinValue;
    if (CPlayerPrefs::HasKey(kReviewTimePref)) {
        const std::string text = CPlayerPrefs::GetString(kReviewTimePref);
        engine::DateTime parsed;
        // The format's Z is quoted literal text and sets no time kind, so a parsed value is marked
        // as UTC explicitly.
        if (engine::DateTime::TryParseExact(text, kTimeFormat, parsed, engine::Culture::Invariant()))
            value = engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc);
        else
            value = MXRDateTime::Parse(text);  // an older save in the device culture; unreadable: now
    } else if (IsAvailable()) {
        // With the level unmet the value stays at the minimum date, which makes the prompt due as
        // soon as the level is reached.
        value = DateTimeCheat::ServerNow().AddDays(kFirstWaitDays);
    }
    nextTimeCache_ = value;
    return value;
}

void KVReviewManager::SetNextReviewTime(engine::DateTime value) {
    nextTimeCache_ = value;
    CPlayerPrefs::SetString(kReviewTimePref, value.ToString(kTimeFormat, engine::Culture::Invariant()));
}

bool KVReviewManager::IsAvailable() {
    return GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), ReviewPopupLevel);
}

// Strictly later: at the exact stored moment the prompt is not yet due.
bool KVReviewManager::TimeToShow() const { return DateTimeCheat::ServerNow() > NextReviewTime(); }

// A decline lifts the time condition here but not the level condition.
bool KVReviewManager::CanShow() const { return IsAvailable() && (TimeToShow() || DeclinedReview()); }

bool KVReviewManager::CheckAvailable() const {
    return NetworkConnectivityPinger::Connected() && IsAvailable() && TimeToShow();
}

// ---- answers ----

void KVReviewManager::HandleReviewSelected(int rating, bool forceTracking) {
    // Cleared first, so that a star answer ends an earlier decline; the default case sets it
    // again.
    SetDeclinedReview(false);
    int days = 1;
    // The lower the rating, the longer the wait: one star gives 21 days, four give 12. A decline
    // (-1) lands in the default case, with 1 day and the decline flag.
    switch (rating) {
        case 1: days = 21; break;
        case 2: days = 18; break;
        case 3: days = 15; break;
        case 4: days = 12; break;
        case 5: days = ReviewFiveStarDelay; break;
        default:
            days = 1;
            SetDeclinedReview(true);
            break;
    }
    SetNextReviewTime(DateTimeCheat::ServerNow().AddDays(days));
    // The rating is kept and the showing counted before Tracking runs, because the event reads
    // both. A feedback choice made later relies on the same stored rating.
    selectedRating = rating;
    AggregateEventCalculator(kCounterName).Calculate(engine::Decimal(1));
    // One to four stars pass without an event here unless tracking is forced; the popup's choice
    // buttons then call Tracking with their own option.
    if (rating < 0 || rating == 5 || forceTracking || MetaGameBehavior::Current().alwaysForceReviewTracking())
        Tracking("");
}

void KVReviewManager::Tracking(const std::string& option) {
    TrackerManager* tracker = TrackerManager::Instance();
    if (!tracker) return;
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    engine::Json data = engine::Json::object();
    data["Did Review"] = selectedRating >= 0;
    data["Rating"] = selectedRating;
    data["Num Times Shown"] = AggregateEventCalculator(kCounterName).aggregate().ToInt();
    const std::string level = meta.GetLevelForTracking();
    if (level != kNoGameName) {
        data["Current Lvl"] = level;
        data["Current Lvl Name"] = meta.GetLevelNameForTracking();
    }
    // Five stars carry no feedback field. A decline reports "None" whatever the option, and so
    // does a lower rating with an empty option.
    if (selectedRating != 5) data["Feedback"] = option.empty() || selectedRating < 0 ? std::string("None") : option;
    tracker->track(kEventName, data);
}

// ---- the platform's in-app review ----

bool KVReviewManager::InAppReviewDone() { return engine::PlayerPrefs::HasKey(kInAppReviewPref); }

// Null when there is no current platform or it offers no review service; both routines handle that
// as a failed call.
platform::InAppReview* KVReviewManager::Service() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Review() : nullptr;
}

void KVReviewManager::OpenStorePage() {
    AppConfigs* configs = App::Configuration();
    std::string url;
    if (configs && configs->appConfig)
        if (auto value = configs->appConfig->GetPropertyForPlatform("marketUrl")) url = *value;
    if (url.empty()) {
        engine::Log::Error("KVReviewManager: no store page to open");
        return;
    }
    harbrook::plugins::SharePlugin::OpenURL(url);
}

void KVReviewManager::LoadAppReview() {
    if (InAppReviewDone()) return;
    // Tested again on later calls until a service is found, then remembered.
    if (!clientCreated_) clientCreated_ = Service() != nullptr;
    if (!clientCreated_) return;
    // Info already held or a request under way is enough, so the ready notification and the popup
    // can both call this without starting two requests.
    if (!reviewInfo_ && !requestRunning_) StartRoutine(RequestReviewFlow());
}

engine::Routine KVReviewManager::RequestReviewFlow() {
    requestRunning_ = true;
    // The answer fields are reset before the call, so a callback that answers at once is not
    // overwritten. The error starts as InternalError, which is what gets reported when there is no
    // service.
    requestAnswered_ = false;
    requestedInfo_.reset();
    requestError_ = platform::InAppReview::ErrorCode::InternalError;
    if (platform::InAppReview* service = Service()) {
        // The answer may come after this manager is gone: it reaches it through a handle.
        engine::Ref<KVReviewManager> self(this);
        service->RequestReviewFlow(
            [self](std::optional<platform::InAppReview::ReviewInfo> info, platform::InAppReview::ErrorCode error) {
                if (!self) return;
                self->requestedInfo_ = info;
                self->requestError_ = error;
                self->requestAnswered_ = true;
            });
    } else {
        requestAnswered_ = true;
    }
    co_await engine::Until{[this] { return requestAnswered_; }};
    if (requestError_ != platform::InAppReview::ErrorCode::NoError || !requestedInfo_) {
        engine::Log::Error("KVReviewManager: the review flow request failed with error " +
                           std::to_string(ErrorNumber(requestError_)));
    } else {
        reviewInfo_ = requestedInfo_;
    }
    // Cleared after success and failure alike, so a failed request can be tried again by the next
    // LoadAppReview.
    requestRunning_ = false;
}

void KVReviewManager::ShowInAppReview() {
    TrackingComponent::currentIntent = AppPauseIntent::Ratings;
    // If the info has not arrived yet, the player goes to the store page at once instead of
    // waiting for it.
    if (reviewInfo_ && !InAppReviewDone()) {
        StartRoutine(LaunchReviewFlow());
        return;
    }
    OpenStorePage();
}

engine::Routine KVReviewManager::LaunchReviewFlow() {
    // A copy is taken because the member is cleared before the routine ends.
    const platform::InAppReview::ReviewInfo info = *reviewInfo_;
    launchAnswered_ = false;
    launchError_ = platform::InAppReview::ErrorCode::InternalError;
    if (platform::InAppReview* service = Service()) {
        engine::Ref<KVReviewManager> self(this);
        service->LaunchReviewFlow(info, [self](platform::InAppReview::ErrorCode error) {
            if (!self) return;
            self->launchError_ = error;
            self->launchAnswered_ = true;
        });
    } else {
        launchAnswered_ = true;
    }
    co_await engine::Until{[this] { return launchAnswered_; }};
    // The info serves one launch, whatever its outcome; another in-app launch needs a new
    // LoadAppReview.
    reviewInfo_.reset();
    if (launchError_ != platform::InAppReview::ErrorCode::NoError) {
        // A failed launch still takes the player to the store page, and the preference stays unset
        // so the in-app review can be fetched again.
        OpenStorePage();
        engine::Log::Error("KVReviewManager: the review flow launch failed with error " +
                           std::to_string(ErrorNumber(launchError_)));
    } else {
        engine::PlayerPrefs::SetInt(kInAppReviewPref, 1);
    }
}

// ---- the feedback gifts ----

void KVReviewManager::GrantNoAdTime() {
    engine::DateTime from = AdsManager::AdsWatchedCooldownEnd();
    const engine::DateTime now = DateTimeCheat::ServerNow();
    // The gift extends a running ad-free period and otherwise starts from now. With 2 days left
    // and a gift of 3, ads return in 5 days; with an expired period, in 3.
    if (now > from) from = now;
    AdsManager::SetAdsWatchedCooldownEnd(from.AddDays(freeNoAdsDuration));
}

// Opens the subscription popup, where the offer is taken up; without a subscription manager
// nothing opens.
void KVReviewManager::TryGrantFreeTrial() {
    if (!KVSubscriptionManager::Instance()) return;
    MetaGameBehavior::Current().ShowUGUIMonolith<KVSubscriptionPopup>(true);
    KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::Unknown);
}

// ---- lifecycle ----

void KVReviewManager::OnDeferredReady(const Notification&) {
    // Writing back what was read makes a computed first wait permanent, so it does not start over
    // at the next launch. It also rewrites an older save in the fixed format and stores the
    // minimum date for a player below the level.
    SetNextReviewTime(NextReviewTime());
    if (CanShow()) LoadAppReview();
}

void KVReviewManager::InitMonoSingleton() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kDeferredReady);
        observing_ = true;
    }
}

void KVReviewManager::OnDestroy() {
    // Only a registration that succeeded is undone, and the centre is fetched again because it may
    // be gone by now.
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kDeferredReady);
}

void KVReviewManager::Register() {
    engine::TypeRegistry::Register<KVReviewManager>("KVReviewManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<KVReviewManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
    // AddObserver passes just the name, so this binding is what leads the notification to the
    // method.
    NotificationCenter::RegisterHandler<KVReviewManager>(kDeferredReady, &KVReviewManager::OnDeferredReady);
}

void KVReviewManager::ResetStatics() {
    ReviewFiveStarDelay = 16;
    ReviewPopupLevel = 15;
    // Only the memory copies are dropped; the next read goes back to the stored preferences.
    declinedCache_.reset();
    nextTimeCache_.reset();
}
