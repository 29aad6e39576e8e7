/*
 * Keeps the video rewards and the remove-ads price in class-wide values that start from defaults
 * and are overwritten by server settings. Register sets the defaults and makes the manager known
 * to the template registry and the loader; Start subscribes the two update functions when the
 * settings handler is already up. Each update function reads its own JSON keys, and
 * VideoCoinReward picks a coin reward by the player's purchase count.
 */
#include "services/TriviaFeatureSettings.h"

#include <optional>
#include <string>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/net/SettingsHandler.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace {
// Turns a number into its text so that 12 and "12" go through the same parser; a bool, null, list
// or object gives none.
std::optional<std::string> TextOf(const engine::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return engine::Dump(v);
    return std::nullopt;
}
// Leniently: a value that does not read leaves 0.
int LenientInt(const engine::Json& v) {
    int out = 0;
    std::optional<std::string> t = TextOf(v);
    // Integer style takes no fraction, so 2.5 gives 0 rather than 2.
    if (!t || !engine::TryParse(*t, out, engine::NumberStyles::Integer, engine::Culture::Invariant())) return 0;
    return out;
}
engine::Decimal LenientDecimal(const engine::Json& v) {
    engine::Decimal out;
    std::optional<std::string> t = TextOf(v);
    if (!t || !engine::Decimal::TryParse(*t, out, engine::NumberStyles::Number, engine::Culture::Invariant()))
        return engine::Decimal();
    return out;
}
}  // namespace

// Repeats the initial values from the class definition, so a changed default has to be changed in
// both places.
void TriviaFeatureSettings::ResetStatics() {
    rewardedVideoGemReward = 15;
    nonPurchaserVidReward = 25;
    oneTimePurchaserVidReward = 25;
    repeatPurchaserVidReward = 25;
    NoAdsPackagePriceToUse = 4.99f;
}

void TriviaFeatureSettings::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<TriviaFeatureSettings>("TriviaFeatureSettings");
    // The loader below is given only this path, so it must be the one registered here.
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<TriviaFeatureSettings>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void TriviaFeatureSettings::Start() {
    // A handler that was ready before this manager started announces nothing more.
    if (!subscribed && SettingsHandler::_Instance && SettingsHandler::_Instance->initialized) {
        RegisterFeature();
        subscribed = true;
    }
    FeatureSettings::Start();
}

void TriviaFeatureSettings::RegisterFeature() {
    SettingsHandler* handler = SettingsHandler::Instance();
    if (!handler) return;
    // The update functions are static, so the subscription holds no pointer to this object.
    handler->SubscribeFeature(FeatureSettingsIds::video_ads, &TriviaFeatureSettings::OnVideoAdsFeaturesUpdate);
    handler->SubscribeFeature(FeatureSettingsIds::remove_ads_forever_price_update,
                              &TriviaFeatureSettings::OnNoAdsFeatureUpdate);
}

// A missing key keeps its reward, but a present one that does not read sets it to 0.
// {"va_rew_gems": 20, "va_rew": {"np": 30}} sets the gems to 20 and the non-purchaser coins to 30
// and leaves the other two.
void TriviaFeatureSettings::OnVideoAdsFeaturesUpdate(const engine::Json* settings) {
    if (!settings || !settings->is_object()) return;
    if (const engine::Json* gems = engine::Find(*settings, "va_rew_gems")) rewardedVideoGemReward = LenientInt(*gems);
    const engine::Json* coins = engine::Find(*settings, "va_rew");
    if (!coins || !coins->is_object()) return;
    if (const engine::Json* v = engine::Find(*coins, "np")) nonPurchaserVidReward = LenientDecimal(*v);
    if (const engine::Json* v = engine::Find(*coins, "otp")) oneTimePurchaserVidReward = LenientDecimal(*v);
    if (const engine::Json* v = engine::Find(*coins, "rp")) repeatPurchaserVidReward = LenientDecimal(*v);
}

void TriviaFeatureSettings::OnNoAdsFeatureUpdate(const engine::Json* settings) {
    if (!settings) return;
    const engine::Json* price = engine::Find(*settings, "raf_p");
    if (!price) return;
    std::optional<std::string> t = TextOf(*price);
    float value = 0;
    // Thousands separators are allowed and the culture is fixed, so "1,299.5" reads as 1299.5
    // whatever the device's locale.
    if (t && engine::TryParse(*t, value, engine::NumberStyles::Float | engine::NumberStyles::AllowThousands,
                              engine::Culture::Invariant()) &&
        value > 0)
        NoAdsPackagePriceToUse = value;
}

engine::Decimal TriviaFeatureSettings::VideoCoinReward() {
    const ::Player* player = App::Player();
    // Without a player the count is 0, which gives the non-purchaser reward.
    const int purchases = player ? player->num_purchase : 0;
    if (purchases <= 0) return nonPurchaserVidReward;
    if (purchases == 1) return oneTimePurchaserVidReward;
    return repeatPurchaserVidReward;
}
