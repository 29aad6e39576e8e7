#pragma once
// First-days messages for a new install: on every pause of its first two days
// it replans a welcome drip and a conditional set (a small coin gift, a
// feature teaser, live events, the daily challenge, a level hint). Only
// titles whose behaviour admits it get one.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"
#include "engine/text/DateTime.h"
#include "services/LocalNotificationsPlugin.h"

class KVNotificationLifecycle : public engine::Behaviour {
public:
    static constexpr int GIFT_SMALL = 120;
    static constexpr const char* kKnob = "push_notification_lifecycle";

    std::vector<std::string> FeatureTeaser;
    std::vector<int> FeaureLevels;
    // Live-event type: analytics tag and message.
    std::map<std::string, std::pair<std::string, std::string>> eventsNotifications;
    engine::DateTime localInstalledDate;
    bool initialized = false;
    bool knobEnabled = false;

    KVNotificationLifecycle();

    // The title admits it and the install is less than two days old (game clock).
    static bool IsEnabled();
    void Init();
    // The conditional set of `day` (1 or 2) from the start time `from`.
    void SendConditionalSet(int day, engine::DateTime from);
    void SendNotification(engine::DateTime when, const std::string& message, const std::string& ampTag,
                          const engine::Json* extraData, NotificationType ntype);

protected:
    void OnApplicationPause(bool pause) override;
};
