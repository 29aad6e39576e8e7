#pragma once
// My club's level panel: level, member count, progress to the next level and
// the button that opens the contribution window.
#include "engine/object/Component.h"

class Notification;

namespace engine {
class Button;
class Slider;
class Toggle;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class Guild;

class LeaguesUI_MyClubLevelDetails : public engine::Behaviour {
public:
    engine::Ref<engine::Text> clubLevelText;
    engine::Ref<engine::Text> clubMemberCountText;
    engine::Ref<engine::Slider> clubLevelSlider;
    engine::Ref<engine::Button> contributeButton;

    Guild* CurrentGuild() const;
    // DoRefresh, only while the panel is shown.
    void Refresh();
    void DoRefresh();
    void OnContributeButtonPressed();

    void OnGuildMembersUpdate(const Notification& notification);
    void OnMyProfileUpdate(const Notification& notification);

    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};

class LeaguesUI_MyClubTabsNotifs : public engine::Behaviour {
public:
    static constexpr const char* LeaguesChatLastMessagePref = "leagues_last_message_seen";

    engine::Ref<engine::GameObject> chatsNotifObject;
    engine::Ref<engine::Text> chatsNotifCountText;
    engine::Ref<engine::Toggle> chatToggle;

    void OnMyGuildChatUpdate();
    void OnMyGuildChatUpdateNotice(const Notification& notification);

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
