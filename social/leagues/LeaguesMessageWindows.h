#pragma once
// The leagues message windows: the error message, and a please-wait message
// that closes itself once the notification it waits for arrives (or any
// leagues error does).
#include <string>

#include "social/leagues/GuildTier.h"
#include "ui/windows/KVMessagePopup.h"

class Notification;

namespace MXR::Social::Leagues {

class LeaguesError_Window : public KVMessagePopup {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LeaguesError_Window";
};

class Wait_Window : public KVMessagePopup {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/Wait_Window";

    LeaguesNotifyType waitForNotificationtype = LeaguesNotifyType::IGNORE;

    // The message without buttons, closing on `notificationType`.
    void ShowError(const std::string& message, const std::string& title, LeaguesNotifyType notificationType);
    void HideAndReset();

    void OnDataUpdate(const Notification& notification);
    void OnMyProfileUpdate(const Notification& notification);
    void OnMyGuildUpdate(const Notification& notification);
    void OnGuildMembersUpdate(const Notification& notification);
    void OnError_Null_Response(const Notification& notification);
    void DisplayLeaguesErrorPopup(const Notification& notification);

    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CloseIfAwaited(LeaguesNotifyType arrived);
    bool observing_ = false;
};

// Both windows' templates and their message handlers.
void RegisterLeaguesMessageWindows();

}  // namespace MXR::Social::Leagues
