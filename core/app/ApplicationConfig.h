#pragma once
// A title's application settings: names, service keys, server addresses and the
// per-platform product settings. Keys, ids and addresses come from the title's
// packaged record only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ProductConfig.h"
#include "engine/json/JsonFwd.h"

enum class BonusCollectType { None = 0, Login = 1, BonusWheel = 2, DailyTreasure = 3 };

class ApplicationConfig {
public:
    ApplicationConfig();

    std::string gameName;
    std::string gamePathName;
    std::string internalAcronym;
    BonusCollectType bonusCollectType = BonusCollectType::None;
    std::string facebook_app_id;
    std::string facebook_display_name;
    std::string facebook_page_id;
    std::string facebook_permissions;
    std::string amplitudeApiKey;
    std::string companyName;
    std::string gmsAppId;
    std::string googleAnalyticsTrackingId;
    std::string deeplinkScheme;
    std::string domainName;
    std::string vip_email;
    bool uploadLevelGenerationStatistics = false;
    std::string projectId;
    std::string projectName;
    std::shared_ptr<AndroidConfig> Free_Android;
    std::shared_ptr<IosConfig> Free_Ios;
    std::string APPLOVIN_SDK_KEY;
    std::string propertiesFile;
    std::string antProjectName;
    std::string gameObjectName;
    std::string StagingServerURL;
    std::string ProductionServerURL;
    std::string ResourcesDataPath;
    std::vector<std::string> EnabledScenes{"override_me"};
    std::vector<std::string> ResourcesToDisable{"override_me"};
    bool isUmbrella = false;
    // A store build for players; every build here talks to a stand-in back-end.
    bool production = false;
    bool deprecated = false;
    int priority = 1;
    std::string googleSheetForMachines;
    std::string staging_path;
    std::string BuildTime;
    std::string GitBranch;
    std::string GDPR_TOS_URL;
    std::string GDPR_Privacy_URL;
    // Mixed into the preference cipher's per-key passwords (CPlayerPrefs::setSalt).
    int prefsSalt = 0;
    // Base64 of the raw Ed25519 public key that value-granting deep links are
    // signed with; empty: no such link grants anything.
    std::string deeplinkSigningKey;
    // Hosts a deep link's web address may open (each with its subdomains);
    // empty: domainName only.
    std::vector<std::string> deeplinkAllowedHosts;
    // The level-generation service; a value starting with "/" is a path on the back-end.
    std::string levelGenerationURL;
    // The request-logging service's host label, in place of the back-end's API label.
    std::string requestLoggerHost = "logs";
    // Sent by the test devices' debug calls (settings suffix, server test
    // calls, QA reports); never shown. Empty: those calls carry none.
    std::string debugAccessValue;

    // Fields present in `json` replace the defaults ("Free_Android" and
    // "Free_Ios" are nested records).
    void Read(const engine::Json& json);

    // "applovinSdkKey" gives APPLOVIN_SDK_KEY; any other key the platform field of that name.
    std::optional<std::string> Key(std::string_view key) const;
    // The Android settings' text field named `key`; none when there is no such field.
    std::optional<std::string> GetPropertyForPlatform(std::string_view key) const;
    // Below 91 spent, the platform's support address; from 91 on the big-spender one.
    std::optional<std::string> GetSupportEmail(double amountPurchased) const;
    std::string GetSupportUrl() const;
    std::string GetManageSubscriptionLink() const;
    const AndroidConfig* ChooseConfig() const { return Free_Android.get(); }
    std::string GetServerURL() const { return ProductionServerURL; }
    std::string GetServerProductionURL() const { return ProductionServerURL; }
    // ProductionServerURL with every "api" replaced by "admin".
    std::string GetAdminURL() const;
    bool HasCustomEndpoint() const { return false; }
    bool IsProduction() const { return production; }
    std::string Environment() const { return "PRODUCTION"; }
};
