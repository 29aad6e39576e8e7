/*
 * Registers the rows of three debug pages and holds the changes behind them. Ad-free time rests on
 * two separate ends, one in the player's properties and one set through AdsManager, so the changes
 * that move both take them from a single reading of the server time. Those changes write first and
 * refresh the banner last; a wrapper in the ads page's constructor then re-reads the cooldown row.
 * Player and managers are looked up on use and may be missing, which gives a fallback text or
 * skips the write.
 */
#include "devtools/pages/MonetisationPages.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/DateTimeCheat.h"
#include "devtools/pages/DebugReadOuts.h"
#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugScreens.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "offers/appreciation/KVAppreciationPackManager.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "platform/debugconsole/DebugConsole.h"
#include "services/AdSegmentation.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/InstalledAppsPlugin.h"
#include "services/TriviaFeatureSettings.h"
#include "ui/widgets/GenericStringExtentions.h"

namespace {

using platform::debugconsole::RowKind;

::Player* ThePlayer() { return App::Player(); }

}  // namespace

// ---- store ----

float SROptions_Store::NextNoAdsPackagePrice(float price) {
    static constexpr float kCycle[] = {2.99f, 9.99f, 5.99f, 7.99f};
    constexpr int n = sizeof(kCycle) / sizeof(kCycle[0]);
    // The cycle follows the table's order, not the size of the price: 2.99 leads to 9.99, and 9.99
    // to 5.99. For 7.99 at index 3 the modulo turns 4 into 0, which leads back to 2.99.
    for (int i = 0; i < n; ++i)
        if (std::fabs(price - kCycle[i]) < 0.001f) return kCycle[(i + 1) % n];
    // A price outside the cycle comes back unchanged, so the toggle row has no effect until the
    // setting holds one of the four.
    return price;
}

void SROptions_Store::ToggleNoAdsPackages() {
    TriviaFeatureSettings::NoAdsPackagePriceToUse =
        NextNoAdsPackagePrice(TriviaFeatureSettings::NoAdsPackagePriceToUse);
}

SROptions_Store::SROptions_Store() {
    AddBackRow("Store", BackTarget::TitlePage);
    AddSwitch(
        "WaterFallUseMinutes", "WaterFallUseMinutes", "Waterfall Sale", 10,
        [] {
            KVWaterfallSaleManager* sale = KVWaterfallSaleManager::Instance();
            return sale && sale->QAHACK_UseMinutes();
        },
        [this](bool on) {
            // The write comes before the re-read, so the switch shows what the manager now holds;
            // without a manager that is off.
            if (KVWaterfallSaleManager* sale = KVWaterfallSaleManager::Instance()) sale->QAHACK_UseMinutes(on);
            DoOnPropertyChanged("WaterFallUseMinutes");
        });
    AddAction(
        "WaterfallHUD", "Waterfall HUD", "Waterfall Sale", 202,
        [] { MaxaroonSROptionsController::OpenTextWindow("Waterfall HUD", &DebugReadOuts::GetWaterfallSaleInfo); },
        RowKind::HUD);
    AddAction(
        "AppreciationSaleHUD", "Appreciation Sale HUD", "Appreciation Pack Sale", 301,
        [] {
            MaxaroonSROptionsController::OpenTextWindow("Appreciation Sale", [] {
                KVAppreciationPackManager* pack = KVAppreciationPackManager::Instance();
                return pack ? pack->QAHACK_CurrentShowLogic() : std::string("NOT AVAILABLE");
            });
        },
        RowKind::HUD);
    AddSwitch(
        "ForceSaleAvailable", "Force Sale Available", "Appreciation Pack Sale", 302,
        [] {
            KVAppreciationPackManager* pack = KVAppreciationPackManager::Instance();
            return pack && pack->QAHACK_ForceSale();
        },
        [](bool on) {
            if (KVAppreciationPackManager* pack = KVAppreciationPackManager::Instance()) pack->QAHACK_ForceSale(on);
        });
    // std::nullopt leaves this row without a sort number.
    AddAction("ToggleNoAdsPackages", "Toggle No Ads Packages", "Nads", std::nullopt, [] { ToggleNoAdsPackages(); });
}

// ---- ads ----

engine::TimeSpan SROptions_Ads::RemainingNoAdsTime() {
    // The two periods run side by side, so ads stay off until the later end.
    const engine::DateTime now = ServerHandler::ServerTime();
    // Starts at zero, and just an end later than `now` can raise it, so the result is never
    // negative. With the purchase period ending in 2 hours and the video period in 30 minutes it
    // is 2 hours, not the sum.
    engine::TimeSpan left = engine::TimeSpan::Zero;
    for (const engine::DateTime end : {AdsManager::LastPurchaseCooldownEnd(), AdsManager::AdsCooldownEnd()})
        if (end > now) left = std::max(left, end - now);
    return left;
}

std::string SROptions_Ads::NoAdsCooldownText() { return GenericStringExtentions::ToString(RemainingNoAdsTime(), true); }

std::string SROptions_Ads::VideosWatchedText() {
    AdsManager* ads = AdsManager::Instance();
    // Keeps the form of the normal text, which reads 3/5 for three videos watched under a cap of
    // five.
    if (!ads) return "0/0";
    return std::to_string(ads->_videosWatchedToday) + "/" + std::to_string(ads->rewardedVideoCap());
}

// The four period changes call this last, when the new ends are already written. It does nothing
// without the UI controller.
void SROptions_Ads::RefreshBanner() {
    if (AdsUIController* ui = AdsUIController::Instance()) ui->ShowOrHideBanner();
}

void SROptions_Ads::ShowAdsReset() {
    // One reading serves both ends. An end equal to the current time counts as over in
    // RemainingNoAdsTime, whose test is strictly greater.
    const engine::DateTime now = ServerHandler::ServerTime();
    if (::Player* player = ThePlayer()) {
        player->total_purchased = 0;
        player->Properties().NoAdsEndTime = now;
    }
    // Outside the player check, so the video period is ended even when there is no player.
    AdsManager::SetAdsWatchedCooldownEnd(now);
    RefreshBanner();
}

void SROptions_Ads::HideAds() {
    // Both periods get this same end, so neither outlasts the other.
    const engine::DateTime end = ServerHandler::ServerTime().AddDays(10);
    if (::Player* player = ThePlayer()) {
        player->total_purchased = 1;
        player->Properties().NoAdsEndTime = end;
    }
    AdsManager::SetAdsWatchedCooldownEnd(end);
    RefreshBanner();
}

void SROptions_Ads::FinishNoAdsCooldown() {
    ::Player* player = ThePlayer();
    // Outside the purchase period the write below must not happen: an end 5 minutes ahead would
    // give ad-free time where there was none.
    if (!player || !AdsManager::isInPurchaseCooldown()) return;
    // Replaces the end whatever was left: 3 hours shrink to 5 minutes, and 2 minutes grow to 5.
    player->Properties().NoAdsEndTime = ServerHandler::ServerTime().AddMinutes(5);
    RefreshBanner();
}

void SROptions_Ads::FinishNoAdsVideoCooldown() {
    // Returns before the banner refresh as well, since no period has changed.
    if (!AdsManager::isInVideoCooldown()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->HackResetAdsWatchedCoolDown();
    RefreshBanner();
}

void SROptions_Ads::ChangeSegment(const std::string& segment) {
    // Stored before the row is re-read and before the flush is requested, so that neither can pick
    // up the old segment.
    if (::Player* player = ThePlayer()) player->Properties().ads_segment = segment;
    DoOnPropertyChanged(kSegmentRow);
    if (ServerHandler* sync = ServerHandler::Existing()) sync->RequestDataFlush(false, false);
}

void SROptions_Ads::AddWatchedToday(int videos) {
    // `videos` is signed: the rows pass 5 and -4.
    if (AdsManager* ads = AdsManager::Instance()) ads->HackAdsWatchedToday(videos);
    DoOnPropertyChanged(kWatchedRow);
}

SROptions_Ads::SROptions_Ads() {
    AddBackRow("Ads", BackTarget::TitlePage);
    AddValue(kCooldownRow, "No Ads Cooldown:", "Cooldown Info", -1, [] { return NoAdsCooldownText(); });
    AddValue(kWatchedRow, "Videos Watched Today", "Video Ads", -2, [] { return VideosWatchedText(); });
    AddAction("Hack5WatchedToday", "Hack 5 Watched Today", "Video Ads", -3, [this] { AddWatchedToday(5); });
    AddAction("HackMinus4WatchedToday", "Hack -4 Watched Today", "Video Ads", -3, [this] { AddWatchedToday(-4); });
    AddAction("HackRewardedVideoWatched", "Hack a Rewarded Video Watched (Adjust tracking test)", "Ads", -4, [] {
        if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) wrapper->Hack_TestVideoRewardSeen();
    });
    AddAction(
        "AdsInfoHUD", "Ads Info HUD", "Ads", 201,
        [] { MaxaroonSROptionsController::OpenTextWindow("Ads Info HUD", &DebugReadOuts::GetAdsInfo); }, RowKind::HUD);
    // The period rows change what the cooldown row reads.
    auto andRefresh = [this](void (*change)()) {
        // Captures by copy, because andRefresh itself ends with the constructor while the returned
        // lambda stays with the row. `change` is a plain function pointer, so it fits the four
        // static changes but not a member such as ChangeSegment, which re-reads its own row.
        return [this, change] {
            change();
            DoOnPropertyChanged(kCooldownRow);
        };
    };
    AddAction("ShowAds", "Player Total Purchase = 0, Cooldown End Now (Show Ads)", "Ads", 1200,
              andRefresh(&ShowAdsReset));
    AddAction("HideAds", "Player Total Purchase = 1, Cooldown +10 (Hide Ads)", "Ads", 1201, andRefresh(&HideAds));
    AddAction("FinishNoAdsCooldown", "Finish No-Adds Cooldown (5 mins)", "Ads", 1202, andRefresh(&FinishNoAdsCooldown));
    AddAction("FinishNoAdsVideoCooldown", "Finish No-Adds Video Cooldown (5 mins)", "Ads", 1203,
              andRefresh(&FinishNoAdsVideoCooldown));
    AddAction("ToggleNoVideoAdsAvailable", "Toggle No Video Ads Available", "Ads", 1206, [] {
        if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) wrapper->Hack_NoVideoAdsAvailable();
    });
    AddAction("ShowMediationTestSuite", "Show Mediation Test Suite", "Ads", 1207, [] {
        if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) wrapper->ShowAdMediationSuite();
    });
    // Asks AdSegmentation instead of reading the ads_segment property that ChangeSegment writes.
    AddValue(kSegmentRow, "AdSegment", "Ads Segmentation", 1300, [] { return AdSegmentation::Segment(); });
    AddValue("NetworkPurchaser", "NetworkPurchaser", "Ads Segmentation", 1301, [] {
        ::Player* player = ThePlayer();
        return player ? player->network_purchaser : std::string();
    });
    AddAction("Highval", "Highval", "Ads Segmentation", 1310, [this] { ChangeSegment(AdSegmentation::kHighValue); });
    AddAction("Mediumval", "Mediumval", "Ads Segmentation", 1311,
              [this] { ChangeSegment(AdSegmentation::kMediumValue); });
    AddAction("Lowval", "Lowval", "Ads Segmentation", 1312, [this] { ChangeSegment(AdSegmentation::kLowValue); });
    AddAction("Organic", "Organic", "Ads Segmentation", 1312, [this] { ChangeSegment(AdSegmentation::kOrganic); });
}

// ---- game of the day ----

std::string SROptions_GameOfTheDay::LocalText(const engine::DateTime& utc) {
    // A stored 22:30 on a device two hours ahead of UTC shows as 00:30:00 of the next day. The
    // invariant culture keeps the text the same whatever language the device is set to.
    return utc.ToLocalTime().ToString(kTimeFormat, engine::Culture::Invariant());
}

std::string SROptions_GameOfTheDay::PromotedGamesText() {
    ::Player* player = ThePlayer();
    if (!player) return {};
    // Made an object up front, so a player without promoted games shows an empty object, while no
    // player at all gives empty text.
    engine::Json games = engine::Json::object();
    for (const auto& [game, value] : player->PromotedGames()) games[game] = value;
    return engine::DumpIndented(games);
}

void SROptions_GameOfTheDay::SimulateAdClick() {
    ::Player* player = ThePlayer();
    if (!player) return;
    // Read once, so the saved stamp and the message name the same moment. This is DateTimeCheat's
    // clock, not the server time that the ads page works with.
    const engine::DateTime now = DateTimeCheat::UtcNow();
    player->Properties().AdsLastClickedTime = now;
    // Has to come after the stamp is set, or the save would miss the new click.
    player->Properties().Save(true);
    // The message uses the default text form and the row the fixed one of LocalText, so the same
    // moment can look different in the two.
    DebugMessageDisplay::DisplayMessage(engine::Format(kClickMessage, now.ToLocalTime().ToString()), 3);
    DoOnPropertyChanged("LastAdClicked");
    DoOnPropertyChanged("LastResponse");
}

SROptions_GameOfTheDay::SROptions_GameOfTheDay() {
    AddBackRow("Game Of The Day", BackTarget::TitlePage);
    // Just re-reads the text already held; the row itself sends no request.
    AddAction("Refresh", "Refresh", "Controls", -1, [this] { DoOnPropertyChanged("LastResponse"); });
    AddAction("SimulateAdClick", "Simulate ad click", "Controls", 0, [this] { SimulateAdClick(); });
    // Makes the text callback for one timestamp out of a pointer to its member, so three rows
    // share the same player check. The player is looked up when the text is read, not when the row
    // is built, and without one the text is empty.
    auto property = [](engine::DateTime PlayerProperties::*member) {
        return [member] {
            ::Player* player = ThePlayer();
            return player ? LocalText(player->Properties().*member) : std::string();
        };
    };
    AddValue("LastAdClicked", "Last ad clicked", "Parameters", 0, property(&PlayerProperties::AdsLastClickedTime));
    AddValue("LastGOTDShown", "Last GOTD shown", "Parameters", 0, property(&PlayerProperties::GOTDLastShownTime));
    AddValue("DontShowGOTDUntil", "Don't show GOTD until", "Parameters", 1,
             property(&PlayerProperties::GOTDDontShowUntil));
    AddValue("DaysSeenWithoutInstallation", "Days Seen Without Installation", "Parameters", 2, [] {
        ::Player* player = ThePlayer();
        return std::to_string(player ? player->Properties().GOTDDaysSeenWoInstallation : 0);
    });
    AddValue("LastResponse", "", "Last Response", 3,
             [] { return harbrook::plugins::InstalledAppsPlugin::LastResponse(); });
    AddValue("PromotedGames", "", "Promoted Games", 3, [] { return PromotedGamesText(); });
}
