/*
 * Ties the leaderboard button to the connection check: Awake hooks the networked button's result,
 * and OnConnection opens the leaderboards or the message popup.
 */
#include "ui/widgets/lobby/UnlockableUILeaderboard.h"

#include "engine/object/GameObject.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVLeaderboardManager.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

int UnlockableUILeaderboard::UnlockLevel() { return KVLeaderboardManager::Instance() ? kUnlockLevel : 0; }

void UnlockableUILeaderboard::Awake() {
    // Without a leaderboard manager the button has nothing to open, so it switches itself off and
    // hooks no callback.
    if (!KVLeaderboardManager::Instance()) {
        gameObject().SetActive(false);
        return;
    }
    // Used when the template did not assign the field; the button must then sit on the same
    // object.
    if (!netWorkedButton) netWorkedButton = GetComponent<UGUINetworkedButton>();
    if (netWorkedButton) {
        engine::Ref<UnlockableUILeaderboard> self(this);
        // Goes through a Ref because the connection result may arrive after this element is
        // destroyed.
        netWorkedButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnConnection(connected);
        };
    }
}

void UnlockableUILeaderboard::OnConnection(bool connected) {
    if (connected) {
        if (KVLeaderboardManager* manager = KVLeaderboardManager::Instance()) manager->ShowLeaderboardWindow();
        return;
    }
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(true))
        popup->SetupInternetRequired({[] { return true; }});
}
