/*
 * Turns the live state of the ads, piggy bank, weekend and waterfall singletons into plain or
 * colour-tagged text. A builder first tests the objects it cannot do without and returns early if
 * one is absent, then appends one labelled line after another, mostly through readable::Text. The
 * two piggy banks share a trigger section and a running test, written as templates over the
 * handler type. No text is kept between calls, so every call shows the state of that moment.
 */
#include "devtools/pages/DebugReadOuts.h"

#include <map>

#include "core/app/App.h"
#include "core/app/PluginObserverManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/ReadableMembers.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/ui/Screen.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/piggybank/PiggyBankV2Handler.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "titles/editions/WeekendWorshipEventHandler.h"

namespace {

using readable::Text;

// The invariant culture keeps the decimal point on every device, and F2 gives two places: a width
// of 320 reads "width:320.00".
std::string RectText(const engine::Rect& r) {
    return engine::Format(engine::Culture::Invariant(), "(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", r.x, r.y,
                          r.width, r.height);
}

// Step 1 of both piggy banks: what decides whether the bank may start.
template <class Handler>
std::string TriggerData() {
    // Uses just static members of the handler, so this section can be shown when no bank instance
    // exists. Without a player the labels stay and their values are blank.
    Player* player = App::Player();
    std::string text = "\n___Event Trigger Data___\n";
    text += "Feature cooldown: " + Handler::HackNextAvailableDate() + "\n";
    text += "Ignore last purchase and subscription: " + Text(Handler::hackIgnoreLastPurchase) + "\n";
    text += "Player last purchase: " + (player ? Text(player->last_purchase) : std::string()) + "\n";
    text += "Player credit: " + (player ? Text(player->credits) : std::string()) + "\n";
    text += "Player last coin spent: " + (player ? Text(player->Properties().LastCoinSpent) : std::string()) + "\n";
    return text;
}

// Step 2: the bank's state when it is not running; empty while it runs.
template <class Handler>
std::string NotRunning(Handler* handler) {
    // The null test must come first, as the other tests call into the handler. A finished bank
    // reads the same as one that was never created. An empty result thus also promises the caller
    // that the pointer is not null.
    if (!handler || handler->EventCompleted()) return DebugReadOuts::kPiggyNotInstantiated;
    if (handler->IsEventHidden()) return DebugReadOuts::kPiggyWaiting;
    return {};
}

}  // namespace

std::string DebugReadOuts::GetAdsInfo() {
    AdsUIController* controller = AdsUIController::Instance();
    // The controller is tested before the SDK, so when both are missing only the controller's
    // message appears. Both are used without further tests below.
    if (!controller) return kNoAdsController;
    ApplovinMaxPlugin* sdk = ApplovinMaxPlugin::Instance();
    if (!sdk) return kNoAdsSdk;
    Player* player = App::Player();
    std::string text;
    text += AdsUIController::AdsAllowed() ? "<b>State:</b> Ads will show \n" : "<b>State:</b> No Ads\n";
    text += "<b>AdsPurchaseCooldown:</b> " + Text(AdsManager::isInPurchaseCooldown()) + "\n";
    text += "<b>AdsVideoCooldown:</b> " + Text(AdsManager::isInVideoCooldown()) + "\n";
    // Without a player this reads as false, and the rest of the text is still built.
    text += "<b>AdsNetworkPurchaser:</b> " + Text(player && player->networkPurchaserExcludedFromAds()) + "\n";
    text += "\n\n<b>Banner</b>\n";
    text += "Banner Blocked by UI? " + Text(controller->BannerAdsBlockedByUI()) + "\n";
    // Negated because the manager answers whether the scene allows ads, while the label asks
    // whether it blocks them.
    text += "Banner Blocked by Scene? " + Text(!AdsManager::AdsAllowedByScene()) + "\n";
    text += "Ads UI height: " + Text(controller->GetBannerAdHeight()) +
            "\nAds UI canvas height: " + Text(controller->GetBannerAdCanvasHeight()) + "\n";
    text += "Banner Dimensions: " + RectText(sdk->BannerDimensions()) + "\n";
    text += "\n\n<b>Video Ads:</b>\n";
    text += "Is Video Available? " + Text(sdk->IsVideoAvailable()) + "\n";
    return text;
}

std::string DebugReadOuts::getAdsInfoWindowString() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Both sides are cast to float, since integer division would give 0 for any portrait screen.
    // For 1080x2400 the ratio is 0.45, shown as "0.450". A height of zero gives 0 and not a
    // division by zero.
    const float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    std::string text = std::to_string(width) + "x" + std::to_string(height) + " <color=#999999>AR: " +
                       engine::Format(engine::Culture::Invariant(), "{0:F3}", ratio) + "</color>";
    text += "\n";
    text += "Ad Networks Status\n";
    // Without a plugin manager the heading stands alone. A network with an empty status is
    // reported as working, so text after the name means the plugin had something to say.
    if (PluginObserverManager* plugins = PluginObserverManager::Existing())
        for (const auto& [name, status] : plugins->Status(ObserverType::AdNetwork))
            text += "\n" + name + ": " + (status.empty() ? std::string("Working correctly") : status) + "\n";
    text += "\n";
    text += "<color=#44ffff>%%%%%%% VIDEOS INFO %%%%%%%</color> \n";
    text += "\n";
    text += "<color=#44ffff>####### ADS INFO #######</color> \n";
    text += "\n";
    return text;
}

// The trigger section is built before the bank is looked at, so it is returned even when no bank
// runs, which is when the start conditions matter most.
std::string DebugReadOuts::GetPiggyBankInfo() {
    std::string text = TriggerData<PiggyBankHandler>();
    PiggyBankHandler* bank = PiggyBankHandler::Instance();
    // Everything below dereferences the bank, so this return has to stay ahead of it. The absent
    // text follows the trigger data and does not replace it.
    if (const std::string absent = NotRunning(bank); !absent.empty()) return text + absent;
    text += "\n___Progress Data___\n";
    text += "Apples collected: " + Text(bank->GoldCurrencyGained) + "\n";
    text += "Apples required: " + Text(bank->goldCurrencyTarget) + "\n";
    text += "Bundle ready: " + Text(bank->BundleReady) + "\n";
    text += "Bundle expire: " + Text(bank->bundleExpireTime) + "\n";
    text += "\n___Package Data___\n";
    text += "Package name: " + bank->PackageName + "\n";
    text += "Package internal ID: " + bank->PackageID + "\n";
    text += "Coin reward : " + Text(bank->CoinReward) + "\n";
    text += "Apple reward: " + Text(bank->GoldReward) + "\n";
    text += "Price: " + bank->PricePurchaseString() + "\n";
    text += "Usual Price: " + bank->PriceUsual + "\n";
    text += "Discount %: " + Text(bank->Discount) + "\n";
    return text;
}

// Follows the same steps as GetPiggyBankInfo with the second handler. This bank reports a growing
// amount between an initial and a maximum value, where the first one counts apples towards a
// target.
std::string DebugReadOuts::GetPiggyBankV2Info() {
    std::string text = TriggerData<PiggyBankV2Handler>();
    PiggyBankV2Handler* bank = PiggyBankV2Handler::Instance();
    if (const std::string absent = NotRunning(bank); !absent.empty()) return text + absent;
    Player* player = App::Player();
    text += "\n___Progress Data___\n";
    text += "Initial Bank Amount: " + Text(bank->initialBankAmount) + "\n";
    text += "Current Bank Amount: " + Text(bank->BankAmountCurrent()) + "\n";
    text += "Max Bank Amount: " + Text(bank->BankAmountMax) + "\n";
    text += "\n___Package Data___\n";
    text += "Package internal ID: " + bank->PackageID + "\n";
    text += "Price: " + bank->PricePurchaseString() + "\n";
    // The player is tested separately here: a running bank does not prove that a player is
    // present.
    text += "Player created at: " + (player ? Text(player->created_at) : std::string()) + "\n";
    text += "Longtime Start Date: " + Text(bank->HackLongTimePurchaseDate()) + "\n";
    text += "Package Logic: " + bank->HackLastPackageLogic() + "\n";
    return text;
}

std::string DebugReadOuts::GetWeekendWorshipInfo() {
    // Here the instance is a static pointer that is read directly, not a function call, so reading
    // it cannot create a handler.
    WeekendWorshipEventHandler* weekend = WeekendWorshipEventHandler::Instance;
    if (!weekend) return {};
    return "Unlock Level: " + Text(weekend->getUnlockLevel()) + "\n" + "Reward Amount: " + Text(weekend->getReward()) +
           "\n" + "Levels Needed: " + Text(weekend->getLevelsNeeded()) + "\n";
}

// Gathers all values first, then formats them in one loop, so the colour markup is written in a
// single place. The colour tells the kind of value: setting, date, time span or state.
std::string DebugReadOuts::GetWaterfallSaleInfo() {
    KVWaterfallSaleManager* sale = KVWaterfallSaleManager::Instance();
    if (!sale) return kNoWaterfall;
    static constexpr const char* kSetting = "#AAFFBB";
    static constexpr const char* kDate = "#f4f141";
    static constexpr const char* kSpan = "#77BB66";
    static constexpr const char* kState = "#f44242";
    Player* player = App::Player();
    // The server time is read once, so "time now" and both spans refer to the same instant. With a
    // start at 10:00 and a time of 12:30, "since start" covers two and a half hours.
    const engine::DateTime now = ServerHandler::ServerTime();
    const engine::DateTime started = KVWaterfallSaleManager::StartedAt();
    const engine::DateTime lastSeen = KVWaterfallSaleManager::LastSeenAt();
    // Without a player the earliest possible date stands in. No start can lie before it, so "reset
    // waterfall" then reads as false.
    const engine::DateTime lastPurchase = player ? player->last_purchase : engine::DateTime::MinValue;
    // The rows appear in the order given here. Each pairs a label with a colour and a finished
    // text; the last label ends in a line break, so the show logic starts on its own line.
    const std::pair<const char*, std::pair<const char*, std::string>> rows[] = {
        {"Enabled: ", {kSetting, Text(sale->waterfallEnabled)}},
        {"OOC Enabled: ", {kSetting, Text(sale->waterfallOOC)}},
        {"Level: ", {kSetting, Text(sale->LevelLock)}},
        {"Using Minutes Hack: ", {kSetting, Text(sale->qahack_useMinutes)}},
        {"Interval: ", {kSetting, Text(sale->PriceReductionInterval)}},
        {"time now: ", {kDate, Text(now)}},
        {"waterfall started: ", {kDate, Text(started)}},
        {"since start: ", {kSpan, (now - started).ToString()}},
        {"last purchase: ", {kDate, Text(lastPurchase)}},
        {"reset waterfall: ", {kSetting, Text(started < lastPurchase)}},
        {"Current Package 7-6-5-0-1-2-3-4: ", {kState, Text(sale->QAHACK_CurrentInterval())}},
        {"last popup: ", {kDate, Text(lastSeen)}},
        {"since popup: ", {kSpan, (now - lastSeen).ToString()}},
        {"seen in session: ", {kState, Text(sale->waterFallSeen)}},
        {"current logic:\n ", {kDate, sale->QAHACK_CurrentShowLogic()}},
    };
    std::string text;
    for (const auto& [label, coloured] : rows)
        text += std::string(label) + "<color=" + coloured.first + ">" + coloured.second + "</color>\n";
    return text;
}
