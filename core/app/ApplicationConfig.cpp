/*
 * Fills a title's settings from JSON and answers lookups on them. Read sends the plain fields
 * through one name-to-member table, then handles the enum and the two platform records by hand,
 * since they need a range check or a nested read. Lookups that draw on the Android settings give
 * an empty result when those settings are absent.
 */
#include "core/app/ApplicationConfig.h"

#include "core/app/ConfigFields.h"

namespace {

// Each entry pairs a JSON key with the member it fills; a new setting without an entry here, or
// its own code in Read, keeps its default.
const config_fields::Table<ApplicationConfig>& ApplicationFields() {
    using C = ApplicationConfig;
    static const config_fields::Table<C> table{{
        {"gameName", &C::gameName},
        {"gamePathName", &C::gamePathName},
        {"internalAcronym", &C::internalAcronym},
        {"facebook_app_id", &C::facebook_app_id},
        {"facebook_display_name", &C::facebook_display_name},
        {"facebook_page_id", &C::facebook_page_id},
        {"facebook_permissions", &C::facebook_permissions},
        {"amplitudeApiKey", &C::amplitudeApiKey},
        {"companyName", &C::companyName},
        {"gmsAppId", &C::gmsAppId},
        {"googleAnalyticsTrackingId", &C::googleAnalyticsTrackingId},
        {"deeplinkScheme", &C::deeplinkScheme},
        {"domainName", &C::domainName},
        {"vip_email", &C::vip_email},
        {"uploadLevelGenerationStatistics", &C::uploadLevelGenerationStatistics},
        {"projectId", &C::projectId},
        {"projectName", &C::projectName},
        {"APPLOVIN_SDK_KEY", &C::APPLOVIN_SDK_KEY},
        {"propertiesFile", &C::propertiesFile},
        {"antProjectName", &C::antProjectName},
        {"gameObjectName", &C::gameObjectName},
        {"StagingServerURL", &C::StagingServerURL},
        {"ProductionServerURL", &C::ProductionServerURL},
        {"ResourcesDataPath", &C::ResourcesDataPath},
        {"EnabledScenes", &C::EnabledScenes},
        {"ResourcesToDisable", &C::ResourcesToDisable},
        {"isUmbrella", &C::isUmbrella},
        {"production", &C::production},
        {"deprecated", &C::deprecated},
        {"priority", &C::priority},
        {"googleSheetForMachines", &C::googleSheetForMachines},
        {"staging_path", &C::staging_path},
        {"BuildTime", &C::BuildTime},
        {"GitBranch", &C::GitBranch},
        {"GDPR_TOS_URL", &C::GDPR_TOS_URL},
        {"GDPR_Privacy_URL", &C::GDPR_Privacy_URL},
        {"prefsSalt", &C::prefsSalt},
        {"deeplinkSigningKey", &C::deeplinkSigningKey},
        {"deeplinkAllowedHosts", &C::deeplinkAllowedHosts},
        {"levelGenerationURL", &C::levelGenerationURL},
        {"requestLoggerHost", &C::requestLoggerHost},
        {"debugAccessValue", &C::debugAccessValue},
    }};
    return table;
}

}  // namespace

ApplicationConfig::ApplicationConfig()
    : Free_Android(std::make_shared<AndroidConfig>()), Free_Ios(std::make_shared<IosConfig>()) {}

void ApplicationConfig::Read(const engine::Json& json) {
    if (!json.is_object()) return;
    ApplicationFields().Read(*this, json, "ApplicationConfig");
    if (auto it = json.find("bonusCollectType"); it != json.end()) {
        // The range check keeps a number with no enumerator out of the enum: 2 becomes BonusWheel,
        // while 4 or the text "2" leaves the present value.
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 3)
            bonusCollectType = static_cast<BonusCollectType>(it->get<int>());
        else
            engine::Log::Warning("ApplicationConfig: ignored bonusCollectType of the wrong type");
    }
    if (auto it = json.find("Free_Android"); it != json.end() && it->is_object()) {
        // The existing object is filled in place rather than replaced; a new one is made only if
        // the pointer was cleared.
        if (!Free_Android) Free_Android = std::make_shared<AndroidConfig>();
        Free_Android->Read(*it);
    }
    if (auto it = json.find("Free_Ios"); it != json.end() && it->is_object()) {
        if (!Free_Ios) Free_Ios = std::make_shared<IosConfig>();
        Free_Ios->Read(*it);
    }
}

std::optional<std::string> ApplicationConfig::Key(std::string_view key) const {
    if (key == "applovinSdkKey") return APPLOVIN_SDK_KEY;
    return GetPropertyForPlatform(key);
}

std::optional<std::string> ApplicationConfig::GetPropertyForPlatform(std::string_view key) const {
    if (!Free_Android) return std::nullopt;
    if (const std::string* text = Free_Android->TextField(key)) return *text;
    return std::nullopt;
}

std::optional<std::string> ApplicationConfig::GetSupportEmail(double amountPurchased) const {
    // 90.99 still gets the platform address, or none if the Android settings are absent; 91 gets
    // vip_email, which may be empty text but is never none.
    if (amountPurchased < 91) return GetPropertyForPlatform("supportEmail");
    return vip_email;
}

std::string ApplicationConfig::GetSupportUrl() const { return Free_Android ? Free_Android->supportUrl : std::string(); }

std::string ApplicationConfig::GetManageSubscriptionLink() const {
    return Free_Android ? Free_Android->manageSubscriptionsLink : std::string();
}

std::string ApplicationConfig::GetAdminURL() const {
    std::string url = ProductionServerURL;
    const std::string from = "api", to = "admin";
    // The search resumes behind the inserted word, so replaced text isn't scanned again: in
    // "api.host/api" the hit at 0 is replaced, the search goes on from 5 and finds the second,
    // giving "admin.host/admin".
    for (size_t pos = url.find(from); pos != std::string::npos; pos = url.find(from, pos + to.size()))
        url.replace(pos, from.size(), to);
    return url;
}
