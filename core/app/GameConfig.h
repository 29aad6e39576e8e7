#pragma once
// A title's game settings: legal and social links, viral texts, feature switches.
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "ui/themes/Themes.h"

class GameConfig {
public:
    std::string vip_email;
    std::string termsOfServiceURL;
    std::string privacyPolicyUrl;
    std::string facebookRecommenderUrl;
    std::string recommenderUrl;
    std::string adjustInviteUrl;
    std::string twitterInviteURL;
    std::string facebookViralText = "facebookViralText";
    std::string twitterViralText = "twitterViralText";
    std::string pinterestViralText = "pinterestViralText";
    std::string smsViralText = "smsViralText";
    std::string emailSubjectViralText = "emailSubjectViralText";
    std::string emailBodyViralText = "emailBodyViralText";
    std::string appIndexDescription = "appIndexDescription";
    bool socialEnabled = false;
    bool themesEnabled = false;
    std::vector<Themes> allowedThemes{Themes::Skeuomorphic};
    // Notification images and remote art. A path beginning with "/" lies on the
    // back-end; the defaults are the back-end's content paths.
    std::string NotifImgUrlDailyBonus = "/content/notifications/daily_bonus.png";
    std::string NotifImgUrlPostAd = "/content/notifications/post_ad.png";
    // The one image of both notifications in the titles.
    std::string NotifImgUrlGeneric = "/content/notifications/generic.png";
    std::string RemoteAssetsURL = "/content/remote_assets/";
    // The special categories' pictures and videos.
    std::string ContentServerURL = "/content/";
    std::string FreebiesLPN_URL = "/content/notifications/freebies_chest.png";

    void Read(const engine::Json& json);
};
