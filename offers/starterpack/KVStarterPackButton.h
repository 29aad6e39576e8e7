#pragma once
// The starter pack's pill in the lobby: the chest and the countdown, shown
// while the offer is relevant; a tap opens the popup. It hides itself at the
// first poll (or pause) after the offer stops being relevant.
#include "engine/object/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class FrameSkipper;
class PurchaseModel;

class KVStarterPackButton : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "game/Zorbalee/Prefabs/LobbyPieces/KVStarterPackButton";
    // From the store button's centre to the pill's.
    static constexpr float kAboveStoreButton = 150;

    engine::Ref<engine::Text> timeRemainingText;
    // A lobby object the pill stands in for while it shows; none in the main title.
    engine::Ref<engine::GameObject> opposingButton;
    bool wasActive = false;
    bool thisWasActive = false;

    void UpdateTimerText();
    void OnClick();
    void OnPurchaseCompleted();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Hide();
    void FollowStoreButton();
    engine::Ref<FrameSkipper> skipper_;
    int clickToken_ = 0;
    int purchaseToken_ = 0;
    bool hideDue_ = false;
};
