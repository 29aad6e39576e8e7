/*
 * Runs the sale window from opening to closing. OnEnable fills it from the handler and wires the
 * buttons, Setup stops a running question, and the frame skipper drives the countdown, which
 * closes the window at zero. A buy click goes through the handler, whose answer leads to a
 * counting animation and Close, or to a message with the window hidden. The stopped question's
 * time passes between windows in heldQuestionTime: Hide stores it, the next Setup takes it over,
 * and Retry resumes the question if the pack is not shown again.
 */
#include "offers/fomo/KVFOMOSalePopup.h"

#include <optional>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Scheduler.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLTimerDisplay.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/GenericStringExtentions.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

namespace {

// A question the window stopped and then hid behind its message: the window
// that opens again takes it over, so the question never stays stopped.
std::optional<float> heldQuestionTime;

FOMOPackEventHandler* Handler() { return FOMOPackEventHandler::Instance(); }

ZBLGameplayUI* QuestionScreen() { return ZBLGameplayUI::_Instance.get(); }

// A question is being answered: the quiz is not over and its clock counts.
bool QuestionRunning(ZBLGameplayUI* ui) {
    // The countdown routine must be running too: a question that is already stopped does not
    // count, which lets Setup turn to the held time instead.
    return ui && ui->timer && ui->timer->playingGame() && engine::Scheduler::IsRunning(ui->timer->timeRemainingTimer) &&
           ui->currentLevelData && !ui->currentLevelData->quizCompleted;
}

void ResumeHeldQuestion() {
    if (!heldQuestionTime) return;
    const float seconds = *heldQuestionTime;
    // Emptied before the timer continues, so one held time is used once. If the question screen is
    // gone, the time is simply dropped.
    heldQuestionTime.reset();
    if (ZBLGameplayUI* ui = QuestionScreen()) ui->ContinueTimer(seconds);
}

}  // namespace

void KVFOMOSalePopup::Register() {
    // The held time is file-level and outlives any window, so registration starts it empty.
    heldQuestionTime.reset();
    engine::TypeRegistry::Register<KVFOMOSalePopup>("KVFOMOSalePopup");
    engine::Templates::Register(kTemplatePath, &KVFOMOSalePopup::BuildTemplate);
}

void KVFOMOSalePopup::Setup(bool outOfCurrency) {
    isOOC = outOfCurrency;
    ZBLGameplayUI* ui = QuestionScreen();
    // For example, a question stopped at 12.5 seconds is held at 12.5 when a failed purchase hides
    // the window. The reopened window finds no running clock, takes the 12.5 over here, and its
    // Close continues the question from there.
    if (QuestionRunning(ui)) {
        remainingTime = ui->timer->TimeRemaining();
        ui->StopTimer();
        pausedQuestion_ = true;
    } else if (heldQuestionTime) {
        remainingTime = *heldQuestionTime;
        heldQuestionTime.reset();
        pausedQuestion_ = true;
    }
}

void KVFOMOSalePopup::OnEnable() {
    MXRWindow::OnEnable();
    madePurchase = false;
    skipper_ = GetComponent<FrameSkipper>();
    // The skipper is added once and reused. It has to be enabled on each activation because the
    // countdown switches it off at zero.
    if (!skipper_) skipper_ = &gameObject().AddComponent<FrameSkipper>();
    skipper_->SetEnabled(true);
    // The callbacks hold a Ref and test it, so one that fires after the window is destroyed does
    // nothing.
    engine::Ref<KVFOMOSalePopup> self(this);
    skipper_->updateLogic = [self] {
        if (self) self->UpdateTimeRemaining();
    };
    if (button) {
        button->SetInteractable(true);
        button->OnConnectionClick = [self](bool connected) {
            if (self) self->OnPurchaseClicked(connected);
        };
    }
    FOMOPackEventHandler* h = Handler();
    // The showing is recorded before the time left is read, so the reads below see a started pack
    // timer.
    if (h) h->SetTimeShown();
    // Closing inside the activation would cut it short: the first frame does it.
    closeDue_ = !h || h->timeRemaining().TotalSeconds() <= 0;
    if (CloseBtn) {
        // OnEnable runs on each activation; without the removal, listeners would pile up and one
        // click would call Close several times.
        CloseBtn->onClick().RemoveAllListeners();
        CloseBtn->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (h && text_coins_amount) text_coins_amount->SetText(h->GetAmount());
    if (h && text_purchase_price) text_purchase_price->SetText(h->GetPrice());
    const std::string type = MetaGameBehavior::Current().FOMOCurrencyType();
    // A type other than credits or gems turns both animators off, while the icon and picture below
    // fall back to gems.
    if (coinAnimator) coinAnimator->gameObject().SetActive(type == "credits");
    if (gemAnimator) gemAnimator->gameObject().SetActive(type == "gems");
    const bool coinsPack = type == "credits";
    if (currencyIcon) currencyIcon->SetSprite(coinsPack ? "shape/coin" : "shape/gem");
    if (currencyPicture)
        currencyPicture->SetSprite(std::string(OfferCard::kArtFolder) + (coinsPack ? "coin_stack" : "gem_pile"));
    if (h) UpdateTimeRemaining();
}

void KVFOMOSalePopup::Update() {
    if (!closeDue_) return;
    // Cleared first, so one activation asks for one Close here.
    closeDue_ = false;
    Close();
}

void KVFOMOSalePopup::UpdateTimeRemaining() {
    FOMOPackEventHandler* h = Handler();
    const std::string label = Localization::Localize("limited_time_upper", "LIMITED TIME");
    // Without a handler the default span stands for no time left, so the window closes.
    const engine::TimeSpan left = h ? h->timeRemaining() : engine::TimeSpan();
    if (left.TotalSeconds() > 0) {
        if (timeRemaining)
            timeRemaining->SetText(engine::Format("{0}: {1}", label, GenericStringExtentions::ToString(left, true)));
        return;
    }
    if (timeRemaining)
        timeRemaining->SetText(
            engine::Format("{0}: {1}", label, GenericStringExtentions::ToString(engine::TimeSpan(), true)));
    // The countdown stops before the window closes. The active test spares a window that is
    // already hidden, so that Close does not resume anything behind a message.
    if (skipper_) skipper_->SetEnabled(false);
    if (gameObject().activeSelf()) Close();
}

void KVFOMOSalePopup::OnPurchaseClicked(bool connected) {
    FOMOPackEventHandler* h = Handler();
    if (!connected) {
        Hide();
        OfferMessages::Options options;
        // Copied by value because the message can outlive this window; Retry is static for the
        // same reason.
        const bool ooc = isOOC;
        options.onOk = [ooc] { KVFOMOSalePopup::Retry(ooc); };
        OfferMessages::InternetRequired(options);
        return;
    }
    // Blocks a second click while the purchase is pending. OnEnable makes the button usable again
    // when the window reopens.
    if (button) button->SetInteractable(false);
    if (!h) {
        OnPurchaseResponse(false, engine::Decimal(0));
        return;
    }
    engine::Ref<KVFOMOSalePopup> self(this);
    // Installed before the purchase starts, so an answer that comes during the call is not lost.
    h->purchaseResult = [self](bool success, engine::Decimal amount) {
        if (self) self->OnPurchaseResponse(success, amount);
    };
    h->TryMakePurchase();
}

void KVFOMOSalePopup::OnPurchaseResponse(bool success, const engine::Decimal& amount) {
    // One answer per click: the callback is dropped here, so a later answer does not reach this
    // window through it.
    if (FOMOPackEventHandler* h = Handler()) h->purchaseResult = nullptr;
    if (!success) {
        OfferMessages::Options options;
        options.showNext = true;
        const bool ooc = isOOC;
        options.onOk = [ooc] { KVFOMOSalePopup::Retry(ooc); };
        OfferMessages::PurchaseFailed(options);
        // The answer can arrive after the window was closed, when there is nothing left to hide.
        if (gameObject().activeSelf()) Hide();
        return;
    }
    madePurchase = true;
    Player* player = App::Player();
    const std::string type = MetaGameBehavior::Current().FOMOCurrencyType();
    engine::Ref<KVFOMOSalePopup> self(this);
    auto closeAfter = [self] {
        if (self) self->Close();
    };
    if (player && type == "credits" && coinAnimator) {
        coinAnimator->gameObject().SetActive(true);
        coinAnimator->OnCompleteCallback = closeAfter;
        // The balance already contains the pack, so the count starts at the balance minus the
        // amount: 1,500 credits after a 1,000 pack count from 500 to 1,500. The gem branch does
        // the same. Close waits for the animation's callback.
        coinAnimator->Play(player->credits - amount, player->credits, -1, -1, true);
        return;
    }
    if (player && type == "gems" && gemAnimator) {
        gemAnimator->gameObject().SetActive(true);
        gemAnimator->OnCompleteCallback = closeAfter;
        const engine::Decimal gems(player->gems);
        gemAnimator->Play((gems - amount).ToInt(), gems);
        return;
    }
    // With no player or no matching animator there is no callback to wait for, so the window
    // closes at once.
    Close();
}

void KVFOMOSalePopup::OnFailure() { Retry(isOOC); }

void KVFOMOSalePopup::Retry(bool ooc) {
    FOMOPackEventHandler* h = Handler();
    // The time is tested first, so an ended pack is not requested again. When the window does
    // open, its Setup takes over the held question.
    if (h && h->timeRemaining().TotalSeconds() > 0 && h->TryShowPopup(ooc)) return;
    // Not shown again: a question it stopped runs on.
    ResumeHeldQuestion();
}

// Behind a message: a stopped question is handed to the window that opens next.
void KVFOMOSalePopup::Hide() {
    // Ownership of the stopped question moves to heldQuestionTime; clearing the flag keeps a later
    // Close of this window from continuing it as well.
    if (pausedQuestion_) heldQuestionTime = remainingTime;
    pausedQuestion_ = false;
    closeWindowCalledBeforeDisable = true;
    gameObject().SetActive(false);
}

// Closes at once, without the exit transition; resumes only what Setup stopped.
void KVFOMOSalePopup::Close() {
    if (pausedQuestion_) {
        // Cleared before the timer continues, so a repeated Close does not restart the question
        // from an old time.
        pausedQuestion_ = false;
        if (ZBLGameplayUI* ui = QuestionScreen()) ui->ContinueTimer(remainingTime);
    }
    closeWindowCalledBeforeDisable = true;
    gameObject().SetActive(false);
}

// ---- the template ----

void KVFOMOSalePopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card =
        WidgetStyle::PopupCard(root, {900, 1180}, {0, -20},
                               Localization::Localize("limited_time_offer_upper", "LIMITED TIME OFFER"),
                               Hex(0xD9382E), 760);
    // The component sits on the root, so deactivating its object also hides the animation views
    // placed beside the card.
    auto& popup = root.AddComponent<KVFOMOSalePopup>();

    Caption(card, "Tagline", Localization::Localize("fomo_tagline_upper", "DON'T MISS OUT!"), 44, kRed, {0, -215},
            {700, 60});
    Picture(card, "Hourglass", "hourglass", {-190, -420}, {200, 260});
    // The gem picture is a starting value; OnEnable swaps in the coin picture for credits.
    popup.currencyPicture = &Picture(card, "Pack", "gem_pile", {130, -430}, {300, 240});

    engine::GameObject& amount = Box(card, "Amount", {0, -650}, {640, 110});
    engine::GameObject& gemIcon = WidgetStyle::At(amount, "GemIcon", {0, 0.5f}, {80, 0}, {90, 90});
    popup.currencyIcon = &WidgetStyle::ShapeImage(gemIcon, "shape/gem", engine::Color::white());
    popup.currencyIcon->SetRaycastTarget(false);
    engine::GameObject& amountText = WidgetStyle::At(amount, "Value", {0, 0.5f}, {370, 0}, {460, 110});
    popup.text_coins_amount = &WidgetStyle::Label(amountText, "Text", "0", 88, Hex(kInk));

    engine::GameObject& clock = Box(card, "Countdown", {0, -790}, {620, 84});
    WidgetStyle::PillImage(clock, Hex(kInk), 84).SetRaycastTarget(false);
    popup.timeRemaining = &WidgetStyle::Label(clock, "Time", "LIMITED TIME: 00:00", 42);

    engine::Text* price = nullptr;
    popup.button = &BuyButton(card, "BuyButton", {0, -990}, {520, 150}, price);
    popup.text_purchase_price = price;

    popup.CloseBtn = &WidgetStyle::PopupCloseButton(card);

    // The views the pack counts into, above the card; the title's FOMO
    // currency picks which one shows.
    engine::GameObject& coins = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {0, -150}, {320, 100});
    auto& coinAnim = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnim.anchorOverride = Anchor::none;
    coinAnim.animParentXfm = &card.transform();
    // Both views start hidden; OnEnable shows the one that matches the currency.
    coins.SetActive(false);
    popup.coinAnimator = &coinAnim;

    engine::GameObject& gems = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {0, -150}, {320, 100});
    auto& gemAnim = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    // The gems fly from the icon in the amount row.
    gemAnim.particlesStartPos = &gemIcon.transform();
    gems.SetActive(false);
    popup.gemAnimator = &gemAnim;
}
