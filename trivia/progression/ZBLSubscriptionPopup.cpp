/*
 * Init chooses between three forms by asking SubscriptionHandler: collect when an active ticket
 * has a reward waiting, status when a ticket is active without one, and promo otherwise. Status
 * runs through InitPromoPopup too, which repeats the active check to pick its texts. A collect
 * attempt ends in CollectAttemptResult, which plays the gem payout, shows the connection notice or
 * closes the window. BuildTemplate extends the base layout with the widgets these methods fill,
 * and the small helpers skip widgets that are not set.
 */
#include "trivia/progression/ZBLSubscriptionPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

using engine::GameObject;
using WidgetStyle::Hex;
using Type = ZBLSubscriptionPopup::SubScriptionType;
using Status = ZBLSubscriptionPopup::collectResultStatus;

namespace {

std::string L(const std::string& key, const std::string& fallback) { return Localization::Localize(key, fallback); }

// Without an economy the fallback pattern still groups thousands, so 1500 reads "1,500".
std::string IntText(int value) {
    GameEcon* econ = App::getGameEcon();
    return engine::ToString(value, econ ? econ->numberFormatInt : std::string("#,##0"));
}

void Show(const engine::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void ShowText(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// A null handler counts as no active ticket. Init relies on this: it uses the handler without a
// null check of its own once this has returned true.
bool AnyActive(const SubscriptionHandler* handler) {
    return handler && (handler->IsActive(Type::GOLDEN_TICKET) || handler->IsActive(Type::SILVER_TICKET));
}

}  // namespace

std::string ZBLSubscriptionPopup::TemplatePath() {
    return std::string(ZBLLobby::kTitleFolder) + KVSubscriptionPopup::kTemplatePath;
}

// ---- choosing the form ----

void ZBLSubscriptionPopup::Init() {
    // In these two games the package is set to golden before the promo object is chosen, so a
    // silver package set earlier has no effect here.
    const Kavelin::GameNames game = App::Game();
    if (game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark) subPackage = Type::GOLDEN_TICKET;
    promoObject = subPackage == Type::SILVER_TICKET ? silverTicketPromoObject : goldenTicketPromoObject;
    if (localMessagePopup) localMessagePopup->gameObject().SetActive(false);
    // Hiding all three forms first keeps one left over from an earlier Init from staying visible
    // with the new one.
    Show(promoObject, false);
    Show(collectObject, false);
    Show(statusObject, false);

    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    if (AnyActive(handler)) {
        Show(promoObject, false);
        // Golden is asked first, so it wins when both rewards are waiting. The package has to be
        // set before the collect form starts, because CollectAttemptResult later uses it to look
        // up the gem amount.
        const bool golden = handler->CanCollect(Type::GOLDEN_TICKET);
        if (golden || handler->CanCollect(Type::SILVER_TICKET)) {
            subPackage = golden ? Type::GOLDEN_TICKET : Type::SILVER_TICKET;
            InitCollectPopup();
            return;
        }
        subPackage = KVSubscriptionManager::HasSubscribedGoldenTicket() ? Type::GOLDEN_TICKET : Type::SILVER_TICKET;
        InitStatusPopup();
        return;
    }
    InitPromoPopup();
}

// ---- the promo ----

void ZBLSubscriptionPopup::InitPromoPopup() {
    // The base goes first so that the texts and visibility set below are the ones that remain.
    KVSubscriptionPopup::InitPromoPopup();
    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    // Without a manager the price is empty, the star bonus reads "0" and the gem count is 0, so
    // the page still fills in.
    const std::string price = manager ? manager->GetPromoCostForPackage(subPackage) : std::string();

    SetText(goldenTicketPromoAppleMulti, engine::Format(L("x_percent_more_golden_apples", "{0}% More Stars"),
                                                        manager ? manager->pointXMoreMultiplier() : std::string("0")));
    SetText(goldenTicketPromoDailyCoins, engine::Format(L("zbl_vip_gems_every_day", "{0} Gems Every Day"),
                                                        IntText(manager ? manager->promoDailyCoinsAmount(subPackage) : 0)));
    // Both trial descriptions start hidden and only the branch without an active ticket can show
    // them again, so a subscriber never sees trial terms.
    Show(goldenTicketTrialDescsObject, false);
    Show(silverTicketTrialDescsObject, false);

    // The flag is used up here, so a second pass through the promo does not count the same
    // advertisement twice.
    if (showingAdvertisement) {
        PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::GT_Promo_popup_Interval_Lvl);
        KVSubscriptionManager::HandleAdvertised();
        showingAdvertisement = false;
    }

    // With a ticket active, the golden button stays in view but cannot be pressed, and its cost
    // line carries the "Active" label.
    if (AnyActive(SubscriptionHandler::Instance())) {
        ShowText(silverTicketPromoTrialText1, false);
        ShowText(silverTicketPromoTrialText2, false);
        ShowText(goldenTicketButtonHeader, false);
        ShowText(silverTicketPromoPurchaseCostText, false);
        if (goldenTicketPromoPurchaseButton) goldenTicketPromoPurchaseButton->SetInteractable(false);
        ShowText(goldenTicketCostText, true);
        SetText(goldenTicketCostText, L("zbl_vip_active", "Active"));
    } else {
        // Two separate answers are used: this one decides the description blocks, while
        // WillGetFreeTrial_Golden below decides which price lines appear.
        const bool trial = manager && manager->WillGetFreeTrial();
        Show(goldenTicketTrialDescsObject, trial);
        Show(silverTicketTrialDescsObject, trial);
        if (manager && manager->WillGetFreeTrial_Golden()) {
            ShowText(silverTicketCostText, false);
            ShowText(goldenTicketButtonHeader, true);
            ShowText(goldenTicketCostText, false);
            SetText(silverTicketPromoPurchaseCostText,
                    engine::Format("First {0} days FREE, then {1} per week",
                                   manager->freeTrialDaysCount(Type::SILVER_TICKET), price));
            // Upper-casing comes after formatting, so a translated text is capitalised as well.
            // With the fallback and 3 trial days the line reads "START YOUR 3 DAY FREE TRIAL".
            SetText(goldenTicketPromoTrialText1,
                    engine::ToUpper(engine::Format(L("ticket_promo_popup1", "START YOUR {0} DAY FREE TRIAL"),
                                                   manager->freeTrialDaysCount(Type::GOLDEN_TICKET))));
            SetText(goldenTicketPromoTrialText2, engine::Format(L("ticket_promo_popup2", "Then {0} per week"), price));
            SetText(silverTicketPromoTrialText1,
                    engine::Format(L("ticket_promo_popup1", "Start your {0} day free trial"),
                                   manager->freeTrialDaysCount(Type::SILVER_TICKET)));
            SetText(silverTicketPromoTrialText2, engine::Format(L("ticket_promo_popup2", "Then {0} per week"), price));
        } else {
            // Without a golden trial the button shows its price line instead of the header. With a
            // price of "$5" the fallback gives "$5 / week".
            ShowText(goldenTicketCostText, true);
            ShowText(goldenTicketButtonHeader, false);
            ShowText(silverTicketPromoPurchaseCostText, false);
            SetText(goldenTicketCostText, engine::Format(L("zbl_vip_x_per_week", "{0} / week"), price));
        }
    }

    // The silver button is hidden whichever branch ran, so golden is the only ticket this form
    // sells.
    if (silverTicketPromoPurchaseButton) silverTicketPromoPurchaseButton->gameObject().SetActive(false);
    if (goldenTicketPromoPurchaseButton) {
        engine::Ref<ZBLSubscriptionPopup> self(this);
        // Assigning the callback replaces the previous one, so repeated passes through this method
        // do not make one tap buy twice.
        goldenTicketPromoPurchaseButton->OnConnectionClick = [self](bool connected) {
            if (self) self->tryClickPurchase(connected, Type::GOLDEN_TICKET);
        };
    }
}

// ---- the collect's answer ----

void ZBLSubscriptionPopup::CollectAttemptResult(bool result, collectResultStatus status) {
    // This comes ahead of the branches so that every outcome, early returns included, passes
    // through it.
    DetachCollectResult();
    if (result) {
        ::Player* player = App::Player();
        KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
        // With no collector or no player there is nothing to animate, so the window closes at
        // once. Otherwise closing is left to the completion callback.
        if (!collectGemCollector || !player) {
            ClosePopup();
            return;
        }
        engine::Ref<ZBLSubscriptionPopup> self(this);
        // The callback is set before Play, so even a payout that finishes immediately closes the
        // window.
        collectGemCollector->OnCompleteCallback = [self] {
            if (self) self->ClosePopup();
        };
        const int to = player->gems;
        // The balance is taken as already including the reward, so the count starts below it. With
        // 520 gems and a daily amount of 20 it runs from 500 to 520; without a manager both ends
        // are equal.
        const int from = to - (manager ? manager->promoDailyCoinsAmount(subPackage) : 0);
        collectGemCollector->SetStatViewBalanceNow(engine::Decimal(from));
        collectGemCollector->Play(from, engine::Decimal(to));
        return;
    }
    // Only a missing response keeps the window open, with the connection notice. Other failures
    // close it without a message.
    if (status == Status::no_response) {
        ShowInternetRequired(true);
        return;
    }
    ClosePopup();
}

// ---- the status and the info page ----

void ZBLSubscriptionPopup::InitStatusPopup() {
    // InitPromoPopup reads the price and gem amount for the current package, so setting it first
    // makes this form show the golden figures even after Init picked silver.
    subPackage = Type::GOLDEN_TICKET;
    InitPromoPopup();
}

void ZBLSubscriptionPopup::InitInfoPopup() {
    const bool golden = subPackage == Type::GOLDEN_TICKET;
    const std::string prefix = golden ? "golden" : "silver";
    const std::string name = golden ? "Golden" : "Silver";
    const std::string stars = MetaGameBehavior::Current().GetGoldenAppleNameForGame();
    const std::string lines[] = {
        L(prefix + "_ticket_info_1", name + " Ticket is a weekly, automatically renewing subscription"),
        engine::Format(L(prefix + "_ticket_info_2",
                         golden ? "While you have a Vavede Zarade, you earn double {0} and collect free gems every day"
                                : "While you have a Silver Ticket, you're awarded a number of free gems every day"),
                       stars),
        "If you miss a day of free gems, unfortunately they go away",
        L("golden_ticket_info_4",
          "You may cancel anytime through your cell phone account settings, and your benefits continue through the "
          "end of your subscription period"),
    };
    // Both limits matter: the template may hold fewer than four text lines, and the array has
    // exactly four entries. Surplus widgets keep their text.
    for (size_t i = 0; i < infoLines.size() && i < 4; ++i) SetText(infoLines[i], lines[i]);
    if (infoCloseButton) {
        engine::Ref<ZBLSubscriptionPopup> self(this);
        // The page can be opened repeatedly, and without clearing, each opening would add another
        // close listener to the button.
        infoCloseButton->onClick().RemoveAllListeners();
        infoCloseButton->onClick().AddListener([self] {
            if (self) self->CloseInfo();
        });
    }
    Show(infoObject, true);
    Show(statusObject, false);
}

// ---- the template ----

namespace {

// Each line made here is centred on the button with the same area, so the header and the price
// line overlap. Code that shows one of them must hide the other, as InitPromoPopup does.
engine::Text& ButtonLine(GameObject& button, const char* name, const std::string& text, int size) {
    GameObject& area = WidgetStyle::At(button, name, {0.5f, 0.5f}, {0, 0}, {600, 110});
    engine::Text& label = WidgetStyle::Label(area, "Text", text, size);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

void ZBLSubscriptionPopup::BuildTemplate(GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = root.AddComponent<ZBLSubscriptionPopup>();
    // BuildLayout fills the popup's references, so everything below that reads them has to come
    // after it.
    KVSubscriptionPopup::BuildLayout(root, popup);

    // The golden purchase button carries the trivia form's header and price
    // line in place of the shared caption.
    if (engine::Text* shared = popup.goldenTicketPromoPurchaseCostText.get()) shared->gameObject().SetActive(false);
    // The reference is dropped as well, so nothing can bring the hidden caption back through the
    // popup.
    popup.goldenTicketPromoPurchaseCostText = nullptr;
    if (UGUINetworkedButton* buy = popup.goldenTicketPromoPurchaseButton.get()) {
        popup.goldenTicketButtonHeader = &ButtonLine(buy->gameObject(), "ButtonHeader", "TRY IT FREE", 58);
        popup.goldenTicketCostText = &ButtonLine(buy->gameObject(), "CostText", "", 54);
        popup.goldenTicketCostText->gameObject().SetActive(false);
        // The waiting look stays over both lines.
        if (GameObject* waiting = buy->waitingDisplay.get()) waiting->transform().SetAsLastSibling();
    }
    if (UGUINetworkedButton* buy = popup.silverTicketPromoPurchaseButton.get()) {
        // The silver cost line is attached to the button's parent panel. InitPromoPopup always
        // deactivates the silver button, and a line placed inside it would vanish too.
        GameObject& panel = buy->transform().parent()->gameObject();
        GameObject& area = WidgetStyle::At(panel, "SilverCostText", {0.5f, 0}, {0, 320}, {840, 50});
        popup.silverTicketCostText = &WidgetStyle::Label(area, "Text", "", 32, Hex(0x5A5270));
        popup.silverTicketCostText->SetRaycastTarget(false);
    }

    // The daily reward is gems: a gem on the amount and the gem payout into
    // the gem balance, which shows at the top of the screen while it counts.
    if (GameObject* collect = popup.collectObject.get()) {
        // The icon is found by its path in the base layout. If those names change, the lookup
        // returns nothing and the base's icon stays without an error; the payout's start position
        // below depends on the same group.
        if (engine::Transform* icon = collect->transform().Find("Panel/AmountGroup/Icon"))
            if (auto* image = icon->gameObject().GetComponent<engine::Image>()) {
                image->SetSprite("shape/gem");
                image->SetColor(Hex(0xB46BFF));
            }
        GameObject& gemsGo = WidgetStyle::Child(*collect, "GemsCollectAnimationInstantiator");
        WidgetStyle::Stretch(gemsGo);
        auto& gems = gemsGo.AddComponent<GemsCollectAnimationInstantiator>();
        gems.useNewAnchorsAndStatViews = true;
        gems.anchorOverride = Anchor::topCenter;
        gems.anchorOffset = {0, -150};
        if (engine::Transform* amount = collect->transform().Find("Panel/AmountGroup")) gems.particlesStartPos = amount;
        popup.collectGemCollector = &gems;
    }
}

void ZBLSubscriptionPopup::Register() {
    engine::TypeRegistry::Register<ZBLSubscriptionPopup>("ZBLSubscriptionPopup");
    // The builder is registered under the title's own path, so a request for that path builds this
    // form.
    engine::Templates::Register(TemplatePath(), &ZBLSubscriptionPopup::BuildTemplate);
}
