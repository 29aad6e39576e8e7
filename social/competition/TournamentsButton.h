#pragma once
// The tournaments button of the quiz screens and the side menu: the player's
// rank and the tier badge, kept current by the manager's updates. A tap checks
// the connection; a screen that listens on ExternalClickCallback decides what
// the tap does, else the button opens the running tournament's window itself
// or says in a tooltip why it cannot.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/runtime/Event.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class UGUINetworkedButton;

class TournamentsButton : public engine::Behaviour {
public:
    static constexpr const char* kBadgeFolder = "UI/Tournaments/";
    static constexpr float kToolTipDuration = 3.5f;
    static constexpr float kToolTipWidth = 700;
    static constexpr const char* kProcessingText =
        "Currently processing tournament results! Try again in a few minutes.";
    static constexpr const char* kConnectionText =
        "Internet connection required. Please check your connection and try again!";

    // Open the tournament window as a flyout instead of a window.
    bool useFlyout = false;
    engine::Ref<UGUINetworkedButton> button_tournaments;
    engine::Ref<engine::Text> text_tournament_place;
    engine::Ref<engine::Image> buttonIcon;
    // Badge pictures by tier index, "Master" first.
    std::vector<std::string> tierSprites;
    engine::Ref<engine::Transform> buttonImage;
    engine::Ref<engine::Transform> rankTextContainer;
    // Raised with whether the device is connected, instead of the own action.
    engine::Event<bool> ExternalClickCallback;

    void UpdateButton();
    void HandleButtonClicked(bool isConnected);

    // The badge picture of a tier index, and all twenty, "Master" first.
    static std::string BadgeSprite(int tierIndex);
    static std::vector<std::string> BadgeSprites();

protected:
    void Start() override;
    void OnDestroy() override;
    // Run once when the component starts.
    virtual void StartStep();
    // The start checks: false (the button hidden) when tournaments cannot run here.
    bool PassesStartChecks();
    // Routes the networked button's connection answer to HandleButtonClicked.
    void RouteClicks();
    // The current tournament's badge on the icon, when both exist.
    void ShowTierSprite();

private:
    int updateToken_ = 0;
};
