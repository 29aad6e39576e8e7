/*
 * Connects the names of configuration fields to the members that hold them, with one table per
 * configuration class. Read fills an object from JSON through its class's table, and TextField
 * looks a member up by name through the same table, so both work from one list of names. The
 * platform tables start from the shared entries and append their own. Every table is built on
 * first use and then reused for the rest of the run.
 */
#include "core/app/ProductConfig.h"

#include "core/app/ConfigFields.h"

namespace {

// Instantiated once for each configuration class, so each T must have members with all these
// names. An entry added here reaches all six tables. The string is the name the table knows the
// member by, so respelling one, for example rewardedVideAdUnitId, also changes what Read and
// TextField are asked to match.
template <class T>
config_fields::Table<T> BaseFields() {
    return {{
        {"appName", &T::appName},
        {"packageName", &T::packageName},
        {"gameCode", &T::gameCode},
        {"freeOrHd", &T::freeOrHd},
        {"icons", &T::icons},
        {"splashScreens", &T::splashScreens},
        {"allowedOrientations", &T::allowedOrientations},
        {"marketUrl", &T::marketUrl},
        {"applovinSdkKey", &T::applovinSdkKey},
        {"helpshiftApiKey", &T::helpshiftApiKey},
        {"helpshiftDomainName", &T::helpshiftDomainName},
        {"helpshiftAppId", &T::helpshiftAppId},
        {"adjustAppToken", &T::adjustAppToken},
        {"bannerAdUnitId", &T::bannerAdUnitId},
        {"rewardedVideAdUnitId", &T::rewardedVideAdUnitId},
        {"interstitialAdUnitId", &T::interstitialAdUnitId},
        {"apsAppId", &T::apsAppId},
        {"apsBannerSlotId", &T::apsBannerSlotId},
        {"apsInterstitialVideoSlotId", &T::apsInterstitialVideoSlotId},
        {"apsRewardedVideoSlotId", &T::apsRewardedVideoSlotId},
        {"adMobAppID", &T::adMobAppID},
    }};
}

// Appends the platform's entries after the 21 shared ones: the Mac table ends with 22 and the
// Android table with 32. Nothing checks for repeated names, so a platform list should not repeat a
// shared one.
template <class T>
config_fields::Table<T> WithFields(std::vector<std::pair<std::string_view, typename config_fields::Table<T>::Member>> own) {
    auto table = BaseFields<T>();
    for (auto& f : own) table.fields.push_back(std::move(f));
    return table;
}

// The local static is initialized once, even if several threads make the first call together, and
// callers can keep the returned reference.
const config_fields::Table<ProductConfig>& ProductFields() {
    static const auto table = BaseFields<ProductConfig>();
    return table;
}

const config_fields::Table<AndroidConfig>& AndroidFields() {
    static const auto table = WithFields<AndroidConfig>({
        {"fcmSenderId", &AndroidConfig::fcmSenderId},
        {"supportUrl", &AndroidConfig::supportUrl},
        {"supportText", &AndroidConfig::supportText},
        {"supportEmail", &AndroidConfig::supportEmail},
        {"androidPlatform", &AndroidConfig::androidPlatform},
        {"leaderboardId", &AndroidConfig::leaderboardId},
        {"performanceTunerKey", &AndroidConfig::performanceTunerKey},
        {"googlePlayKey", &AndroidConfig::googlePlayKey},
        {"displayName", &AndroidConfig::displayName},
        {"pushNotificationsIcons", &AndroidConfig::pushNotificationsIcons},
        {"manageSubscriptionsLink", &AndroidConfig::manageSubscriptionsLink},
    });
    return table;
}

// supportUrl is listed by each platform that has it and is not among the shared fields, so the
// ProductConfig and MacConfig tables have no entry for it.
const config_fields::Table<IosConfig>& IosFields() {
    static const auto table = WithFields<IosConfig>({
        {"testIcons", &IosConfig::testIcons},
        {"KEYCHAIN_ACCESS_GROUP", &IosConfig::KEYCHAIN_ACCESS_GROUP},
        {"adjustUniversalLinkUrl", &IosConfig::adjustUniversalLinkUrl},
        {"supportUrl", &IosConfig::supportUrl},
        {"firebaseAnalyticsEnabled", &IosConfig::firebaseAnalyticsEnabled},
    });
    return table;
}

const config_fields::Table<MacConfig>& MacFields() {
    static const auto table = WithFields<MacConfig>({{"appleId", &MacConfig::appleId}});
    return table;
}

const config_fields::Table<WebGLConfig>& WebGLFields() {
    static const auto table = WithFields<WebGLConfig>({
        {"bundleVersion", &WebGLConfig::bundleVersion},
        {"supportUrl", &WebGLConfig::supportUrl},
    });
    return table;
}

const config_fields::Table<WindowsConfig>& WindowsFields() {
    static const auto table = WithFields<WindowsConfig>({{"supportUrl", &WindowsConfig::supportUrl}});
    return table;
}

}  // namespace

void ProductConfig::Read(const engine::Json& json) { ProductFields().Read(*this, json, "ProductConfig"); }
const std::string* ProductConfig::TextField(std::string_view name) const { return ProductFields().Text(*this, name); }

// The Android table already includes the shared fields, so one call covers both groups and
// ProductConfig::Read is not needed first. The other platform classes work the same way.
void AndroidConfig::Read(const engine::Json& json) { AndroidFields().Read(*this, json, "AndroidConfig"); }
const std::string* AndroidConfig::TextField(std::string_view name) const { return AndroidFields().Text(*this, name); }

void IosConfig::Read(const engine::Json& json) { IosFields().Read(*this, json, "IosConfig"); }
const std::string* IosConfig::TextField(std::string_view name) const { return IosFields().Text(*this, name); }

void MacConfig::Read(const engine::Json& json) { MacFields().Read(*this, json, "MacConfig"); }
const std::string* MacConfig::TextField(std::string_view name) const { return MacFields().Text(*this, name); }

void WebGLConfig::Read(const engine::Json& json) { WebGLFields().Read(*this, json, "WebGLConfig"); }
const std::string* WebGLConfig::TextField(std::string_view name) const { return WebGLFields().Text(*this, name); }

// A new member of a platform class needs an entry in that class's table, here WindowsFields;
// without one, neither function can reach it by name.
void WindowsConfig::Read(const engine::Json& json) { WindowsFields().Read(*this, json, "WindowsConfig"); }
const std::string* WindowsConfig::TextField(std::string_view name) const { return WindowsFields().Text(*this, name); }
