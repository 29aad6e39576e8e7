#pragma once
// The primer's lobby button: a gift with the days and hours left under it,
// shown while the primer is active; a tap opens the primer's window. Its first
// update starts the primer's clock.
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

class UnlockableRVPButton : public KVUnlockableUIElement {
public:
    static constexpr const char* kTemplatePath = "game/Zorbalee/Prefabs/LobbyPieces/RewardVideoPrimerButton";
    static constexpr float kSize = 170;

    engine::Ref<engine::Text> timerText;

    void UpdateLogic() override;
    bool FeatureHidden() override;
    void OnClickUnlocked() override;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
