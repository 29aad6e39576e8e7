#pragma once
// Brings players back: leaving the app schedules four reminders of a gift (16,
// 24, 48 and 168 hours on), and coming back after the economy's minimum time
// away opens the return-gift popup with the gift for the hours gone. The
// leave time is the game clock's; the reminders run on the device's clock.
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

class ReturnGameGiftReward;

class ReturnGameGiftManager : public MonoSingleton<ReturnGameGiftManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/ReturnGameGiftManager";
    static constexpr const char* kLeftTimeKey = "rrv_returngametime";
    static constexpr const char* kOldTimerKey = "ReturnGameGiftTimer";
    // The schedule's offsets in hours, in position order.
    static constexpr int kOffsets[] = {16, 24, 48, 168};

    // Set by a test schedule: the normal schedule waits until ClearHacks.
    bool hackedNotifications = false;

    // false: the app is left (stores the time, schedules); true: it is back.
    void OnPauseGame(bool returnedToGame);
    void CheckReturnGameGiftReward();
    void KillNotifications();
    void ScheduleNotifications();
    static std::string GetNotificationTitle() { return "Dovecraft"; }
    // By tier; empty for a tier outside 1 to 4.
    static std::string GetNotificationMessage(const ReturnGameGiftReward& reward);
    // {"notification_type": "return_gift_<n>"} for position n of the schedule.
    static engine::Json GetExtraData(int n);
    void Reset();

    // The normal four, posted 15 s / 1 min / 5 min apart instead (QA only).
    void TestReturnGameGiftNotifications();
    void TestReturnGameGiftNotifications2();
    void TestReturnGameGiftNotifications3();
    void ClearHacks();

    static void Register();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Posts the four reminders, position n (1 to 4) `stepSeconds` * n from the
    // device's now, or at its offset's hours when `stepSeconds` is 0.
    void PostSchedule(double stepSeconds);
    void TestSchedule(double stepSeconds);
    engine::Routine ReturnCheck();
    engine::RoutineHandle check_;
};
