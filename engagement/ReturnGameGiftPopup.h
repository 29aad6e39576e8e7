#pragma once
// The welcome-back window: the gift of the time away and COLLECT, which pays
// it once (after its connection check) and closes.
#include <memory>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ReturnGameGiftReward;
class UGUINetworkedButtonMultiGraphic;

class ReturnGameGiftPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ReturnGameGiftPopup";
    static constexpr const char* kCreditSource = "Return Game Gift";

    engine::Ref<UGUINetworkedButtonMultiGraphic> collectButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> coinsGroup;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> spinsText;
    engine::Ref<engine::Text> messageText;

    using MXRWindow::Setup;
    // Shows the gift's coins, and its spins when above 0; none shows no amount.
    virtual void Setup(std::shared_ptr<ReturnGameGiftReward> reward);
    virtual void OnConnectionClick(bool connected);
    virtual void Close();

    const std::shared_ptr<ReturnGameGiftReward>& Reward() const { return reward_; }
    bool Collected() const { return collected_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;

private:
    std::shared_ptr<ReturnGameGiftReward> reward_;
    bool setUp_ = false;
    bool collected_ = false;
};
