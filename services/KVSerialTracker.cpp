/*
 * Keeps a login streak and a balance record in PlayerPrefs and reports retention milestones
 * through TrackerManager. Awake loads the saved state through init; the deferred-ready
 * notification then leads to PlayerReturned, which moves the streak on, sends the events due for
 * the current install day and stores the result. Pauses and scene loads store as well. A
 * PlayerPrefs flag per milestone keeps it from being sent again on a later return.
 */
#include "services/KVSerialTracker.h"

#include <cmath>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"

using engine::PlayerPrefs;

namespace {

constexpr const char* kDeferredReady = "OnDeferredReady";

// Stored dates are written in the invariant form; a text that form cannot read
// goes through the lenient reading (now when it is no date either).
engine::DateTime ReadDate(const char* key) {
    const std::string text = PlayerPrefs::GetString(key);
    engine::DateTime value = MXRDateTime::ParseInvariant(text, engine::DateTime::MinValue);
    if (value == engine::DateTime::MinValue) value = MXRDateTime::Parse(text);
    // Marks the value as UTC without shifting its clock time, to match the UtcNow values it is
    // compared with.
    return engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc);
}

// Rounds to the nearest day, and with the default rounding mode halves go to the even number. Day
// 1 therefore runs from just over 12 hours to just under 36, while 1.5 and 2.5 days both give 2.
int RoundedDays(engine::TimeSpan span) { return static_cast<int>(std::nearbyint(span.TotalDays())); }

void TrackEvent(const char* eventName) { TrackerManager::Instance()->track(eventName); }

}  // namespace

void KVSerialTracker::Register() {
    engine::TypeRegistry::Register<KVSerialTracker>("KVSerialTracker");
    NotificationCenter::RegisterHandler<KVSerialTracker>(kDeferredReady, &KVSerialTracker::OnDeferredReady);
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        root.SetTag(KVManagerLoader::kPreserveTag);  // at the scene root, across loads
        root.AddComponent<KVSerialTracker>();
    });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void KVSerialTracker::Awake() {
    MonoSingleton<KVSerialTracker>::Awake();
    // A second tracker stops here, before it observes or loads anything, so events are not handled
    // twice.
    if (_Instance.get() != this) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kDeferredReady);
    // The lambda holds a raw this, so OnDestroy has to remove it by the token; otherwise a later
    // scene load would call into a destroyed object.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    init();
}

void KVSerialTracker::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    // Zero stands for no subscription, so a repeated call removes nothing.
    sceneLoadedToken_ = 0;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kDeferredReady);
}

void KVSerialTracker::init() {
    // Loading a second time would replace the live streak with the older stored one.
    if (initialized) return;
    engine::Decimal balance;
    // Text that does not parse, including none at all, leaves recordCreditBalance as it was.
    if (engine::Decimal::TryParse(PlayerPrefs::GetString(kBalanceKey), balance, engine::NumberStyles::Number,
                                  engine::Culture::Invariant()))
        recordCreditBalance = balance;
    // Store writes the three dates together, so this one key stands for all of them. Without it
    // the streak begins now and its next day is due in 24 hours.
    if (!PlayerPrefs::HasKey(kLoginNextKey)) {
        const engine::DateTime now = DateTimeCheat::UtcNow();
        loginStreakFirst = now;
        loginStreakStart = now;
        loginStreakNext = now.AddDays(1);
    } else {
        loginStreakFirst = ReadDate(kLoginFirstKey);
        loginStreakStart = ReadDate(kLoginStartKey);
        loginStreakNext = ReadDate(kLoginNextKey);
    }
    initialized = true;
}

void KVSerialTracker::Store() {
    // Storing before init has loaded the saved values would overwrite them with defaults.
    if (!initialized) return;
    PlayerPrefs::SetString(kBalanceKey, recordCreditBalance.ToInvariantString());
    PlayerPrefs::SetString(kLoginFirstKey, MXRDateTime::SerializeInvariant(loginStreakFirst));
    PlayerPrefs::SetString(kLoginStartKey, MXRDateTime::SerializeInvariant(loginStreakStart));
    PlayerPrefs::SetString(kLoginNextKey, MXRDateTime::SerializeInvariant(loginStreakNext));
}

void KVSerialTracker::OnApplicationPause(bool paused) {
    if (paused) Store();
}

void KVSerialTracker::OnSceneLoaded(engine::Scene& /*scene*/, engine::LoadSceneMode /*mode*/) { Store(); }

void KVSerialTracker::OnDeferredReady(const Notification& /*notification*/) {
    if (initialized) PlayerReturned();
}

int KVSerialTracker::InstallDays() const {
    const Player* player = App::Player();
    // -1 equals none of the milestone days, so nothing tied to a day is sent without a player.
    if (!player) return -1;
    return RoundedDays(DateTimeCheat::UtcNow() - player->created_at);
}

// The flag name is the stored key: renaming one would let its event go out again for players who
// already have it.
void KVSerialTracker::Once(const char* flag, const char* eventName) {
    if (PlayerPrefs::GetInt(flag, 0) == 1) return;
    PlayerPrefs::SetInt(flag, 1);
    TrackEvent(eventName);
}

void KVSerialTracker::PlayerReturned() {
    const engine::DateTime now = DateTimeCheat::UtcNow();
    // Days past the due time. With the next login due Tuesday 10:00, a return at 09:00 that day is
    // negative and changes nothing. Wednesday 09:00 gives about 0.96: the streak holds and the due
    // time moves to Wednesday 10:00. Wednesday 11:00 gives more than 1, so the streak restarts
    // there and is next due Thursday 11:00.
    const double d = (now - loginStreakNext).TotalDays();
    if (d > 1) {
        loginStreakStart = now;
        loginStreakNext = now.AddDays(1);
    } else if (d > 0) {
        loginStreakNext = loginStreakNext.AddDays(1);
    }
    // Measured after the update above, so a streak that has just been broken counts as 0 days.
    const int streakDays = RoundedDays(now - loginStreakStart);
    const int installDays = InstallDays();

    struct Milestone {
        int day;
        const char* flag;
        const char* consecutive;  // tracked first when the streak is as long as the install
        const char* event;
    };
    static constexpr Milestone kReturns[] = {
        {1, "ret_d1", "retention_d1", nullptr},
        {2, "ret_d2", "retention_d2_consecutive", "retention_d2"},
        {3, "ret_d3", "retention_d3_consecutive", "retention_d3"},
        {6, "ret_d6", "retention_d6_consecutive", "retention_d6"},
        {7, "ret_d7", "retention_d7_consecutive", "retention_d7"},
        {30, "ret_d30", nullptr, "retention_d30"},
    };
    for (const Milestone& m : kReturns) {
        // The day has to match exactly: a return on day 4 sends nothing from this table, and a
        // missed day is not made up later.
        if (installDays != m.day || PlayerPrefs::GetInt(m.flag, 0) == 1) continue;
        PlayerPrefs::SetInt(m.flag, 1);
        // On day 3 with an unbroken streak both d3 events go out, the consecutive one first; after
        // a restarted streak only retention_d3 does. The flag is set before the streak is looked
        // at, so a row is decided once.
        if (m.consecutive && streakDays == m.day) TrackEvent(m.consecutive);
        if (m.event) TrackEvent(m.event);
    }

    PurchaseAndRetention();
    PlayerLevelAndRetention();
    AdsAndRetention();
    // Saves the moved streak dates at once, without waiting for a pause or scene load.
    Store();
}

void KVSerialTracker::PurchaseAndRetention() {
    const Player* player = App::Player();
    if (!player) return;
    const int installDays = InstallDays();
    const int purchases = player->num_purchase;
    const PlayerProperties& props = player->Properties();
    // Both subscription kinds count towards the same threshold.
    const int subscriptions = props.numSubscriptionsPurchased + props.numSubscriptionsPurchased_Silver;
    // Days are exact while counts are minimums: 12 purchases on day 7 send this event, 12 on day 8
    // do not.
    if (installDays == 7 && purchases >= 10) Once("pur_ret_1007", "purchase_retention_1007");
    if (installDays == 3 && subscriptions >= 1) Once("d3_pur_sub", "d3_subscription_purchase");
    if (installDays == 1) {
        if (purchases >= 1) Once("pur_ret_0101", "purchase_retention_0101");
        if (subscriptions >= 1) Once("d1_pur_sub", "d1_subscription_purchase");
    }
}

void KVSerialTracker::PlayerLevelAndRetention() {
    const int installDays = InstallDays();
    // Level 100 itself passes; below it neither day has anything to send.
    if (MetaGameBehavior::Current().PlayerLevel() < 100) return;
    if (installDays == 3) Once("d3_lvl_100", "d3_lvl_100");
    if (installDays == 1) Once("d1_lvl_100", "d1_lvl_100");
}

void KVSerialTracker::AdsAndRetention() {
    const Player* player = App::Player();
    if (!player) return;
    const int installDays = InstallDays();
    // Both days share these thresholds but have their own flags, so a player with 10 clicks who
    // returns on day 1 and day 3 sends an event on each.
    const bool clicks = player->num_ad_clicks >= 10;
    const bool videos = player->Properties().incentivisedVideosWatched >= 5;
    if (installDays == 3) {
        if (clicks) Once("d3_ad_10", "d3_ad_clicked_10");
        if (videos) Once("d3_vid_5", "d3_rewarded_video_05");
    }
    if (installDays == 1) {
        if (clicks) Once("d1_ad_10", "d1_ad_clicked_10");
        if (videos) Once("d1_vid_5", "d1_rewarded_video_05");
    }
}

std::optional<double> KVSerialTracker::PurchaseTrackHour() {
    const Player* player = App::Player();
    // A value is given only while num_purchase is 0 or 1; a higher count or a missing player gives
    // nullopt. An account made 36 and a half hours ago returns 36.5.
    if (!player || player->num_purchase > 1) return std::nullopt;
    return (DateTimeCheat::UtcNow() - player->created_at).TotalHours();
}
