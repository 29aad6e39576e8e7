#pragma once
// The lobby's quiz show button, right of the play button: opens today's
// episode, and once it is over counts down to the next one.
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UGUINetworkedButton;

class UnlockableDQSButton : public KVUnlockableUIElement {
public:
    static constexpr const char* kPieceName = "QuizShowButton";
    static constexpr float kToolTipOffset = 50;

    engine::Ref<engine::GameObject> normalButtonText;
    engine::Ref<engine::GameObject> completedButtonText;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<UGUINetworkedButton> button;

    int UnlockLevel() override;
    bool FeatureHidden() override;
    bool FeatureLocked() override;
    void UpdateLogic() override;
    void OnClickLocked() override;
    void OnClickUnlocked() override { OnClick(); }
    void OnClick();

    static void BuildLobbyPiece(engine::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
};
