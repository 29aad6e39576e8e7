#pragma once
// The attribution plug-in's class-wide state. Least form: the install
// attribution as reported (empty until it arrives); the ads subsystem adds
// the callback that fills it.
#include <string>

class AdjustPlugin {
public:
    static inline std::string Attribution_network;
    static inline std::string Attribution_adgroup;
    static inline std::string Attribution_campaign;
    static inline std::string Attribution_trackerName;
    static inline std::string Attribution_trackerToken;

    static void ResetStatics() {
        Attribution_network.clear();
        Attribution_adgroup.clear();
        Attribution_campaign.clear();
        Attribution_trackerName.clear();
        Attribution_trackerToken.clear();
    }
};
