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

    void Read(const engine::Json& json);
};
