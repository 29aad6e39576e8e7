/*
 * Fills, runs and closes the sale window. Each enabling runs SetupPopup, which copies gems, price
 * and value from KVWaterfallSaleManager, restarts the countdown and wires the buttons. A connected
 * buy click hands the purchase to the manager, while AnimateCoins counts bought gems in and ends
 * in Close. The countdown's end and the close button shut the window too. BuildTemplate creates
 * the widgets and fills the fields that SetupPopup works on.
 */
#include "offers/waterfall/KVWaterfallSalePopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/TimerText.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

void KVWaterfallSalePopup::Register() {
    engine::TypeRegistry::Register<KVWaterfallSalePopup>("KVWaterfallSalePopup");
    engine::Templates::Register(kTemplatePath, &KVWaterfallSalePopup::BuildTemplate);
}

void KVWaterfallSalePopup::OnEnable() {
    MXRWindow::OnEnable();
    SetupPopup();
}

// Must be repeatable, as it runs at every enabling: callbacks held in a single field are simply
// overwritten, while the close button's listener list has to be cleared first. Each widget is
// tested because its field stays empty until BuildTemplate has set it, which happens after the
// component is added.
void KVWaterfallSalePopup::SetupPopup() {
    KVWaterfallSaleManager* manager = KVWaterfallSaleManager::Instance();
    if (manager) {
        if (descriptionTxt) descriptionTxt->SetText(manager->GetGems());
        if (buyBtnTxt) buyBtnTxt->SetText(manager->GetPrice());
        if (valueTxt) valueTxt->SetText(manager->GetValue());
    }
    if (titleTxt) titleTxt->SetText(Localization::Localize("super_sale_upper", "SUPER SALE"));
    engine::Ref<KVWaterfallSalePopup> self(this);
    if (timer) {
        // Every showing counts the whole offer down again.
        timer->Stop();
        timer->countUp = false;
        timer->showHour = false;
        timer->prefixString =
            engine::Format("{0}: ", Localization::Localize("limited_time_upper", "LIMITED TIME"));
        // With the default of 10 minutes this is 10 * 60 = 600 seconds; without a manager it is 0.
        timer->SetTime(manager ? manager->GetSecondsRemainingForOffer() : 0);
        timer->onCountDownComplete = [self] {
            if (self) self->CloseWindow();
        };
        timer->Run();
    }
    if (CloseBtn) {
        // Otherwise a window enabled three times would call Close three times for one click. This
        // also drops listeners added elsewhere.
        CloseBtn->onClick().RemoveAllListeners();
        CloseBtn->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (gemAnimControl) {
        gemAnimControl->gameObject().SetActive(false);
        gemAnimControl->OnCompleteCallback = [self] {
            if (self) self->OnGemAnimFinished();
        };
    }
    if (BuyBtn) {
        // Undoes the lock that OnBuyClicked set in an earlier showing.
        BuyBtn->SetInteractable(true);
        BuyBtn->OnConnectionClick = [self](bool connected) {
            if (self) self->OnBuyClicked(connected);
        };
    }
}

void KVWaterfallSalePopup::OnBuyClicked(bool connected) {
    if (connected) {
        if (KVWaterfallSaleManager* manager = KVWaterfallSaleManager::Instance()) manager->BuyWaterfallSpecial();
        if (BuyBtn) BuyBtn->SetInteractable(false);
        return;
    }
    OfferMessages::Options options;
    // Captures nothing of this window, which closes right after the message is requested. OK opens
    // the sale again, and the manager's currentPopup is pointed at the window that call returns.
    options.onOk = [] {
        KVWaterfallSalePopup* again = MetaGameBehavior::Current().ShowUGUIMonolith<KVWaterfallSalePopup>(false);
        if (KVWaterfallSaleManager* manager = KVWaterfallSaleManager::Instance(); manager && again)
            manager->currentPopup = again;
    };
    OfferMessages::InternetRequired(options);
    Close();
}

// Expects the balance to hold the bought gems already, since the start is worked out backwards:
// with 150 gems after buying 100, the view counts from 50 to 150. Without a view or a player it
// goes straight to the end step, so the window still closes.
void KVWaterfallSalePopup::AnimateCoins(int gemsPurchased) {
    Player* player = App::Player();
    if (!gemAnimControl || !player) {
        OnGemAnimFinished();
        return;
    }
    gemAnimControl->gameObject().SetActive(true);
    const engine::Decimal gems(player->gems);
    gemAnimControl->Play(player->gems - gemsPurchased, gems);
}

void KVWaterfallSalePopup::OnGemAnimFinished() { Close(); }

void KVWaterfallSalePopup::Close() {
    if (timer) timer->Stop();
    CloseWindow();
}

// ---- the template ----

void KVWaterfallSalePopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    // The loop below finds the title by its text, so both must use the same localized string.
    // Without a match titleTxt stays empty and SetupPopup leaves the banner as built.
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1180}, {0, -20}, Localization::Localize("super_sale_upper", "SUPER SALE"), Hex(0x1E88E5), 640);
    auto& popup = root.AddComponent<KVWaterfallSalePopup>();
    // The banner's label is the window's title.
    for (engine::Text* label : card.GetComponentsInChildren<engine::Text>(true))
        if (label->text() == Localization::Localize("super_sale_upper", "SUPER SALE")) {
            popup.titleTxt = label;
            break;
        }

    Caption(card, "Tagline", Localization::Localize("waterfall_tagline_upper", "PRICES DROP, GEMS STAY!"), 40, kRed,
            {0, -215}, {760, 56});
    Picture(card, "GemPile", "gem_pile", {0, -420}, {300, 240});

    engine::GameObject& amount = Box(card, "Gems", {0, -620}, {640, 110});
    engine::GameObject& gemIcon = WidgetStyle::At(amount, "GemIcon", {0, 0.5f}, {80, 0}, {90, 90});
    WidgetStyle::ShapeImage(gemIcon, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& gemText = WidgetStyle::At(amount, "Amount", {0, 0.5f}, {370, 0}, {460, 110});
    popup.descriptionTxt = &WidgetStyle::Label(gemText, "Text", "0", 88, Hex(kInk));

    popup.valueTxt = &StruckValue(card, "Value", 54, {0, -740}, {300, 70});

    engine::GameObject& clock = Box(card, "Countdown", {0, -840}, {620, 80});
    WidgetStyle::PillImage(clock, Hex(kInk), 80).SetRaycastTarget(false);
    engine::Text& time = WidgetStyle::Label(clock, "Time", "LIMITED TIME: 10m 0s", 42);
    popup.timer = &time.gameObject().AddComponent<TimerText>();

    engine::Text* price = nullptr;
    popup.BuyBtn = &BuyButton(card, "BuyButton", {0, -1010}, {520, 150}, price);
    // BuyButton takes `price` as an output, so it can be stored only after that call.
    popup.buyBtnTxt = price;

    popup.CloseBtn = &WidgetStyle::PopupCloseButton(card);

    // The gem view the bought gems count into, above the card.
    engine::GameObject& gems = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {0, -150}, {320, 100});
    auto& animator = gems.AddComponent<GemsCollectAnimationInstantiator>();
    animator.anchorOverride = Anchor::none;
    animator.particlesStartPos = &gemIcon.transform();
    gems.SetActive(false);
    popup.gemAnimControl = &animator;
}
