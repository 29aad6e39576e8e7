/*
 * Declares the reusable club header, whose public flags decide when it shows my own club by itself
 * and whose Refresh shows a given one.
 */
#pragma once
// A club header: name, picture and tier; a tap shows the club.
#include <functional>
#include <memory>

#include "engine/object/Component.h"

class Notification;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class Guild;
class LeaguesUIGuildTierDisplay;

class LeaguesUIGuildDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> guildName;
    engine::Ref<LeaguesUIGuildTierDisplay> guildTierDisplay;
    engine::Ref<engine::Image> guildAvatar;
    engine::Ref<engine::Button> guildButton;
    // Makes Start and each later OnEnable load my club.
    bool showMyGuildOnEnable = false;
    // Makes Start subscribe to my-guild updates; read once there.
    bool refreshOnMyGuildUpdate = false;
    // Id of the club last shown, or -1 before the first successful Refresh.
    int guildDisplaying = -1;
    // Replaces the default tap.
    std::function<void()> OnGuildDisplayClicked;
    // Shares ownership of the record that was last drawn.
    std::shared_ptr<Guild> guild;

    void Refresh(int guildId);
    void SetButtonInteractable(bool interactable);
    void OnClick();
    void OnMyGuildUpdate(const Notification& notification);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowMyGuild();
    // True once an observer was added, so OnDestroy knows to remove it.
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
