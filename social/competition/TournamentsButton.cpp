#include "social/competition/TournamentsButton.h"

#include "engine/object/GameObject.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"

void TournamentsButton::Awake() {
    if (!networkedButton) networkedButton = GetComponent<UGUINetworkedButton>();
    if (!networkedButton) return;
    engine::Ref<TournamentsButton> self(this);
    networkedButton->OnConnectionClick = [self](bool connected) {
        if (self) self->OnConnection(connected);
    };
}

void TournamentsButton::OnConnection(bool isConnected) {
    if (ExternalClickCallback.count() > 0) {
        ExternalClickCallback.Invoke(isConnected);
        return;
    }
    TournamentsManager* manager = TournamentsManager::Instance();
    if (isConnected && manager && manager->currentTournamentInfo)
        MetaGameBehavior::Current().ShowUGUIMonolith<TournamentsPopup>(false);
}
