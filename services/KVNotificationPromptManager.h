#pragma once
// The notification prompt's state: when it may show again and how often it
// showed, kept enciphered across runs. It asks the system for the permission
// itself, so the automatic queue never shows the prompt.
#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"

class KVNotificationPromptManager : public MonoSingleton<KVNotificationPromptManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/KVNotificationPromptManager";
    static constexpr const char* notifPromptTracking = "nextNotifAtDate";
    static constexpr const char* timesPrompted = "notifPromptAppearances";

    // The earliest date when absent or unreadable.
    engine::DateTime notifyAtDate() const;
    void setNotifyAtDate(engine::DateTime value);
    int numTimesSeen() const;
    void setNumTimesSeen(int value);
    bool promptEnabled() const;

    bool ShouldShowNotif() const { return false; }
    // The prompt showed: due again after the economy's interval, one more showing.
    void SetPromptSeen();
    void SetNotifVisibility(bool show);

    void InitMonoSingleton() override;
    static void Register();
};
