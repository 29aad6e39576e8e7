#pragma once
// The piggy bank's button on a level-complete screen: the pig by how full the
// bank is, the percent while it is not full, and a tap that opens the bank.
// After a level the screen calls TryAddPiggyBankGems to bank that level's gems.
#include <array>

#include "engine/object/Component.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class CurrencyParticles;
class Notification;

class ZBLPiggyBankButton : public engine::Behaviour {
public:
    // Where a level-complete screen finds the button's template.
    static constexpr const char* kTemplatePath = "Prefabs/Offers/ZBLPiggyBankButton";
    static constexpr float kCountDelay = 0.5f;
    static constexpr float kCountDuration = 0.5f;

    engine::Ref<engine::GameObject> percentBacker;
    engine::Ref<engine::Text> percentTxt;
    // Filling, nearly full, full.
    std::array<engine::Ref<engine::GameObject>, 3> piggyIcons;
    engine::Ref<engine::Button> btn;
    engine::Ref<CurrencyParticles> gemParticles;
    engine::Ref<engine::Transform> gemParticlesStartPos;
    bool IsShowingPopup = false;
    // Cleared by a completed bank purchase for the rest of the run.
    static inline bool CanShowPiggyBankButton = true;

    // Banks this level's gems; false when the bank was already full (it opens
    // the bank once a day then) or there is no bank.
    bool TryAddPiggyBankGems();
    void ShowPiggyBankPopup();
    void UpdateUI();
    void UpdateZBLPiggyBankButton(const Notification& notification);
    void OnPopupClosed();
    void OnPurchaseAttemptResult(bool success);

    static void ResetStatics() { CanShowPiggyBankButton = true; }
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetPercentText(int percent);
    void ShowWhenUnlocked();
    int resultToken_ = 0;
    int clickToken_ = 0;
    bool hideDue_ = false;
};
