#pragma once
// Start-up component: connects the local-notification plugin and clears what was scheduled.
#include "core/app/AppComponent.h"

class LocalNotificationsComponent : public AppComponent {
public:
    LocalNotificationsComponent(std::string gameName, std::string objectName);

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;

private:
    // Scheduling runs 2 s after start; nothing is scheduled at this level.
    void ScheduleNotifications() {}
};
