#pragma once
// The hint reminder (a scene singleton of the game scene; its state lives in
// preferences). At the start of a question, at most every few levels and a
// few times in all, it invites a player who never bought a 50/50 to use a
// powerup, and makes every powerup free for that one use.
#include <memory>

#include "core/app/Singletons.h"

class ZBLPowerupButton;
class ZBLQuizProgress;

class ZBLHintReminderController : public MonoSingleton<ZBLHintReminderController> {
public:
    // Plain preference: 1 once a 50/50 was paid with gems.
    static constexpr const char* kPurchasedHintKey = "PurchasedHint";
    // CPlayerPrefs: the player level of the last paid powerup use or the last reminder.
    static constexpr const char* kLastPowerupUsedLevelKey = "lastPowerupUsedLevel";
    // CPlayerPrefs: reminders shown.
    static constexpr const char* kHintReminderNumKey = "hintReminderNum";
    static constexpr const char* kHintFtuxUsed = "HintFtuxUsed";
    static constexpr float kMaskAlpha = 0.45f;
    static constexpr float kMaskFadeIn = 0.25f;
    static constexpr float kMaskFadeOut = 0.15f;

    void SpendGems();
    // Switched on, the level reached, no 50/50 bought and views left.
    bool CheckValid() const;
    // The controller's question-begin hook.
    void OnQuestionBegin(const std::shared_ptr<ZBLQuizProgress>& quiz);
    void ShowPopup();
    // Runs after the tapped powerup's own effect: the offer ends everywhere and
    // the question goes on.
    void OnReminderHintUsed(ZBLPowerupButton* pressedButton);

protected:
    void Start() override;

private:
    // Some present button would take the tap: eligible and available.
    static bool AnyButtonUsable();
};
