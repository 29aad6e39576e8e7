/*
 * Paints the lobby's tournament button from the state held by TournamentsManager and routes its
 * taps. Awake hooks the button's connection check, whose answer reaches OnConnection and ends in
 * the results, the tournament popup or a tooltip. UpdateButton repaints the parts and, on the
 * first repaint with no results waiting and the object active, starts the loop that swaps rank and
 * time. The repaint switches objects on and off while the loop changes alpha, so neither undoes
 * the other.
 */
#include "ui/widgets/lobby/UnlockableUITournaments.h"

#include "core/app/Localization.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/Ordinal.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsPopup.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"

void UnlockableUITournaments::Awake() {
    networkedButton = dynamic_cast<UGUINetworkedButton*>(buttonToLock.get());
    if (!networkedButton) {
        engine::Log::Error("Could not cast buttonToLock as a networked button!");
        return;
    }
    engine::Ref<UnlockableUITournaments> self(this);
    // The lambda tests its reference first, since the connection answer can arrive after this
    // element is destroyed.
    networkedButton->OnConnectionClick = [self](bool connected) {
        if (self) self->OnConnection(connected);
    };
}

bool UnlockableUITournaments::Unavailable() const {
    TournamentsManager* manager = TournamentsManager::Instance();
    // The manager is tested before its tournament info is read. UpdateButton relies on this check
    // to dereference that info.
    return !MetaGameBehavior::Current().supportsTournaments() || !manager || !TournamentsManager::IsEnabled ||
           !manager->currentTournamentInfo;
}

bool UnlockableUITournaments::FeatureHidden() { return Unavailable(); }

int UnlockableUITournaments::UnlockLevel() {
    TournamentsManager* manager = TournamentsManager::Instance();
    return manager ? manager->unlockLevel : 0;
}

std::string UnlockableUITournaments::TimerText(engine::DateTime end, engine::DateTime now) {
    engine::TimeSpan left = end - now;
    if (left.TotalSeconds() < 0) left = engine::TimeSpan();
    // Days fold into the hours: 2 days, 3 hours and 5 minutes give "51H 05M".
    const int hours = left.Days() * 24 + left.Hours();
    return engine::Format("{0:00}H {1:00}M", hours, left.Minutes());
}

void UnlockableUITournaments::UpdateButton() {
    if (text_tournament_place) {
        text_tournament_place->SetText(Localization::Localize("tournament_upper", "TOURNAMENT"));
        text_tournament_place->gameObject().SetActive(true);
    }
    // Shown and hidden as an object: its alpha belongs to the alternation.
    if (placeTextBackground) placeTextBackground->gameObject().SetActive(false);
    // Returning here leaves the title showing and the rank hidden.
    if (Unavailable()) return;
    if (text_tournament_place) text_tournament_place->gameObject().SetActive(false);
    TournamentsManager* manager = TournamentsManager::Instance();
    const bool waiting = manager->LastTournamentInfo() != nullptr;
    if (rewardNotification) rewardNotification->SetActive(waiting);
    if (resultsTextGroup) resultsTextGroup->SetActive(waiting);
    // The results take the time's place under the badge.
    if (timeRemaining) timeRemaining->gameObject().SetActive(!waiting);
    // While results wait, the badge, rank and time keep their old values and the alternation isn't
    // started.
    if (waiting) return;
    const TournamentInfo& info = *manager->currentTournamentInfo;
    if (buttonIcon && !badgeSprites.empty()) {
        // With 3 sprites, tier 5 becomes 2 and tier -1 becomes 0. The empty test above matters:
        // with no sprites the upper bound would be -1, below the lower one, which std::clamp
        // doesn't allow.
        const int tier = std::clamp(info.tierIndex, 0, static_cast<int>(badgeSprites.size()) - 1);
        buttonIcon->SetSprite(badgeSprites[tier]);
    }
    if (text_ranking) text_ranking->SetText(engine::Format("{0}{1}", info.myRank, Ordinal::AddOrdinal(info.myRank)));
    if (placeTextBackground) placeTextBackground->gameObject().SetActive(true);
    if (text_timeRemainig) text_timeRemainig->SetText(TimerText(info.endTime, DateTimeCheat::UtcNow()));
    if (!buttonStateInitialized && gameObject().activeInHierarchy()) {
        // Set once, so later repaints don't start a second loop on the same groups. On an inactive
        // object it stays false and a later repaint tries again.
        buttonStateInitialized = true;
        StartRoutine(Alternate());
    }
}

// The fades aren't awaited: each runs inside the 3 s wait that follows it, so a full cycle takes 6
// s. The loop has no exit of its own.
engine::Routine UnlockableUITournaments::Alternate() {
    while (true) {
        co_await engine::Seconds{kAlternationWait};
        if (placeTextBackground) engine::tween::Fade(*placeTextBackground, 0, kAlternationFade);
        if (timeRemaining) engine::tween::Fade(*timeRemaining, 1, kAlternationFade);
        co_await engine::Seconds{kAlternationWait};
        if (timeRemaining) engine::tween::Fade(*timeRemaining, 0, kAlternationFade);
        if (placeTextBackground) engine::tween::Fade(*placeTextBackground, 1, kAlternationFade);
    }
}

void UnlockableUITournaments::ShowTooltip(const std::string& text) {
    if (currentToolTip) return;
    currentToolTip = ShowTooltipAtButton(text, true, kToolTipWidth, 0);
}

void UnlockableUITournaments::OnConnection(bool connected) {
    if (!connected) {
        ShowTooltip(Localization::Localize(
            "tournament_connection", "Internet connection required. Please check your connection and try again!"));
        return;
    }
    TournamentsManager* manager = TournamentsManager::Instance();
    // Waiting results win over a current tournament, the same order as in UpdateButton, so a tap
    // opens what the button shows.
    if (manager && manager->LastTournamentInfo()) {
        manager->ShowTournamentResults();
    } else if (manager && manager->currentTournamentInfo) {
        MetaGameBehavior::Current().ShowUGUIMonolith<TournamentsPopup>(false);
    } else {
        ShowTooltip(Localization::Localize("tournament_processing",
                                           "Currently processing tournament results! Try again in a few minutes."));
    }
}
