#pragma once
// The lobby's question-of-the-day button: hidden while the feature is off,
// locked below its level, and while open today tappable with its badge on;
// a tap opens the start popup.
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

class UGUINetworkedButton;

class UnlockableUIQOTD : public KVUnlockableUIElement {
public:
    // Below the title's resources folder: a lobby piece that places itself.
    static constexpr const char* kTemplatePath = "game/Zorbalee/Prefabs/LobbyPieces/QuestionOfTheDayButton";
    static constexpr float kToolTipWidth = 560;

    // Shown while today's question of the day is open.
    engine::Ref<engine::GameObject> indicatorBadge;
    engine::Ref<UGUINetworkedButton> button;

    bool FeatureHidden() override;
    int UnlockLevel() override;
    void PlaceToolTip() override;
    void HideButton() override;
    // The state change may set the button's interactable state; the day's
    // state has the last word.
    void SetNewState(UiLockedState state) override;

    // Interactable with the badge while eligible, else neither.
    void UpdateUI();
    // Opens the start popup.
    void OnClick();
    void Play();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
