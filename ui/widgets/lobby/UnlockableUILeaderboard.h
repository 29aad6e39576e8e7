#pragma once
// The leaderboard button: opens from level 10; a tap checks the connection
// and opens the leaderboards, or says that they need the internet.
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

class UGUINetworkedButton;

class UnlockableUILeaderboard : public KVUnlockableUIElement {
public:
    static constexpr int kUnlockLevel = 10;
    engine::Ref<UGUINetworkedButton> netWorkedButton;

    bool FeatureHidden() override { return false; }
    int UnlockLevel() override;

protected:
    void Awake() override;

private:
    void OnConnection(bool connected);
};
