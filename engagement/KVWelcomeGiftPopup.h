#pragma once
// The welcome gift's window: a fixed line naming the gift, the amount and
// COLLECT. It has no close button: the coin flight's end closes it.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CoinCurrencyCollectAnimationInstantiator;

class KVWelcomeGiftPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVWelcomeGiftPopup";
    static constexpr const char* kCreditSource = "Welcome Gift";

    engine::Ref<engine::Text> topText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnim;
    engine::Ref<engine::GameObject> coinIcon;

    void onClick_CollectButton();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
};
