/*
 * Keeps a button in step with the running tournament and decides what a tap on it does. At start
 * it checks that tournaments can run, subscribes to the manager's update event, routes clicks and
 * draws itself once; later each update redraws it from the manager's current tournament. The split
 * into small start steps lets a subclass reuse the checks and the click routing without the
 * subscription. A tap goes to outside listeners if there are some, otherwise to the tournament
 * window or a tooltip.
 */
#include "social/competition/TournamentsButton.h"

#include <algorithm>

#include "core/util/Ordinal.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsPopup.h"
#include "ui/widgets/DynamicToolTip.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "ui/widgets/UGUINetworkedButton.h"

// Out-of-range indexes are clamped to the nearest badge: 3 gives "UI/Tournaments/badge_03" and 25
// gives "UI/Tournaments/badge_19".
std::string TournamentsButton::BadgeSprite(int tierIndex) {
    const int last = static_cast<int>(TournamentsEconomy::TierNames.size()) - 1;
    return engine::Format("{0}badge_{1:00}", kBadgeFolder, std::clamp(tierIndex, 0, last));
}

// The position in the list equals the tier index, which ShowTierSprite relies on when it picks
// from tierSprites.
std::vector<std::string> TournamentsButton::BadgeSprites() {
    std::vector<std::string> out;
    for (size_t i = 0; i < TournamentsEconomy::TierNames.size(); ++i) out.push_back(BadgeSprite(static_cast<int>(i)));
    return out;
}

void TournamentsButton::Start() { StartStep(); }

bool TournamentsButton::PassesStartChecks() {
    // Both failures switch the whole object off, and callers must stop on false because the
    // manager may be null.
    if (!MetaGameBehavior::Current().supportsTournaments()) {
        gameObject().SetActive(false);
        return false;
    }
    if (!TournamentsManager::Instance()) {
        engine::Log::Error("TournamentsButton: TournamentsManager.Instance is null. Disabling");
        gameObject().SetActive(false);
        return false;
    }
    return true;
}

void TournamentsButton::RouteClicks() {
    // A button assigned beforehand is kept; the lookup on the own object is only a fallback.
    if (!button_tournaments) button_tournaments = GetComponent<UGUINetworkedButton>();
    if (!button_tournaments) return;
    engine::Ref<TournamentsButton> self(this);
    button_tournaments->OnConnectionClick = [self](bool connected) {
        if (self) self->HandleButtonClicked(connected);
    };
}

void TournamentsButton::StartStep() {
    if (!PassesStartChecks()) return;
    TournamentsManager* manager = TournamentsManager::Instance();
    // A nonzero token means already subscribed, so running the step again adds no second handler.
    if (!updateToken_) {
        engine::Ref<TournamentsButton> self(this);
        updateToken_ = manager->OnTournamentUpdate.Add([self] {
            if (self) self->UpdateButton();
        });
    }
    RouteClicks();
    // The manager may already hold a tournament whose update was raised before this button
    // subscribed.
    UpdateButton();
}

void TournamentsButton::OnDestroy() {
    // The manager is looked up again because it may have been destroyed before the button.
    if (updateToken_)
        if (TournamentsManager* manager = TournamentsManager::Instance()) manager->OnTournamentUpdate.Remove(updateToken_);
    updateToken_ = 0;
}

void TournamentsButton::ShowTierSprite() {
    TournamentsManager* manager = TournamentsManager::Instance();
    if (!buttonIcon || tierSprites.empty() || !manager || !manager->currentTournamentInfo) return;
    // Clamped to the list actually assigned, which may be shorter than the twenty tiers.
    const int tier =
        std::clamp(manager->currentTournamentInfo->tierIndex, 0, static_cast<int>(tierSprites.size()) - 1);
    buttonIcon->SetSprite(tierSprites[static_cast<size_t>(tier)]);
}

void TournamentsButton::UpdateButton() {
    TournamentsManager* manager = TournamentsManager::Instance();
    const bool shown = MetaGameBehavior::Current().supportsTournaments() && TournamentsManager::IsEnabled && manager &&
                       manager->currentTournamentInfo;
    // Hiding does not unsubscribe: the handler stays on the manager's event, so a later update can
    // show the button again.
    gameObject().SetActive(shown);
    if (!shown) return;
    const int rank = manager->currentTournamentInfo->myRank;
    if (text_tournament_place) text_tournament_place->SetText(engine::Format("{0}{1}", rank, Ordinal::AddOrdinal(rank)));
    ShowTierSprite();
}

void TournamentsButton::HandleButtonClicked(bool isConnected) {
    // One listener is enough to replace the own action entirely, tooltips included.
    if (ExternalClickCallback.count() > 0) {
        ExternalClickCallback.Invoke(isConnected);
        return;
    }
    TournamentsManager* manager = TournamentsManager::Instance();
    if (isConnected && manager && manager->currentTournamentInfo) {
        MetaGameBehavior& meta = MetaGameBehavior::Current();
        if (useFlyout)
            meta.ShowUGUIFlyOut<TournamentsPopup>(false);
        else
            meta.ShowUGUIMonolith<TournamentsPopup>(false);
        return;
    }
    // These two texts are not localised.
    UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
    // Reached when offline or when no tournament is held; being connected selects the processing
    // text, being offline the connection text.
    DynamicToolTip* tip = placement ? placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none) : nullptr;
    if (tip) tip->ShowToolTip(gameObject(), isConnected ? kProcessingText : kConnectionText, true, kToolTipDuration,
                              kToolTipWidth);
}
