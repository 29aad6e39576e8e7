/*
 * Copies a title's settings from JSON into a GameConfig. Plain fields go through a static table of
 * keys and member pointers, built on first use and shared by later reads; allowedThemes is parsed
 * by hand because its names must become Themes values.
 */
#include "core/app/GameConfig.h"

#include "core/app/ConfigFields.h"

namespace {
const config_fields::Table<GameConfig>& GameFields() {
    using C = GameConfig;
    // A new plain setting needs a row here as well as its field, or Read passes its key by.
    static const config_fields::Table<C> table{{
        {"vip_email", &C::vip_email},
        {"termsOfServiceURL", &C::termsOfServiceURL},
        {"privacyPolicyUrl", &C::privacyPolicyUrl},
        {"facebookRecommenderUrl", &C::facebookRecommenderUrl},
        {"recommenderUrl", &C::recommenderUrl},
        {"adjustInviteUrl", &C::adjustInviteUrl},
        {"twitterInviteURL", &C::twitterInviteURL},
        {"facebookViralText", &C::facebookViralText},
        {"twitterViralText", &C::twitterViralText},
        {"pinterestViralText", &C::pinterestViralText},
        {"smsViralText", &C::smsViralText},
        {"emailSubjectViralText", &C::emailSubjectViralText},
        {"emailBodyViralText", &C::emailBodyViralText},
        {"appIndexDescription", &C::appIndexDescription},
        {"socialEnabled", &C::socialEnabled},
        {"themesEnabled", &C::themesEnabled},
        {"NotifImgUrlDailyBonus", &C::NotifImgUrlDailyBonus},
        {"NotifImgUrlPostAd", &C::NotifImgUrlPostAd},
        {"NotifImgUrlGeneric", &C::NotifImgUrlGeneric},
        {"RemoteAssetsURL", &C::RemoteAssetsURL},
        {"ContentServerURL", &C::ContentServerURL},
        {"FreebiesLPN_URL", &C::FreebiesLPN_URL},
    }};
    return table;
}
}  // namespace

void GameConfig::Read(const engine::Json& json) {
    if (!json.is_object()) return;
    GameFields().Read(*this, json, "GameConfig");
    auto it = json.find("allowedThemes");
    if (it == json.end()) return;
    // Gathered apart from the field, so one unknown name or non-string entry rejects the entire
    // list and the previous themes stay. An empty array is accepted and leaves the list empty.
    std::vector<Themes> themes;
    bool ok = it->is_array();
    if (ok)
        for (const auto& e : *it) {
            auto theme = e.is_string() ? ThemeFromName(e.get<std::string>()) : std::nullopt;
            if (!theme) {
                ok = false;
                break;
            }
            themes.push_back(*theme);
        }
    if (ok)
        allowedThemes = std::move(themes);
    else
        engine::Log::Warning("GameConfig: ignored allowedThemes of the wrong type");
}
