#pragma once
// A club's tier name in its tier family's colour; the top tier uses a second
// text of its own.
#include <memory>
#include <string>

#include "engine/object/Component.h"

class Notification;

namespace engine {
class Text;
}

namespace MXR::Social::Leagues {

class Guild;

class LeaguesUIGuildTierDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> tierNameText;
    engine::Ref<engine::Text> tierNameTextMesh;
    bool showMyGuildOnEnable = false;
    bool refreshOnMyGuildUpdate = false;
    std::shared_ptr<Guild> guild;

    // Tier (1 Master ... 15 Bronze VI) to its family (0 ... 5); -1 outside.
    static int GuildTierToSimpleType(int tier);
    // The family's colour, "RRGGBB"; empty outside.
    static std::string TierTextHexColors(int family);
    // "<color=#RRGGBB>NAME</color>" of a tier below the top one.
    static std::string ColouredTierName(int tier);

    void Refresh(int guildId);
    void UpdateTierUI(int tier);
    void UpdateRankUI(int /*rank*/, int /*tier*/, bool /*showRank*/) {}
    void OnMyGuildUpdate(const Notification& notification);

    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowMyGuild();
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
