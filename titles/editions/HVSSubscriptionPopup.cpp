/*
 * Runs the membership window, from choosing its page to paying out the daily reward. Init hides
 * the pages, then shows the collect page if an active ticket has a reward due and the promo page
 * otherwise; for members the promo page turns into a status page with its purchase button
 * disabled. CollectAttemptResult takes the answer to a collect attempt and plays the gem and coin
 * animations, the last of which closes the window. BuildTemplate reworks the framework's layout
 * and fills the references that the other methods write to.
 */
#include "titles/editions/HVSSubscriptionPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using WidgetStyle::Hex;
using Type = HVSSubscriptionPopup::SubScriptionType;
using Status = HVSSubscriptionPopup::collectResultStatus;

namespace {

std::string L(const std::string& key, const std::string& fallback) { return Localization::Localize(key, fallback); }

// Uses the game's number format, or groups thousands when no economy is loaded: 12500 becomes
// 12,500.
std::string Amount(int value) {
    GameEcon* econ = App::getGameEcon();
    return engine::ToString(value, econ ? econ->numberFormatInt : std::string("#,##0"));
}

// A null reference is skipped, so a template that lacks one of the pages can still be opened.
void Show(const engine::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// Languages other than es and pt get the English verse.
std::string HVSSubscriptionPopup::PromoVerse(const std::string& language) {
    if (language == "es") return "Todo lo que me des te daré el diezmo.";
    if (language == "pt") return "Tudo quanto me deres certamente te darei o dízimo.";
    return "All that thou shalt give me I will surely give the tenth unto thee.";
}

std::string HVSSubscriptionPopup::CollectVerse(const std::string& language) {
    if (language == "es") return "Un hombre fiel abundará en bendiciones.";
    if (language == "pt") return "Um homem fiel abundará em bênçãos.";
    return "A faithful man shall abound in blessings.";
}

// ---- choosing the page ----

void HVSSubscriptionPopup::Init() {
    // The edition belongs to the trivia family: its membership is the golden ticket.
    if (App::IsCurrentGameFromTriviaFamily()) subPackage = Type::GOLDEN_TICKET;
    promoObject = subPackage == Type::GOLDEN_TICKET ? goldenTicketPromoObject : silverTicketPromoObject;
    // Everything is hidden before a page is chosen, so a reopened window does not keep the page it
    // showed last time.
    if (localMessagePopup) localMessagePopup->gameObject().SetActive(false);
    Show(goldenTicketPromoObject, false);
    Show(silverTicketPromoObject, false);
    Show(collectObject, false);
    Show(statusObject, false);
    Show(infoObject, false);

    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    // Both flags are false without a handler, which is what lets the CanCollect calls below use
    // the pointer unchecked.
    const bool golden = handler && handler->IsActive(Type::GOLDEN_TICKET);
    const bool silver = handler && handler->IsActive(Type::SILVER_TICKET);
    if (!golden && !silver) {
        InitPromoPopup();
        return;
    }
    Show(promoObject, false);
    const bool goldenCollects = golden && handler->CanCollect(Type::GOLDEN_TICKET);
    const bool silverCollects = silver && handler->CanCollect(Type::SILVER_TICKET);
    // With rewards due on both tickets the golden one is collected first. subPackage must be set
    // before the collect page is filled, because the gem amount is looked up by it.
    if (goldenCollects || silverCollects) {
        subPackage = goldenCollects ? Type::GOLDEN_TICKET : Type::SILVER_TICKET;
        SetText(collectVerseTxt, CollectVerse(MetaGameBehavior::Current().GetCurrentLanguage()));
        InitCollectPopup();
        KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
        SetText(gemCollectAmountText, Amount(manager ? manager->promoDailyGemsAmount(subPackage) : 0));
        return;
    }
    subPackage = KVSubscriptionManager::HasSubscribedGoldenTicket() ? Type::GOLDEN_TICKET : Type::SILVER_TICKET;
    InitStatusPopup();
}

// Status has no page of its own here: a member with nothing to collect gets the golden promo page,
// which InitPromoPopup puts into its member state.
void HVSSubscriptionPopup::InitStatusPopup() {
    subPackage = Type::GOLDEN_TICKET;
    InitPromoPopup();
}

// Fills and shows the golden promo page for buyers and members alike. It may run again on the same
// window, so each state sets the caption, the price line's visibility and the button in full
// instead of relying on the template's defaults.
void HVSSubscriptionPopup::InitPromoPopup() {
    // The flag is dropped after the first report, so a second pass through this method does not
    // report the same showing again.
    if (showingAdvertisement) {
        KVSubscriptionManager::HandleAdvertised();
        showingAdvertisement = false;
    }
    // Replaces whatever Init picked, so the golden page is shown even if subPackage was the silver
    // ticket.
    promoObject = goldenTicketPromoObject;
    engine::Ref<HVSSubscriptionPopup> self(this);
    auto wire = [&](engine::Button* button, void (KVSubscriptionPopup::*action)()) {
        if (!button) return;
        // Old listeners go first; otherwise every further call would add one more and a click
        // would run the action several times.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([self, action] {
            // self is tested at click time, since the listener may outlive the window.
            if (self) (self.get()->*action)();
        });
    };
    wire(goldenTicketPrivacyPolicy.get(), &KVSubscriptionPopup::OpenPrivacyPolicy);
    wire(goldenTicketTermsOfUse.get(), &KVSubscriptionPopup::OpenTermsOfUse);
    wire(goldenTicketPromoCloseButton.get(), &KVSubscriptionPopup::ClosePopup);
    if (goldenTicketPromoCloseButton) goldenTicketPromoCloseButton->SetInteractable(true);
    Show(promoObject, true);

    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    // Either ticket makes the player a member, so a silver subscriber is not offered the golden
    // one here.
    const bool member =
        handler && (handler->IsActive(Type::GOLDEN_TICKET) || handler->IsActive(Type::SILVER_TICKET));
    const std::string price = manager ? manager->GetPromoCostForPackage(Type::GOLDEN_TICKET) : std::string();
    // A member sees a caption in place of the offer: the price line is hidden and the button no
    // longer reacts.
    if (member) {
        SetText(goldenTicketPromoPurchaseCostText, L("become_member_active", "You\u2019re a Member"));
        if (goldenTicketPromoBottomTxt) goldenTicketPromoBottomTxt->gameObject().SetActive(false);
        if (goldenTicketPromoPurchaseButton) goldenTicketPromoPurchaseButton->SetInteractable(false);
    } else {
        SetText(goldenTicketPromoPurchaseCostText, L("become_member_upper", "BECOME A MEMBER"));
        if (goldenTicketPromoBottomTxt) {
            goldenTicketPromoBottomTxt->gameObject().SetActive(true);
            // Once the trials are used up only the price is shown. With a price of $5 and 3 trial
            // days the fallback texts read "$5 / Week" and "3 days free then $5 per week".
            if (manager && manager->exhaustedTrials())
                goldenTicketPromoBottomTxt->SetText(engine::Format(L("membership_cost_per_week", "{0} / Week"), price));
            else
                goldenTicketPromoBottomTxt->SetText(
                    engine::Format(L("membership_info", "{0} days free then {1} per week"),
                                   manager ? manager->freeTrialDaysCount(Type::GOLDEN_TICKET) : 0, price));
        }
        if (goldenTicketPromoPurchaseButton) goldenTicketPromoPurchaseButton->SetInteractable(true);
    }
    SetText(goldenTicketPromoDailyCoins, engine::Format(L("x_daily_coins", "{0} Daily Coins"),
                                                        Amount(manager ? manager->promoDailyCoinsAmount(subPackage) : 0)));
    SetText(goldenTicketPromoDailyGems, engine::Format(L("x_daily_gems", "{0} Daily Gems"),
                                                       Amount(manager ? manager->promoDailyGemsAmount(subPackage) : 0)));
    // Assigned rather than added, so this handler replaces the one set before. The purchase is for
    // the golden ticket whatever subPackage holds.
    if (goldenTicketPromoPurchaseButton)
        goldenTicketPromoPurchaseButton->OnConnectionClick = [self](bool connected) {
            if (self) self->tryClickPurchase(connected, Type::GOLDEN_TICKET);
        };
    // The store name is localized separately and put into the {0} of the sentence, so a
    // translation has to keep that placeholder.
    SetText(goldenTicketSecondaryDescText,
            engine::Format(L("golden_ticket_subscribe_info",
                             "To cancel or manage your subscription, go to Settings and click on Manage "
                             "Subscriptions. Payments will be charged to your {0} account."),
                           L("googlePlayStore", "Google Play")));
    if (bibleVerseTxt) bibleVerseTxt->SetText(PromoVerse(MetaGameBehavior::Current().GetCurrentLanguage()));
    forcePromo = false;
}

// ---- collecting ----

void HVSSubscriptionPopup::CollectAttemptResult(bool result, collectResultStatus status) {
    // Detached before any branch, so the failure paths let go of the result callback too.
    DetachCollectResult();
    if (!result) {
        // A missing answer is treated as a connection problem and gets a message; other failures
        // just close the window.
        if (status == Status::no_response) ShowInternetRequired(false);
        else ClosePopup();
        return;
    }
    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    const int dailyGems = manager ? manager->promoDailyGemsAmount(subPackage) : 0;
    const int dailyCoins = manager ? manager->promoDailyCoinsAmount(subPackage) : 0;
    ::Player* player = App::Player();
    // The balances read here are taken to include the reward already, so the animations start
    // below them and end on them: with 120 gems and 20 a day, the count runs from 100 to 120.
    const int gems = player ? player->gems : 0;
    const engine::Decimal coins = player ? player->credits : engine::Decimal();
    engine::Ref<HVSSubscriptionPopup> self(this);
    if (collectGemCollector) {
        // Set before Play, so the callback is in place however soon the animation ends. Closing
        // hangs on it, because nothing else in this method closes the window when a gem collector
        // exists.
        collectGemCollector->OnCompleteCallback = [self] {
            if (self) self->ClosePopup();
        };
        // The template leaves this object inactive, so it has to be switched on before it can
        // play.
        collectGemCollector->gameObject().SetActive(true);
        collectGemCollector->Play(gems - dailyGems, engine::Decimal(gems));
    }
    if (collectCoinCollector) {
        // Without a gem payout the coins close the window.
        if (!collectGemCollector)
            collectCoinCollector->OnCompleteCallback = [self] {
                if (self) self->ClosePopup();
            };
        const engine::Decimal from = coins - engine::Decimal(dailyCoins);
        // Puts the counter at the balance before the reward, so it does not show the final sum
        // before the run starts.
        collectCoinCollector->Set(from);
        collectCoinCollector->Play(from, coins, -1, -1, true);
    }
    // With neither collector there is no callback to close the window, so it is closed at once.
    if (!collectGemCollector && !collectCoinCollector) ClosePopup();
}

// ---- the template ----

namespace {

// Looks up a descendant by a slash-separated path and gives null when it is missing, so the
// template code tests each part before changing it.
GameObject* Part(GameObject& root, const std::string& path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Accepts null, so the result of Part can be passed straight in. Without a size the rect keeps the
// one it has.
void Move(GameObject* go, Vector2 position, std::optional<Vector2> size = std::nullopt) {
    if (!go) return;
    auto* rect = go->GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition(position);
    if (size) rect->SetSizeDelta(*size);
}

// The text sits in a child of the named area, and the reference returned is to that text, not to
// the area. It starts empty and ignores raycasts, so it cannot take clicks meant for a button
// beneath it.
engine::Text& Line(GameObject& parent, const std::string& name, int size, Vector2 anchor, Vector2 position,
                   Vector2 box, Color colour) {
    GameObject& area = WidgetStyle::At(parent, name, anchor, position, box);
    engine::Text& label = WidgetStyle::Label(area, "Text", "", size, colour);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

void HVSSubscriptionPopup::BuildTemplate(GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = root.AddComponent<HVSSubscriptionPopup>();
    // Must come before the edits below, which look up by path the parts it creates.
    BuildLayout(root, popup);

    // The promo page: the membership's name, a verse quotation where the trial
    // lines were, daily gems in the second row and a price line under the button.
    if (GameObject* promo = Part(root, "GoldenTicketPromo/Panel")) {
        if (GameObject* title = Part(*promo, "Banner/Title"))
            if (auto* text = title->GetComponent<engine::Text>()) text->SetText("MEMBERSHIP");
        // Switched off rather than removed, so references to the tag or the trial lines stay
        // valid.
        if (GameObject* tag = Part(*promo, "ValueTag")) tag->SetActive(false);
        if (GameObject* trial = Part(*promo, "TrialDescs")) trial->SetActive(false);
        popup.bibleVerseTxt = &Line(*promo, "BibleVerse", 38, {0.5f, 1}, {0, -560}, {820, 150}, Hex(0x5A3E8C));
        popup.bibleVerseTxt->SetFontStyle(engine::FontStyle::BoldItalic);
        // This row is reused for the daily gems: it gets a gem sprite, and its text becomes the
        // one InitPromoPopup writes the gem amount to.
        if (GameObject* row = Part(*promo, "BonusGrid/AppleRow")) {
            if (GameObject* icon = Part(*row, "Icon"))
                if (auto* image = icon->GetComponent<engine::Image>()) image->SetSprite("UI/Store/gems_1");
            if (GameObject* text = Part(*row, "Text/Text")) popup.goldenTicketPromoDailyGems = text->GetComponent<engine::Text>();
        }
        if (GameObject* row = Part(*promo, "BonusGrid/DailyRow/Icon"))
            if (auto* image = row->GetComponent<engine::Image>()) image->SetSprite("UI/Store/coins_1");
        // The member state disables the button: its caption stays readable.
        if (GameObject* buy = Part(*promo, "PurchaseButton")) Move(buy, {0, 470});
        // The resize maximum is set along with the font size, so automatic fitting cannot enlarge
        // the caption past 50.
        if (popup.goldenTicketPromoPurchaseCostText) {
            popup.goldenTicketPromoPurchaseCostText->SetFontSize(50);
            popup.goldenTicketPromoPurchaseCostText->SetResizeTextMaxSize(50);
        }
        // Stays empty until InitPromoPopup writes the price or trial terms, and is hidden there
        // for members.
        popup.goldenTicketPromoBottomTxt = &Line(*promo, "PriceLine", 34, {0.5f, 0}, {0, 352}, {840, 56}, Hex(0x3A3450));
        Move(Part(*promo, "SecondaryDesc"), {0, 222}, Vector2{840, 130});
    }
    popup.goldenTicketPromoAppleMulti = nullptr;

    // The collect page: the daily gems under the daily coins and the collect verse.
    if (GameObject* collect = Part(root, "Collect/Panel")) {
        // The panel's size is set to make room for the gem pill and the verse, placed at -780 and
        // -960 below the coin amount at -620.
        if (auto* rect = collect->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({940, 1360});
        if (GameObject* title = Part(*collect, "Banner/Title"))
            if (auto* text = title->GetComponent<engine::Text>()) text->SetText("MEMBER REWARD");
        Move(Part(*collect, "AmountGroup"), {0, -620});
        GameObject& gems = WidgetStyle::At(*collect, "GemAmountGroup", {0.5f, 1}, {0, -780}, {560, 130});
        WidgetStyle::PillImage(gems, Hex(0x2B2240), 130).SetRaycastTarget(false);
        GameObject& gemIcon = WidgetStyle::At(gems, "Icon", {0, 0.5f}, {80, 0}, {92, 92});
        WidgetStyle::ShapeImage(gemIcon, "shape/gem", Hex(0x3FD0E8)).SetRaycastTarget(false);
        popup.gemCollectAmountText = &Line(gems, "Amount", 80, {0.5f, 0.5f}, {50, 0}, {380, 110}, Hex(0x9BEFFF));
        popup.collectVerseTxt = &Line(*collect, "CollectVerse", 40, {0.5f, 1}, {0, -960}, {820, 150}, Hex(0x5A3E8C));
        popup.collectVerseTxt->SetFontStyle(engine::FontStyle::BoldItalic);
        // Placed at the same anchor and offset as the gem pill, so the gem animation is centred on
        // the amount it pays out. It stays inactive until CollectAttemptResult starts it.
        GameObject& fly = WidgetStyle::Child(*collect, "GemsCollectAnimationInstantiator");
        WidgetStyle::Place(fly, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -780}, {0, 0});
        fly.SetActive(false);
        // Set only when the collect panel exists. While it is null, the coin animation takes over
        // closing the window.
        popup.collectGemCollector = &fly.AddComponent<GemsCollectAnimationInstantiator>();
    }
}

// Has to run before the window is requested by type name or template path. The builder is passed
// as a function, so registering does not build the layout.
void HVSSubscriptionPopup::Register() {
    engine::TypeRegistry::Register<HVSSubscriptionPopup>("HVSSubscriptionPopup");
    engine::Templates::Register(kTemplatePath, &HVSSubscriptionPopup::BuildTemplate);
}
