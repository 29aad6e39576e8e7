#pragma once
// The lobby's FRIENDS button: opens the invite window, and in the friend-code
// titles shows the progress towards the next tier chest. Its widgets are
// optional; hidden while the inviter is off.
#include "core/util/MyButton.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class Notification;

class KVInvitePopupButton : public MyButton {
public:
    engine::Ref<engine::Slider> tierProgression;
    engine::Ref<engine::Text> invitesProgressionText;
    engine::Ref<engine::GameObject> notificationIcon;
    engine::Ref<engine::GameObject> completedGroup;

    void OnButtonClick() override;
    void SetupProgression();
    void OnDeferredReady(const Notification& notification);
    void OnInvitesReady(const Notification& notification);

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};
