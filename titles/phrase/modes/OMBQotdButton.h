#pragma once
// The phrase lobby's DAILY PHRASES button: hidden while the mode is off,
// locked below its level, and while the day's phrases are open tappable with
// its badge on; a tap opens the intro window.
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UGUINetworkedButton;

class OMBQotdButton : public KVUnlockableUIElement {
public:
    static constexpr const char* kPiecePath = "game/Ombrisa/Prefabs/LobbyPieces/OMBQotdButton";
    static constexpr const char* kCaption = "DAILY PHRASES";
    static constexpr float kToolTipWidth = 560;

    engine::Ref<engine::GameObject> indicatorBadge;
    engine::Ref<engine::Text> playText;
    engine::Ref<UGUINetworkedButton> button;

    bool FeatureHidden() override;
    int UnlockLevel() override;
    void PlaceToolTip() override;
    void HideButton() override;
    // An unlock may reset the button; eligibility has the last word.
    void SetNewState(UiLockedState state) override;

    // Interactable with the badge while eligible, else neither.
    void UpdateUI();
    void OnClick();
    // Opens the intro window.
    void Play();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
