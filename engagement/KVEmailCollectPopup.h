#pragma once
// The e-mail offer: the player leaves an address for bonuses and updates and
// collects coins for it. The address goes out with the next user sync; every
// hide of the window stamps the offer as made.
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;

class KVEmailCollectPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVEmailCollectPopup";
    static constexpr const char* kCreditSource = "Email Collection";

    engine::Ref<engine::GameObject> submitGroup;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Text> rewardSubmitLabel;
    engine::Ref<engine::GameObject> collectGroup;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> rewardCollectLabel;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    std::string userEmail;

    void OnValueChanged_Input(const std::string& text);
    void OnClick_SubmitButton();
    void OnClick_CollectButton();
    void OnCoinsAnimFinished();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
