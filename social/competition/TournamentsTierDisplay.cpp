/*
 * Shows one tier in either of two texts: index 0, "Master", switches on masterTierText and any
 * other index switches on tierText; both are filled on each call, and either may be missing.
 */
#include "social/competition/TournamentsTierDisplay.h"

#include "engine/object/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Text.h"
#include "social/competition/TournamentsEconomy.h"

void TournamentsTierDisplay::RefreshDisplay(int tierIndex) {
    const bool master = tierIndex == 0;
    if (tierText) {
        tierText->gameObject().SetActive(!master);
        tierText->SetText(TournamentsEconomy::GetFormattedColorizedTierName(tierIndex));
    }
    if (masterTierText) {
        masterTierText->gameObject().SetActive(master);
        masterTierText->SetText(engine::ToUpper(
            TournamentsEconomy::GetLocalizedTierNameForTierName(TournamentsEconomy::TierName(tierIndex))));
    }
}
