#pragma once
// The attribution plug-in's class-wide state: the revenue settings, the
// latest install attribution as the service reported it (empty until it
// arrives; also kept in the preferences under the AdAttr_ keys), the install's
// click label and the service's latest log line.
#include <string>

class AdjustPlugin {
public:
    enum class RevenueType { GROSS = 0, NET = 1 };

    static constexpr const char* CURRENCY = "USD";
    // The token registered for "revenue_iap".
    static inline std::string REVENUE_TOKEN;
    // Neither changes what is sent.
    static inline RevenueType type = RevenueType::GROSS;
    static inline double DeductionFactor = 1.0;

    static inline std::string Attribution_network;
    static inline std::string Attribution_adgroup;
    static inline std::string Attribution_campaign;
    static inline std::string Attribution_trackerName;
    static inline std::string Attribution_trackerToken;
    static inline std::string clickLabelInstall;
    static inline std::string Attribution_latestMessage;

    static constexpr const char* AdAttr_NetworkK = "AdAttr_Network";
    static constexpr const char* AdAttr_AdGroupK = "AdAttr_AdGroup";
    static constexpr const char* AdAttr_CampaignK = "AdAttr_Campaign";
    static constexpr const char* AdAttr_TrackerNameK = "AdAttr_TrackerName";
    static constexpr const char* AdAttr_TrackerTokenK = "AdAttr_TrackerToken";

    static void ResetStatics() {
        REVENUE_TOKEN.clear();
        type = RevenueType::GROSS;
        DeductionFactor = 1.0;
        Attribution_network.clear();
        Attribution_adgroup.clear();
        Attribution_campaign.clear();
        Attribution_trackerName.clear();
        Attribution_trackerToken.clear();
        clickLabelInstall.clear();
        Attribution_latestMessage.clear();
    }
};
