#pragma once
// The tournaments button: the player's rank and tier badge, alternating every
// 3 s with the time left, or the waiting results of a finished tournament.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

namespace engine {
class CanvasGroup;
}
class UGUINetworkedButton;

class UnlockableUITournaments : public KVUnlockableUIElement {
public:
    static constexpr float kAlternationWait = 3;
    static constexpr float kAlternationFade = 0.25f;
    static constexpr float kToolTipWidth = 700;

    engine::Ref<engine::Text> text_tournament_place;
    engine::Ref<engine::Text> text_ranking;
    engine::Ref<engine::CanvasGroup> placeTextBackground;
    engine::Ref<engine::Image> buttonIcon;
    std::vector<std::string> badgeSprites;
    engine::Ref<engine::CanvasGroup> timeRemaining;
    engine::Ref<engine::Text> text_timeRemainig;
    engine::Ref<engine::GameObject> rewardNotification;
    engine::Ref<engine::GameObject> resultsTextGroup;
    engine::Ref<UGUINetworkedButton> networkedButton;
    bool buttonStateInitialized = false;

    bool FeatureHidden() override;
    int UnlockLevel() override;
    void UpdateButton() override;

    // "{0:00}H {1:00}M" of the time from `now` to `end`; zero once it passed.
    static std::string TimerText(engine::DateTime end, engine::DateTime now);
    void OnConnection(bool connected);

protected:
    void Awake() override;

private:
    bool Unavailable() const;
    void ShowTooltip(const std::string& text);
    engine::Routine Alternate();
};
