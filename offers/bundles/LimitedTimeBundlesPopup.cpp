/*
 * Runs the bundles window from its template to its closing. BuildTemplate creates the widgets in
 * code and stores them in the popup's fields; Start then runs Init, which wires the events, has
 * the item group fill the container, records the showing and sets up the header. A completed
 * purchase plays its collect animations one after another and then refreshes the items, while a
 * failed one raises a message and closes the window. Purchases marked Store_Purchase are ignored
 * in both cases.
 */
#include "offers/bundles/LimitedTimeBundlesPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/bundles/LimitedTimeBundlesHeader.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

using engine::Decimal;
using WidgetStyle::Hex;

void LimitedTimeBundlesPopup::Register() {
    engine::TypeRegistry::Register<LimitedTimeBundlesPopup>(kTypeName);
    engine::TypeRegistry::Register<LimitedTimeBundlesPackDisplayManager>("LimitedTimeBundlesPackDisplayManager");
    engine::Templates::Register(kTemplatePath, &LimitedTimeBundlesPopup::BuildTemplate);
}

// Set on each enable rather than once in Start, so a window that is switched off and on again
// claims the purchase point anew.
void LimitedTimeBundlesPopup::OnEnable() {
    MXRWindow::OnEnable();
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Limited_Time_Bundle_Interstitial_Popup);
}

void LimitedTimeBundlesPopup::Start() { Init(); }

// Can be called again without harm. The flag keeps the purchase handlers from being registered
// twice, which would start two success sequences for one purchase, and the button's listeners are
// cleared before the one handler is added.
void LimitedTimeBundlesPopup::Listen() {
    if (!listening_) {
        listeners_.Listen(this, &LimitedTimeBundlesPopup::OnPurchaseCompleted, &LimitedTimeBundlesPopup::OnPurchaseFailed);
        listening_ = true;
    }
    if (button_close) {
        // The handler holds a Ref and tests it, so a click that arrives after the window is
        // destroyed does nothing.
        engine::Ref<LimitedTimeBundlesPopup> self(this);
        button_close->onClick().RemoveAllListeners();
        button_close->onClick().AddListener([self] {
            if (self) self->OnCloseClicked();
        });
    }
}

// Without a manager there is no status to write, and the showing goes uncounted.
void LimitedTimeBundlesPopup::CountShowing() {
    LimitedTimeBundlesManager* manager = LimitedTimeBundlesManager::Instance();
    if (!manager) return;
    LimitedTimeBundlesStatus& status = manager->Status();
    status.LevelsSincePopupShown = 0;
    ++status.TimesPopupShown;
    status.SaveToJSON();
}

// Each part is optional: a template lacking the group, the container or the header skips that
// step, but the showing is still counted.
void LimitedTimeBundlesPopup::Init() {
    Listen();
    if (pack_display_manager && xfm_pack_container) pack_display_manager->CreatePackItems(*xfm_pack_container, this);
    CountShowing();
    if (bundles_header)
        bundles_header->Setup(std::to_string(LimitedTimeBundlesManager::GetHighestExtraDisplay()),
                              LimitedTimeBundlesManager::GetCurrentOfferEndTime());
}

// The listeners call member functions on this window, so they are stopped before the base class
// tears it down.
void LimitedTimeBundlesPopup::OnDestroy() {
    if (listening_) listeners_.Stop();
    listening_ = false;
    MXRWindow::OnDestroy();
}

void LimitedTimeBundlesPopup::OnCloseClicked() { CloseWindow(); }

void LimitedTimeBundlesPopup::OnPurchaseCompleted(const PurchaseModel& purchase) {
    // The store screen's own purchases are its business.
    if (purchase.ContainsInstruction(PurchaseCommands::Store_Purchase)) return;
    // An inactive window skips the whole sequence, including the item refresh at its end.
    if (!gameObject().activeInHierarchy()) return;
    // The sequence runs on for seconds after this call returns, so it gets its own shared copy
    // instead of the caller's reference.
    StartRoutine(SuccessSequence(std::make_shared<PurchaseModel>(purchase)));
}

// Coins, gems and golden currency take turns, and each is skipped when its amount is zero, its
// view is missing or there is no player. All three together wait 6 seconds; a purchase with none
// of them goes straight to the refresh.
engine::Routine LimitedTimeBundlesPopup::SuccessSequence(std::shared_ptr<PurchaseModel> purchase) {
    celebrating_ = true;
    // Granted already: each view counts from the balance before the purchase.
    Player* player = App::Player();
    const Decimal coins = purchase->Credits();
    if (coins > Decimal() && coinsAnimControl && player) {
        coinsAnimControl->gameObject().SetActive(true);
        if (coinsAnimControl->StatView) coinsAnimControl->StatView->SetAutoUpdate(false);
        // With 500 coins after a purchase of 120, the view counts from 380 to 500.
        coinsAnimControl->Play(player->credits - coins, player->credits, -1, -1, true);
        co_await engine::Seconds{kAnimationGap};
    }
    const Decimal gems = purchase->Gems();
    // The player is fetched again because the routine may have been suspended since the last look,
    // and the balance is read at this moment.
    if (gems > Decimal() && gemCurrencyAnimControl && (player = App::Player())) {
        gemCurrencyAnimControl->gameObject().SetActive(true);
        gemCurrencyAnimControl->Play((Decimal(player->gems) - gems).ToInt(), Decimal(player->gems));
        co_await engine::Seconds{kAnimationGap};
    }
    const Decimal golden = purchase->GoldenCurrency();
    // The golden currency's balance is the player's stars().
    if (golden > Decimal() && goldenCurrencyAnimControl && (player = App::Player())) {
        goldenCurrencyAnimControl->gameObject().SetActive(true);
        goldenCurrencyAnimControl->Play((Decimal(player->stars()) - golden).ToInt(), Decimal(player->stars()));
        co_await engine::Seconds{kAnimationGap};
    }
    // Cleared before the hook, so an override of OnAnimFinished already sees Celebrating() as
    // false.
    celebrating_ = false;
    OnAnimFinished();
    // The limit line shows the purchase, and a bundle bought up to its cap goes at once.
    if (pack_display_manager) pack_display_manager->RefreshPackItems();
}

void LimitedTimeBundlesPopup::OnPurchaseFailed(const PurchaseModel& purchase) {
    if (purchase.ContainsInstruction(PurchaseCommands::Store_Purchase)) return;
    OfferMessages::Options options;
    options.window = OfferMessages::Window::Main;
    options.showNext = true;
    options.hiddenText = "NO";
    // Captures nothing from this window, which is closed just below, and reopens the popup by its
    // type name. A window started anew this way runs Init and counts as another showing.
    options.onOk = [] { MetaGameBehavior::Current().ShowUGUIMonolith(kTypeName, true); };
    OfferMessages::PurchaseFailed(options);
    CloseWindow();
}

// ---- the template ----

engine::GameObject& LimitedTimeBundlesPopup::BuildFrame(engine::GameObject& root, LimitedTimeBundlesPopup& popup,
                                                        float height) {
    engine::GameObject& card =
        WidgetStyle::PopupCard(root, {980, height}, {0, 40},
                               Localization::Localize("limited_time_offer_upper", "LIMITED TIME OFFER"),
                               Hex(0xE8443A), 700);
    popup.button_close = &WidgetStyle::PopupCloseButton(card);

    // The balances the bought currencies count into, above the card; shown while they play.
    auto centred = [](StatViewInstantiatior& view) {
        // The stat view is made later than this set-up, so the centring waits in onCreated, and
        // the Ref guards against the instantiator being gone by then. The view's own anchoring is
        // turned off so that the slot's centre decides the place.
        engine::Ref<StatViewInstantiatior> ref(&view);
        view.anchorOverride = Anchor::none;
        view.useNewAnchorsAndStatViews = true;
        view.onCreated = [ref] {
            if (!ref || !ref->statViewObject) return;
            if (auto* rect = ref->statViewObject->GetComponent<engine::RectTransform>()) {
                rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetAnchoredPosition({0, 0});
            }
        };
    };
    // Slots are 300 wide and 330 apart, which leaves 30 between neighbours. They start inactive,
    // and SuccessSequence activates the one it is about to play.
    auto slot = [&](const char* name, float x) -> engine::GameObject& {
        engine::GameObject& go = WidgetStyle::At(root, name, {0.5f, 1}, {x, -120}, {300, 100});
        go.SetActive(false);
        return go;
    };
    engine::GameObject& coins = slot("CoinsAnim", -330);
    auto& coinView = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    centred(coinView);
    popup.coinsAnimControl = &coinView;
    engine::GameObject& gems = slot("GemsAnim", 0);
    auto& gemView = gems.AddComponent<GemsCollectAnimationInstantiator>();
    centred(gemView);
    popup.gemCurrencyAnimControl = &gemView;
    engine::GameObject& golden = slot("GoldenCurrencyAnim", 330);
    auto& goldenView = golden.AddComponent<GoldenCurrencyCollectAnimationInstantiator>();
    centred(goldenView);
    popup.goldenCurrencyAnimControl = &goldenView;
    return card;
}

void LimitedTimeBundlesPopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<LimitedTimeBundlesPopup>();
    constexpr float kHeight = 1060;
    engine::GameObject& card = BuildFrame(root, popup, kHeight);

    // Below the card's banner.
    constexpr float kHeaderTop = 175;
    // Offsets run downwards from the card's top edge to the widget's centre, hence the added half
    // height.
    engine::GameObject& headerGo = WidgetStyle::At(card, "LimitedTimeBundlesHeader", {0.5f, 1},
                                                   {0, -kHeaderTop - LimitedTimeBundlesHeader::kHeight / 2},
                                                   {920, LimitedTimeBundlesHeader::kHeight});
    popup.bundles_header = &LimitedTimeBundlesHeader::BuildLayout(headerGo, 920);

    // The items' holder and, around it, the part the group hides while it
    // settles. Under the items, the note a sold-out offer leaves.
    constexpr float kBodyTop = kHeaderTop + LimitedTimeBundlesHeader::kHeight + 20;
    // The 620 is the body's height and the 310 its half, so they change together. Header top, gap
    // and body take 175 + 20 + 620 = 815 of the card's 1060, which leaves 245 for the header's
    // height.
    engine::GameObject& body = WidgetStyle::At(card, "Body", {0.5f, 1}, {0, -kBodyTop - 310}, {940, 620});
    OfferCard::Caption(body, "SoldOut",
                       Localization::Localize("ltb_sold_out", "You got every bundle!\nLook out for the next offer."),
                       44, OfferCard::kInk, {0, -310}, {860, 160});
    // A sibling of the sold-out note, not its parent: when the refresh deactivates this container,
    // the note stays visible. It is added after the note and so is drawn over it.
    engine::GameObject& container = WidgetStyle::Child(body, "Items");
    WidgetStyle::Stretch(container);
    // Has to sit on the container itself, where CreatePackItems looks it up to set the spacing.
    // With control and expansion off, the items keep the sizes they bring.
    auto& layout = container.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetPadding({0, 0, 20, 0});
    // The refresh hides this container's parent, so it has to stay a direct child of Body; placed
    // directly under the card, it would make the whole card vanish for a moment.
    popup.xfm_pack_container = &container.transform();
    // Placed on the root, outside Body, so hiding Body does not deactivate the component that runs
    // the routine showing it again.
    popup.pack_display_manager = &root.AddComponent<LimitedTimeBundlesPackDisplayManager>();
}
