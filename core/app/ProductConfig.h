/*
 * A common base holds the settings shared by the platforms, and the platform classes add their own
 * fields, some with in-class defaults. An object is filled through the virtual Read, and a text
 * setting can be looked up by name through TextField, so both work on a ProductConfig reference
 * without knowing the platform. Classes that add fields override both methods, so a new field has
 * to be considered there as well as declared here.
 */
#pragma once
// Per-platform product settings of a title: store and service ids, ad units,
// support links. Values are packaged configuration, never code.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"

class ProductConfig {
public:
    // Virtual, so deleting a platform config through a ProductConfig pointer also destroys the
    // strings and lists that the derived class added.
    virtual ~ProductConfig() = default;

    std::string appName;
    std::string packageName;
    std::string gameCode;
    // One string with a bar in it, not a list: code that reads the default gets "free|hd" whole.
    std::string freeOrHd = "free|hd";
    std::vector<std::string> icons{"Icons/icon_36", "Icons/icon_48", "Icons/icon_72",
                                   "Icons/icon_96", "Icons/icon_144", "Icons/icon_192"};
    std::vector<std::string> splashScreens{"Splash/splash"};
    std::vector<std::string> allowedOrientations{"LANDSCAPE_RIGHT", "LANDSCAPE_LEFT"};
    std::string marketUrl;
    std::string applovinSdkKey;
    std::string helpshiftApiKey;
    std::string helpshiftDomainName;
    std::string helpshiftAppId;
    std::string adjustAppToken;
    std::string bannerAdUnitId;
    std::string rewardedVideAdUnitId;
    std::string interstitialAdUnitId;
    std::string apsAppId;
    std::string apsBannerSlotId;
    std::string apsInterstitialVideoSlotId;
    std::string apsRewardedVideoSlotId;
    std::string adMobAppID;

    // Fields present in `json` replace the defaults.
    virtual void Read(const engine::Json& json);
    // The text field of that name; null when the class has no such text field.
    virtual const std::string* TextField(std::string_view name) const;
};

class AndroidConfig : public ProductConfig {
public:
    std::string fcmSenderId;
    // Declared separately in the platform classes that have it. ProductConfig has none, so code
    // holding a base reference can't name this member and has to go through TextField.
    std::string supportUrl;
    std::string supportText;
    // The platform's support address (read by name as "supportEmail").
    std::string supportEmail;
    std::string androidPlatform = "google|kindle";
    std::string leaderboardId;
    std::string performanceTunerKey;
    std::string googlePlayKey;
    std::string displayName;
    std::vector<std::string> pushNotificationsIcons{"Icons/notification_small", "Icons/notification_large"};
    std::string manageSubscriptionsLink;

    void Read(const engine::Json& json) override;
    const std::string* TextField(std::string_view name) const override;
};

class IosConfig : public ProductConfig {
public:
    std::vector<std::string> testIcons;
    std::string KEYCHAIN_ACCESS_GROUP;
    std::string adjustUniversalLinkUrl;
    std::string supportUrl;
    // A bool can't be returned through TextField, whose result points to a string; read this
    // member directly.
    bool firebaseAnalyticsEnabled = false;

    void Read(const engine::Json& json) override;
    const std::string* TextField(std::string_view name) const override;
};

class MacConfig : public ProductConfig {
public:
    std::string appleId;

    void Read(const engine::Json& json) override;
    const std::string* TextField(std::string_view name) const override;
};

class WebGLConfig : public ProductConfig {
public:
    std::string bundleVersion = "1.0";
    std::string supportUrl;

    void Read(const engine::Json& json) override;
    const std::string* TextField(std::string_view name) const override;
};

class WindowsConfig : public ProductConfig {
public:
    std::string supportUrl;

    void Read(const engine::Json& json) override;
    const std::string* TextField(std::string_view name) const override;
};

// Adds no fields and no overrides, so Read and TextField run the base versions.
class FacebookConfig : public ProductConfig {};
