// The base answers on the store, spend tracking, after-store offers and the
// title addresses.
#include <climits>
#include <exception>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/TitleAddresses.h"
#include "offers/appreciation/KVAppreciationPackManager.h"
#include "services/AdsUIController.h"
#include "services/KVFreeHintPopup.h"
#include "store/catalogue/PackageDefinitions.h"
#include "store/purchases/PurchaseProxy.h"

using engine::Decimal;
using engine::Json;
using engine::PlayerPrefs;

namespace {
// A spend whose source equals this text sends no event; for credits it also stays out of the
// day-zero counter.
constexpr const char* kNotTracked = "Not Tracked";

// Going through the invariant text puts a JSON number in the event, and its decimal point doesn't
// change with the device's language.
Json DecimalJson(const Decimal& d) { return engine::ParseJson(d.ToInvariantString()); }

// The app's own tracker goes first; the singleton is the fallback while the app has none.
void Track(const std::string& eventName, const Json& properties) {
    TrackerManager* tracker = App::Tracker() ? App::Tracker() : TrackerManager::Instance();
    tracker->track(eventName, properties);
}

// Copies over only the keys that properties lacks, so a caller's extras can add to an event but
// never replace a value set before this call. A null pointer or JSON that isn't an object adds
// nothing.
void AddMissing(Json& properties, const Json* extra) {
    if (!extra || !extra->is_object()) return;
    for (const auto& [key, value] : extra->items())
        if (!properties.contains(key)) properties[key] = value;
}

// Sends a milestone once: its marker is the plain preference `key`.
void Milestone(const char* key, const char* eventName) {
    // The marker is tested by presence, not value, so deleting the preference is what would let
    // the event go out again.
    if (PlayerPrefs::HasKey(key)) return;
    Track(eventName, Json::object());
    // Written after the event, so if Track throws, the marker stays unset and a later spend can
    // try again.
    PlayerPrefs::SetInt(key, 1);
}
}  // namespace

MetaGameBehavior::DefinitionsFactory MetaGameBehavior::getDefinitions(const std::string& requestedType) const {
    return PackageDefinitions::FactoryFor(requestedType);
}

// ---- spending ----

void MetaGameBehavior::TrackCreditsSpent(const Decimal& amount, const std::string& source,
                                         const Decimal& previousBalance, const Json* extraParams) {
    // Leaves before the counter at the end as well, so untracked spends don't move the coin
    // milestones.
    if (source == kNotTracked) return;
    Player* player = App::Player();
    Json properties = Json::object();
    // The title's switch picks the key name; the value is the same source text either way.
    properties[AdoptNewCurrencySourcePropKey() ? "Sink" : "Source"] = source;
    properties["Coins Spent"] = DecimalJson(amount);
    // The balance at the time of the call, or zero without a player. The balance before the spend
    // can't be read here any more, so the caller passes it in.
    properties["Current Coins"] = DecimalJson(player ? player->credits : Decimal());
    properties["Previous Balance"] = DecimalJson(previousBalance);
    // Titles override the level lookups, and one that throws must not cost the whole event: the
    // error is logged and the event goes out without the level values that weren't set.
    try {
        properties["Current Lvl"] = GetLevelForTracking();
        properties["Current Lvl Name"] = GetLevelNameForTracking();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TrackCreditsSpent :: ") + e.what());
    }
    // Runs after the standard properties are filled in, since AddMissing keeps whatever is already
    // there.
    AddMissing(properties, extraParams);
    Track("Coins Spent", properties);
    TrackAmountSpendWithAdjust(amount);
}

// Adds up the coins spent on the player's first day and sends a milestone at 2000, 3000 and 4000.
// One spend can pass several: with 1800 stored, an amount of -2500.75 counts as 2500, the total
// becomes 4300 and all three go out in order. Errors are logged and go no further, so a failure
// here can't break the spend that called it.
void MetaGameBehavior::TrackAmountSpendWithAdjust(const Decimal& amount) {
    try {
        // The 4000 marker is the last one, so once it exists there is nothing left to count and
        // the stored total stops changing.
        if (PlayerPrefs::HasKey(PP_P_CSpent_4000) || !DayZero()) return;
        const Decimal whole = Decimal::Truncate(Decimal::Abs(amount));
        int spent = 0;
        // An amount too large for an int counts as the largest int, which is enough to reach every
        // milestone.
        if (!whole.TryToInt(spent)) spent = INT_MAX;
        // Summed in 64 bits because two ints can overflow: 1500 stored plus INT_MAX gives
        // 2147485147, which the next step cuts back to 2147483647.
        const long long sum = static_cast<long long>(PlayerPrefs::GetInt(PP_P_CSpent, 0)) + spent;
        // The counter stays in range however much is spent.
        const int total = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
        // Stored before the milestones, so the spend stays counted even if sending one of them
        // throws.
        PlayerPrefs::SetInt(PP_P_CSpent, total);
        if (total < 2000) return;
        Milestone(PP_P_CSpent_2000, "coin_spent2000");
        if (total < 3000) return;
        Milestone(PP_P_CSpent_3000, "coin_spent3000");
        if (total >= 4000) Milestone(PP_P_CSpent_4000, "coin_spent4000");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TrackAmountSpendWithAdjust :: ") + e.what());
    }
}

// Gems have no milestone counter and take no extra parameters; the events controller, when there
// is one, can add its own details just before sending.
void MetaGameBehavior::TrackGemsSpent(int amount, const std::string& source, int previousBalance) {
    if (source == kNotTracked) return;
    Player* player = App::Player();
    Json properties = Json::object();
    properties[AdoptNewCurrencySourcePropKey() ? "Sink" : "Source"] = source;
    properties["Gems Spent"] = amount;
    properties["Current Gems"] = player ? player->gems : 0;
    properties["Previous Balance"] = previousBalance;
    if (KavelinEventsController* events = KavelinEventsController::Instance())
        events->InjectGemSpentTrackingInfo(properties);
    Track("Gems Spent", properties);
}

// The key is "Source" whatever AdoptNewCurrencySourcePropKey answers, unlike the coin and gem
// events.
void MetaGameBehavior::TrackGoldenCurrencySpent(int amount, const std::string& source, const Json* extraParams) {
    if (source == kNotTracked) return;
    Json properties = Json::object();
    properties["Amount Spent"] = amount;
    properties["Source"] = source;
    AddMissing(properties, extraParams);
    Track("Golden Currency Spent", properties);
}

// Compares calendar dates, not a span of 24 hours: a player created at 23:50 is past day zero at
// 00:10. A creation date that is missing or can't be parsed becomes MinValue, which doesn't match
// the current date.
bool MetaGameBehavior::DayZero() const {
    const engine::DateTime created = MXRDateTime::ParseInvariant(
        PlayerPrefs::GetString(Player::PP_P_DateCreated, "null"), engine::DateTime::MinValue);
    return created.Date() == DateTimeCheat::Now().Date();
}

// ---- after the store closes ----

void MetaGameBehavior::OfferVideo(bool showAsFlyout) const {
    if (AdsUIController* ads = AdsUIController::Instance())
        ads->TryShowPromptVideo(PurchaseProxy::currentPurchasePoint, showAsFlyout);
}

// The popup gets its tag, event name and reward only after it has been opened, so a null window
// simply skips the setup.
void MetaGameBehavior::OpenFreeVideoWindow(bool asFlyout, bool showNext, AdEntryTag tag,
                                           const std::string& eventName, CurrencyRewardType reward) {
    KVFreeHintPopup* popup =
        asFlyout ? ShowUGUIFlyOut<KVFreeHintPopup>(showNext) : ShowUGUIMonolith<KVFreeHintPopup>(showNext);
    if (popup) popup->InitWithTag(tag, eventName, reward);
}

void MetaGameBehavior::DoStoreCloseVideoLogic(bool purchased, bool /*outOfCoins*/) {
    // Someone who has just bought something gets neither the pack popup nor a video offer.
    if (purchased) return;
    // This check doesn't end the method; the video logic below runs whatever it showed.
    if (KVAppreciationPackManager* pack = KVAppreciationPackManager::Instance()) pack->CheckAndShowPopup(true);
    const TrackerPurchasePoints point = PurchaseProxy::currentPurchasePoint;
    // This purchase point opens the free video flyout directly and returns, so the general video
    // prompt isn't offered on top of it.
    if (point == TrackerPurchasePoints::Love_Stories_OOC) {
        OpenFreeVideoWindow(true, true, AdsUIController::GetTagForPurchasePoint(point),
                            AdsUIController::GetFreeCoinsEventForPurchasePoint(point),
                            AdsUIController::GetCurrencyRewardForPurchasePoint(point));
        return;
    }
    OfferVideo(false);
}

// ---- addresses ----

std::string MetaGameBehavior::NotifImgUrlDailyBonus() const { return TitleAddresses::Resolve(&GameConfig::NotifImgUrlDailyBonus); }
// Passes a pointer to the config field, not its value, so Resolve chooses the config object to
// read. OMBMetaGameBehavior overrides both notification image methods but not RemoteAssetsURL.
std::string MetaGameBehavior::NotifImgUrlPostAd() const { return TitleAddresses::Resolve(&GameConfig::NotifImgUrlPostAd); }
std::string MetaGameBehavior::RemoteAssetsURL() const { return TitleAddresses::Resolve(&GameConfig::RemoteAssetsURL); }
