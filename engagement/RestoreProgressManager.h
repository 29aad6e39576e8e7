#pragma once
// Account restore: takes over a player record that the back-end imported from
// another device or install.
#include <memory>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

class RestoreProgressManager : public MonoSingleton<RestoreProgressManager> {
public:
    // The preference that marks a previous progression waiting to be restored.
    static constexpr const char* kPreviousProgressionKey = "rpm_previous_progression";

    // Applies an import answer as a forced sync answer: clears the waiting
    // progression, marks the bag imported, keeps the old support code, merges
    // and posts "OnServerImportResponded" with {"response": answer}.
    void ImportUser(const std::shared_ptr<engine::Json>& answer);

    static constexpr const char* kReminderShownKey = "rpm_reminder_shown";
    static constexpr int kReminderLevel = 85;
    // A previous progression waits to be restored.
    static bool HasPreviousProgression();
    // The player is signed in to an account (the sign-in comes with the
    // engagement issue; until then a plain field).
    bool signedIn = false;
    // Once: not signed in, at level 85 or above, not reminded before.
    bool ShouldShowReminder() const;
    // Opens the restore window as a reminder and records that it was shown.
    void ShowSignInReminder();

    static void Register();
};
