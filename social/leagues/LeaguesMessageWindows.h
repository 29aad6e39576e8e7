#pragma once
// The leagues message windows: the error message, and a please-wait message
// that closes itself once the notification it waits for arrives (or any
// leagues error does).
#include <string>

#include "engine/routine/Routine.h"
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
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Observe();
    void CloseIfAwaited(LeaguesNotifyType arrived);
    engine::Routine CloseNextFrame();
    bool observing_ = false;
    // What it waited for came before the window had shown: it closes once it shows.
    bool closeWhenShown_ = false;
};

// Both windows' templates and their message handlers.
void RegisterLeaguesMessageWindows();

}  // namespace MXR::Social::Leagues
