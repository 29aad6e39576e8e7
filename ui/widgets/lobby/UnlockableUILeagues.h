#pragma once
// The leagues button, with its one-time unlock animation: once the player
// reaches the leagues level in the lobby, the lock icon grows, shakes and
// bursts above a darkened screen, then a tooltip invites the player in.
#include "engine/routine/Routine.h"
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

class UnlockableUILeagues : public KVUnlockableUIElement {
public:
    static constexpr const char* kUnlockShownKey = "ZBLLeaguesUnlockShown";
    engine::Ref<engine::GameObject> exclamationPoint;
    float leaguesToolTipOffset = 80;
    bool animationRunning = false;

    bool FeatureHidden() override;
    bool FeatureLocked() override;
    int UnlockLevel() override;
    // Starts the animation when it is due.
    void TryStartUnlockAnimation();
    // An unlocked tap checks the connection; the leagues entry button answers it.
    void OnClickUnlocked() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine UnlockAnimation();
    void ShowLockWhite();
    int readyToken_ = 0;
};
