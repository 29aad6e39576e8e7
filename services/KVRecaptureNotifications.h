#pragma once
// Five come-back messages with a pick that does not repeat until every one
// that may show was sent. Nothing schedules them yet: the pause, quit and
// blast callbacks are empty.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/text/DateTime.h"

class KVRecaptureNotifications : public engine::Behaviour {
public:
    enum class RecaptureType { DAILY_BONUS = 0, DAILY_CHALLENGE = 1, IQ = 2, NEW_PUZZLES = 3, GET_HARDER = 4 };
    struct Entry {
        RecaptureType type;
        std::string title, text, amp, scene;
    };
    static constexpr const char* SENT_NOTIF = "kv_recapture_installed_sent_notif";
    static const std::vector<Entry>& recaptureNotifications();

    std::vector<int> sentNotif;
    engine::DateTime lastPause;

    KVRecaptureNotifications();

    static bool IsFirstDay();
    bool CanShowNotif(RecaptureType type) const;
    // An index to send: a fresh candidate at random, else the oldest sent one
    // that may show (taken out of sentNotif); -1 when none may show.
    int GetRandonNotif();
    void BlastRecaptureNotification() {}

protected:
    void Awake() override;
    void OnApplicationPause(bool) override {}
    void OnApplicationQuit() override {}
};
