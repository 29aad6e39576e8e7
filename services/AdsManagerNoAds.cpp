// The two ad-free periods: the no-ads period a purchase buys (on the player
// properties) and the period earned by watching videos (on the enciphered store).
#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/TrackerManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "services/AdsManager.h"
#include "services/Events.h"

namespace {
// The purchase period runs on the server clock, or the game clock on test devices.
engine::DateTime PurchaseReferenceTime() {
    // Only a company device follows the game clock, so moving that clock there moves the purchase
    // period; with no device object the server clock decides.
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice() ? DateTimeCheat::UtcNow() : ServerHandler::ServerTime();
}

// The months flag picks which length counts: true adds monthCount through AddMonths and ignores
// by, false adds by and ignores monthCount.
void ExtendNoAds(engine::TimeSpan by, bool months, int monthCount) {
    ::Player* player = App::Player();
    if (!player) return;
    // Bound by reference, so the assignment below writes straight into the player's properties.
    engine::DateTime& end = player->Properties().NoAdsEndTime;
    // A running period grows from its own end, so purchases stack: with 10 days left, a one-month
    // purchase ends one month after those 10 days. A lapsed period starts from now.
    const engine::DateTime from = AdsManager::isInPurchaseCooldown() ? end : ServerHandler::ServerTime();
    end = months ? from.AddMonths(monthCount) : from + by;
    // Runs after the new end is stored, so the cap is worked out with the extended period in
    // place.
    if (AdsManager* ads = AdsManager::Instance()) ads->CalculateCurrentVideoCap();
}
}  // namespace

bool AdsManager::isInPurchaseCooldown() {
    ::Player* player = App::Player();
    return player && player->Properties().NoAdsEndTime > PurchaseReferenceTime();
}

engine::DateTime AdsManager::LastPurchaseCooldownEnd() {
    ::Player* player = App::Player();
    return player ? player->Properties().NoAdsEndTime : engine::DateTime::MinValue;
}

void AdsManager::HandlePurchase() {
    AdsManager* ads = Instance();
    if (!ads) return;
    ExtendNoAds(engine::TimeSpan::Zero, true, ads->cooldownMonths);
}

void AdsManager::AddNoAdsCooldown(double seconds) {
    // Written as a negation so that NaN is turned away together with zero and negative values.
    if (!(seconds > 0)) return;
    ExtendNoAds(engine::TimeSpan::FromSeconds(seconds), false, 0);
}

engine::DateTime AdsManager::AdsWatchedCooldownEnd() {
    AdsManager* ads = Instance();
    // MinValue marks a cache that has not been filled yet, so the store is read only while the
    // cache holds it.
    if (ads && ads->ads_watched_cooldown_end != engine::DateTime::MinValue) return ads->ads_watched_cooldown_end;
    engine::DateTime end;
    if (CPlayerPrefs::HasKey(kWatchedCooldownKey)) {
        const std::string text = CPlayerPrefs::GetString(kWatchedCooldownKey);
        // Written in the invariant form; an older default-form text is read
        // by the device culture. An unreadable one ends the period.
        end = MXRDateTime::ParseInvariant(text, engine::DateTime::MinValue);
        if (end == engine::DateTime::MinValue) end = MXRDateTime::Parse(text);
    } else {
        // An end equal to the current time is not later than it, so isInVideoCooldown finds no
        // period running.
        end = ServerHandler::ServerTime();
        CPlayerPrefs::SetString(kWatchedCooldownKey, MXRDateTime::SerializeInvariant(end));
    }
    if (ads) ads->ads_watched_cooldown_end = end;
    return end;
}

void AdsManager::SetAdsWatchedCooldownEnd(engine::DateTime end) {
    // The cache must change along with the store, or AdsWatchedCooldownEnd would go on answering
    // with the old end.
    if (AdsManager* ads = Instance()) ads->ads_watched_cooldown_end = end;
    CPlayerPrefs::SetString(kWatchedCooldownKey, MXRDateTime::SerializeInvariant(end));
}

engine::DateTime AdsManager::AdsCooldownEnd() {
    // InstanceExists is asked first because Instance would create the manager on first use.
    AdsManager* ads = InstanceExists() ? Instance() : nullptr;
    return ads ? ads->AdsWatchedCooldownEnd() : engine::DateTime::MinValue;
}

bool AdsManager::isInVideoCooldown() {
    AdsManager* ads = Instance();
    return ads && ads->AdsWatchedCooldownEnd() > ServerHandler::ServerTime();
}

int AdsManager::AdsWatchedCount() {
    if (ads_watched_count == -1) ads_watched_count = CPlayerPrefs::GetInt(kWatchedCountKey, 0);
    return ads_watched_count;
}

// With the defaults of 5 videos and 24 hours, values 1 to 4 are just stored; 5 puts the count back
// to 0 and grants 24 hours.
void AdsManager::SetAdsWatchedCount(int value) {
    ads_watched_count = value;
    if (value != requiredVideos) {
        CPlayerPrefs::SetInt(kWatchedCountKey, value);
        return;
    }
    ads_watched_count = 0;
    // Time still running is kept: with 10 hours left, a 24-hour grant leaves 34.
    const engine::DateTime from = isInVideoCooldown() ? AdsWatchedCooldownEnd() : ServerHandler::ServerTime();
    SetAdsWatchedCooldownEnd(from.AddHours(cooldownHours));
    if (TrackerManager* tracker = TrackerManager::Instance()) tracker->track(Events::AD_DISABLED_REWARDED);
    CPlayerPrefs::SetInt(kWatchedCountKey, 0);
}

int AdsManager::AdsWatched() {
    AdsManager* ads = Instance();
    return ads ? ads->AdsWatchedCount() : 0;
}

void AdsManager::SetAdsWatched(int value) {
    if (AdsManager* ads = Instance()) ads->SetAdsWatchedCount(value);
}

void AdsManager::HackResetAdsWatchedCoolDown() {
    // Without the test, setting an end 5 minutes ahead would start a period where none was
    // running.
    if (isInVideoCooldown()) SetAdsWatchedCooldownEnd(ServerHandler::ServerTime().AddMinutes(5));
}
