#pragma once
// The account-restore window. Its screens (the sign-in groups, the e-mail
// and code entry, the previous progression) come with their own work; until
// then the window carries the reminder flag its opener sets.
#include "ui/windows/MXRWindow.h"

class KVRestoreProgressionPopup : public MXRWindow {
public:
    enum class State { InitLogin = 0, EmailLogin = 1, ConfirmEmail = 2, PreviousProgression = 3, Login = 4,
                       ConfirmLogout = 5, Reminder = 6 };
    // Set by the reminder before the window shows.
    bool showReminder = false;
};
