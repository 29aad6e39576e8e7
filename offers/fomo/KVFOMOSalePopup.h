#pragma once
// The FOMO pack's window: the pack amount, its price on a buy button that
// checks the connection first, and the countdown of the pack's hour. It reads
// everything from the FOMO pack handler, pauses a running question while it
// covers it, and hides behind its message after a failure, whose OK opens it
// again while time remains.
#include "engine/text/Decimal.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class CurrencyCollectAnimationInstantiator;
class FrameSkipper;
class GridCoinCollectAnimationInstantiator;
class UGUINetworkedButton;

class KVFOMOSalePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVFOMOSalePopup";

    engine::Ref<UGUINetworkedButton> button;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Text> timeRemaining;
    engine::Ref<engine::Text> text_coins_amount;
    engine::Ref<engine::Text> text_purchase_price;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnimator;
    engine::Ref<CurrencyCollectAnimationInstantiator> gemAnimator;
    // The currency's icon beside the amount and its picture: gems or coins.
    engine::Ref<engine::Image> currencyIcon;
    engine::Ref<engine::Image> currencyPicture;
    bool madePurchase = false;
    bool isOOC = false;
    // The question timer's time left while the window covers a running question.
    float remainingTime = 0;

    using MXRWindow::Setup;
    // Right after the window opens. Only a question being answered is paused.
    void Setup(bool outOfCurrency);
    void UpdateTimeRemaining();
    void OnPurchaseClicked(bool connected);
    void OnPurchaseResponse(bool success, const engine::Decimal& amount);
    // After either message: the window again while the pack has time left.
    void OnFailure();
    static void Retry(bool outOfCurrency);
    void Close();
    // Hidden behind a message; a question it stopped stays stopped for the next window.
    void Hide();

    // The question timer this window stopped, to be resumed at Close.
    bool PausedQuestion() const { return pausedQuestion_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<FrameSkipper> skipper_;
    bool closeDue_ = false;
    bool pausedQuestion_ = false;
};
