/*
 * Sells increases to the club's league points multiplier for coins or gems. Start loads the price
 * scale and the increases from the economy, and BuildTemplate supplies rows whose texts, costs and
 * buttons share one index. A click goes through OptionClicked to ContributeMultiplier, which
 * either sends the purchase to the data controller or opens the store when the balance is too low.
 * The controller's answer refreshes prices and buttons at once and the large multiplier text after
 * a short delay. currentMultiplier is a cached copy of the club's value that both prices and
 * limits depend on.
 */
#include "social/leagues/KVClubMultiplierPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdEntryTag.h"
#include "services/AdsUIController.h"
#include "services/KVFreeHintPopup.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "store/screens/GameStoreManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace MXR::Social::Leagues {

namespace {

// Null without a leagues manager; the popup then keeps its cached multiplier and sends no
// purchase.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// The one switch for the currency. The balance, the store section, the offer after the store and
// the template's icons and captions all follow it, so they stay consistent as long as each asks
// here.
bool PaysCoins() { return MetaGameBehavior::Current().leaguesMultiplierCostCoins(); }

// Indexed by option number less one, so the order must match the rows: option 1 reads entry 0.
constexpr TrackerPurchasePoints kOptionPoints[] = {
    TrackerPurchasePoints::Leagues_Multiplier_Option_1_OOC, TrackerPurchasePoints::Leagues_Multiplier_Option_2_OOC,
    TrackerPurchasePoints::Leagues_Multiplier_Option_3_OOC, TrackerPurchasePoints::Leagues_Multiplier_Option_4_OOC};

}  // namespace

// The highest multiplier a purchase may reach, inclusive; ToggleButtonsInteractable applies it.
const engine::Decimal KVClubMultiplierPopup::maxMultiplier = engine::Decimal(999);

std::string KVClubMultiplierPopup::FormatMultiplierString(const engine::Decimal& m) { return "x" + m.ToString(); }

// The price grows with the square of the current multiplier and is rounded up to a whole amount.
// With a costScale of 10, an increase of 2 costs 2 * 3 * 3 * 10 = 180 at x3, and 320 at x4.
// costScale and currentMultiplier must be loaded first.
engine::Decimal KVClubMultiplierPopup::CalculateMultiplierCost(const engine::Decimal& increase) const {
    return engine::Decimal::Ceiling(increase * currentMultiplier * currentMultiplier * costScale);
}

// Zero without a player, so any price above zero then leads to the store.
engine::Decimal KVClubMultiplierPopup::Balance() const {
    ::Player* player = App::Player();
    if (!player) return engine::Decimal();
    return PaysCoins() ? player->credits : engine::Decimal(player->gems);
}

// The order matters: scale and increases are loaded before any text is made from them, and
// UpdateCurrentMultiplier fetches the club's multiplier before the prices and the button limits
// are worked out.
void KVClubMultiplierPopup::Start() {
    costScale = LeaguesEconomy::MultiplierCostScale;
    multiplierValues = LeaguesEconomy::MultiplierOptions;
    engine::Ref<KVClubMultiplierPopup> self(this);
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->OnCloseClicked();
        });
    if (storeButton)
        storeButton->onClick().AddListener([self] {
            if (self) self->OnStoreButtonClicked();
        });
    using Handler = void (KVClubMultiplierPopup::*)(bool);
    // One handler per row, in row order. The bound of 4 in the loop below is this array's length,
    // so both must change together.
    constexpr Handler kHandlers[] = {&KVClubMultiplierPopup::OnMultiplierButton1Clicked,
                                     &KVClubMultiplierPopup::OnMultiplierButton2Clicked,
                                     &KVClubMultiplierPopup::OnMultiplierButton3Clicked,
                                     &KVClubMultiplierPopup::OnMultiplierButton4Clicked};
    for (size_t i = 0; i < multiplierButtons.size() && i < 4; ++i)
        if (multiplierButtons[i]) {
            const Handler handler = kHandlers[i];
            // The callback brings the connection state along, and ContributeMultiplier decides
            // what to do without one. The Ref is tested because the popup may be gone by then.
            multiplierButtons[i]->OnConnectionClick = [self, handler](bool connection) {
                if (self) (self.get()->*handler)(connection);
            };
        }
    for (size_t i = 0; i < multiplierTexts.size(); ++i) {
        // Texts, buttons and increases are matched by index. With three increases and four rows,
        // index 3 has no value and its button is hidden.
        const bool offered = i < multiplierValues.size();
        if (multiplierTexts[i] && offered) multiplierTexts[i]->SetText(FormatMultiplierString(multiplierValues[i]));
        // Fewer increases than buttons: the rest are not offered.
        if (!offered && i < multiplierButtons.size() && multiplierButtons[i])
            multiplierButtons[i]->gameObject().SetActive(false);
    }
    if (statviewText) statviewText->Set(Balance());
    UpdateCurrentMultiplier(false);
    UpdateMultiplierCosts();
    ToggleButtonsInteractable(true);
}

void KVClubMultiplierPopup::OnDestroy() {
    // Cancels the delayed display that OnAddMultiplierSuccess may have left waiting.
    showLater_.Kill();
}

// Refreshes the cache and the large text. Without a club the last known multiplier stays. With
// animate set, the text also punches in scale and the overlay flashes.
void KVClubMultiplierPopup::UpdateCurrentMultiplier(bool animate) {
    LeaguesDataController* data = Data();
    if (Guild* club = data ? data->MyGuild() : nullptr) currentMultiplier = club->LeaguePointsMultiplier;
    if (currentMultiplierText) currentMultiplierText->SetText(FormatMultiplierString(currentMultiplier));
    if (!animate) return;
    if (currentMultiplierText)
        engine::tween::PunchScale(currentMultiplierText->transform(), {0.3f, 0.3f, 0.3f}, 0.45f, 0, 0.5f);
    if (currentMultiplierOverlay) {
        // The second fade starts after the first has ended, so the overlay is held by a Ref and
        // tested again in case it was destroyed meanwhile.
        engine::Ref<engine::Image> overlay(currentMultiplierOverlay.get());
        engine::tween::Fade(*overlay, 0.15f, 0.15f).OnComplete([overlay] {
            if (overlay) engine::tween::Fade(*overlay, 0, 0.3f);
        });
    }
}

// Also refreshes currentMultiplier, because each price depends on it, but leaves the large
// multiplier text alone. After a purchase the prices therefore change first and the large text
// only in the delayed UpdateCurrentMultiplier.
void KVClubMultiplierPopup::UpdateMultiplierCosts() {
    LeaguesDataController* data = Data();
    if (Guild* club = data ? data->MyGuild() : nullptr) currentMultiplier = club->LeaguePointsMultiplier;
    for (size_t i = 0; i < costTexts.size() && i < multiplierValues.size(); ++i)
        if (costTexts[i]) costTexts[i]->SetText(CalculateMultiplierCost(multiplierValues[i]).ToString());
}

void KVClubMultiplierPopup::ToggleButtonsInteractable(bool interactable) {
    for (size_t i = 0; i < multiplierButtons.size(); ++i) {
        if (!multiplierButtons[i]) continue;
        // An option is usable only if the result stays within the limit. At x997 an increase of 2
        // gives 999 and is allowed, while 3 gives 1000 and stays disabled even when interactable
        // is true. Buttons without an increase never become usable.
        const bool fits = i < multiplierValues.size() && currentMultiplier + multiplierValues[i] <= maxMultiplier;
        multiplierButtons[i]->SetInteractable(interactable && fits);
    }
    if (closeButton) closeButton->SetInteractable(interactable);
    if (storeButton) storeButton->SetInteractable(interactable);
}

// Takes the 1-based option number, which must be 1 to 4 because it indexes kOptionPoints
// unchecked. The purchase point is set first, since ContributeMultiplier may go straight to the
// store, which passes it on.
void KVClubMultiplierPopup::OptionClicked(int number, bool connection) {
    purchasePoint = kOptionPoints[number - 1];
    ContributeMultiplier(number - 1, connection);
}

void KVClubMultiplierPopup::OnMultiplierButton1Clicked(bool connection) { OptionClicked(1, connection); }
void KVClubMultiplierPopup::OnMultiplierButton2Clicked(bool connection) { OptionClicked(2, connection); }
void KVClubMultiplierPopup::OnMultiplierButton3Clicked(bool connection) { OptionClicked(3, connection); }
void KVClubMultiplierPopup::OnMultiplierButton4Clicked(bool connection) { OptionClicked(4, connection); }

// Takes a 0-based index. There are four ways out: no connection, an index without an increase, too
// small a balance, and a request sent. Only the last one disables the buttons.
void KVClubMultiplierPopup::ContributeMultiplier(int index, bool connection) {
    if (!connection) {
        // The message's button opens this popup again, which is why the current one can close
        // below. That callback captures nothing, so it does not depend on this instance.
        if (auto* popup = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(false))
            popup->SetupMessage(
                Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                Localization::Localize("connection_required_explanation",
                                       "Sorry, internet connection required.\n\nPlease make sure you are connected "
                                       "to the internet and try again!"),
                {true, false}, {Localization::Localize("ok_upper", "OK"), "NULL"}, false,
                {[] { return MetaGameBehavior::Current().ShowUGUIMonolith<KVClubMultiplierPopup>(false) != nullptr; }},
                engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
        CloseWindow();
        return;
    }
    if (index < 0 || index >= static_cast<int>(multiplierValues.size())) return;
    // Remembered for OnAddMultiplierSuccess, which looks up the increase and the row for the
    // particles from it.
    currentIndex = index;
    const engine::Decimal increase = multiplierValues[static_cast<size_t>(index)];
    const engine::Decimal cost = CalculateMultiplierCost(increase);
    // A balance exactly equal to the price is enough. The price is computed here from the cached
    // multiplier, the same way as the text on the button.
    if (cost > Balance()) {
        RedirectToStore();
        return;
    }
    LeaguesDataController* data = Data();
    if (!data) return;
    // Disabled until the answer comes, so a second tap cannot send another request meanwhile. This
    // comes after the test for data, as an early return past this point would leave the popup
    // without working buttons, the close button included.
    ToggleButtonsInteractable(false);
    engine::Ref<KVClubMultiplierPopup> self(this);
    // The controller takes the 1-based option number, hence index + 1, along with the increase and
    // the price already worked out.
    data->ContributeMultiplier(index + 1, increase, cost, [self](bool success) {
        if (self) self->OnAddMultiplierSuccess(success);
    });
}

void KVClubMultiplierPopup::OnAddMultiplierSuccess(bool) {
    // The costs go first because that call fetches the club's current multiplier, which the limits
    // in ToggleButtonsInteractable then use.
    UpdateMultiplierCosts();
    ToggleButtonsInteractable(true);
    if (statviewText) statviewText->Set(Balance());
    // Falls back to zero if the remembered index has no increase, and then no trail stars are
    // asked for.
    const engine::Decimal increase =
        currentIndex < static_cast<int>(multiplierValues.size()) ? multiplierValues[static_cast<size_t>(currentIndex)]
                                                                 : engine::Decimal();
    if (trailParticles) {
        // Moves the emitter to the pressed button before emitting, so the stars start from that
        // row.
        if (currentIndex < static_cast<int>(multiplierButtons.size()) && multiplierButtons[currentIndex])
            trailParticles->transform().SetPosition(multiplierButtons[currentIndex]->transform().position());
        // Ten stars per whole unit of increase, with the fraction cut off: 0.5 gives 5 and 1.25
        // gives 12.
        trailParticles->Emit(engine::Decimal::Truncate(increase * engine::Decimal(10)).ToInt());
    }
    if (burstParticles) burstParticles->Play();
    // Drops a display still waiting from an earlier purchase, so only the latest one runs.
    showLater_.Kill();
    engine::Ref<KVClubMultiplierPopup> self(this);
    showLater_ = engine::Tweens::DelayedCall(
        kShowDelay,
        [self] {
            if (self) self->UpdateCurrentMultiplier(true);
        },
        true);
}

void KVClubMultiplierPopup::OnStoreButtonClicked() {
    // Replaces any point left by an earlier option click, so this visit to the store is recorded
    // as coming from the store button.
    purchasePoint = TrackerPurchasePoints::Leagues_Multiplier_Store_Button;
    RedirectToStore();
}

// Shared by the store button and a purchase the balance cannot cover. The caller must have set
// purchasePoint, because it is copied to the static field in PurchaseProxy before the store opens
// and is read again from there in OnCloseCallback.
void KVClubMultiplierPopup::RedirectToStore() {
    PurchaseProxy::currentPurchasePoint = purchasePoint;
    engine::Ref<KVClubMultiplierPopup> self(this);
    GameStoreManager::Instance()->ShowStore(PaysCoins() ? std::string() : std::string("GEMS"),
                                            [self](bool purchased, bool forcedClose) {
                                                if (self) self->OnCloseCallback(purchased, forcedClose);
                                            });
}

// Runs when the store closes. The popup closes and the notification is posted in every case; an
// offer follows only if the player bought nothing and the store was not forced shut.
void KVClubMultiplierPopup::OnCloseCallback(bool purchased, bool forcedClose) {
    CloseWindow();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, "OnKVStoreClosed");
    if (purchased || forcedClose) return;
    // Paying in gems leads to the free hint popup with a gems reward; paying in coins leads to a
    // prompt video, if the ads controller exists.
    if (!PaysCoins()) {
        if (auto* offer = MetaGameBehavior::Current().ShowUGUIFlyOut<KVFreeHintPopup>(false))
            offer->InitWithTag(AdEntryTag::rewarded_ads_club_contribute_oog, "OOG", CurrencyRewardType::Gems);
    } else if (AdsUIController* ads = AdsUIController::Instance()) {
        ads->TryShowPromptVideo(PurchaseProxy::currentPurchasePoint, false);
    }
}

void KVClubMultiplierPopup::OnCloseClicked() { CloseWindow(); }

// Builds the popup and fills the fields that Start and the updates read. The multiplier, price and
// increase texts are left blank here because Start writes them.
void KVClubMultiplierPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    using engine::GameObject;
    // Read once for the whole build, so the balance view, the icons and the store caption all show
    // the same currency.
    const bool coins = PaysCoins();
    auto& popup = root.AddComponent<KVClubMultiplierPopup>();
    GameObject& panel = PopupCard(root, {960, 1380}, {0, 0}, "POINTS MULTIPLIER", Hex(0x6C5CE7), 640, 54);
    popup.closeButton = &PopupCloseButton(panel);
    popup.closeButton->gameObject().SetName("MultiplierClose");

    // The balance, in the title's currency, beside the store button.
    if (GameObject* view = engine::Templates::Instantiate(
            CurrencyTemplates::PathFor("", coins ? "StatView_Coins" : "StatView_Gems"), &panel.transform())) {
        view->SetName("Balance");
        auto* rect = view->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition({190, 100});
        if (auto* stat = view->GetComponent<CurrencyStatView>()) popup.statviewText = stat->getText();
    }

    GameObject& caption = At(panel, "Caption", {0.5f, 1}, {0, -240}, {860, 60});
    Label(caption, "Text", "YOUR CLUB'S MULTIPLIER", 38, Hex(0x1B1440));
    GameObject& current = At(panel, "Current", {0.5f, 1}, {0, -360}, {420, 170});
    // Starts fully transparent and only shows during the flash in UpdateCurrentMultiplier. At 420
    // by 170 it reaches 10 units past the 400 by 150 back on each side.
    popup.currentMultiplierOverlay = &ShapeImage(current, "shape/rounded_panel/24", Hex(0xFFFFFF, 0));
    // Decorative images do not take raycasts, so they cannot catch touches meant for the buttons.
    popup.currentMultiplierOverlay->SetRaycastTarget(false);
    GameObject& currentBack = At(current, "Back", {0.5f, 0.5f}, {0, 0}, {400, 150});
    ShapeImage(currentBack, "shape/rounded_panel/24", Hex(0x342A7A)).SetRaycastTarget(false);
    popup.currentMultiplierText = &Label(currentBack, "Text", "", 90, Hex(0xFFDA58));

    // Four increases with their prices.
    for (int i = 0; i < 4; ++i) {
        // Rows are 165 apart and 150 high, leaving gaps of 15: the first is at -560 and the fourth
        // at -1055.
        const float y = -560.0f - 165 * i;
        GameObject& row = At(panel, "Option" + std::to_string(i + 1), {0.5f, 1}, {0, y}, {820, 150});
        ShapeImage(row, "shape/rounded_panel/24", Hex(0x342A7A)).SetRaycastTarget(false);
        GameObject& increase = At(row, "Increase", {0, 0.5f}, {150, 0}, {240, 100});
        popup.multiplierTexts.emplace_back(&Label(increase, "Text", "", 64, Hex(0xFFDA58)));
        GameObject& buy = At(row, "Buy" + std::to_string(i + 1), {1, 0.5f}, {-200, 0}, {340, 116});
        engine::Image& face = PillImage(buy, Hex(0x3FB56B), 116);
        auto& button = buy.AddComponent<UGUINetworkedButtonMultiGraphic>();
        button.SetTargetGraphic(&face);
        GameObject& icon = At(buy, "Icon", {0, 0.5f}, {60, 0}, {60, 60});
        ShapeImage(icon, coins ? "shape/coin" : "shape/gem", coins ? engine::Color::white() : Hex(0xB46BFF))
            .SetRaycastTarget(false);
        GameObject& cost = At(buy, "Cost", {0.5f, 0.5f}, {30, 0}, {240, 80});
        popup.costTexts.emplace_back(&Label(cost, "Text", "", 48));
        popup.multiplierButtons.emplace_back(&button);
    }

    GameObject& store = At(panel, "StoreButton", {0.5f, 0}, {170, 100}, {440, 110});
    popup.storeButton = &TintButton(store, PillImage(store, Hex(0xE1A325), 110));
    Label(store, "Label", coins ? "GET COINS" : "GET GEMS", 46);

    // The particles fly from the bought row; the burst lights the multiplier.
    GameObject& trail = Child(panel, "TrailParticles");
    auto& trailSystem = trail.AddComponent<engine::ParticleSystem>();
    trailSystem.SetSpriteName("shape/star");
    trailSystem.main.loop = false;
    trailSystem.main.playOnAwake = false;
    trailSystem.main.startLifetime = engine::MinMax(0.5f, 0.8f);
    trailSystem.main.startSpeed = engine::MinMax(200, 400);
    trailSystem.main.startSize = engine::MinMax(30, 44);
    trailSystem.main.startColor = engine::MinMaxColor(Hex(0xFFDA58));
    // Room for the stars of an increase of 4, at ten per unit.
    trailSystem.main.maxParticles = 40;
    // With no steady rate and no play on awake, stars appear only through the Emit call in
    // OnAddMultiplierSuccess.
    trailSystem.emission.rateOverTime = 0;
    trailSystem.SetRaycastTarget(false);
    popup.trailParticles = &trailSystem;
    // Placed at the same anchor and offset as the "Current" panel, so the burst is centred on the
    // multiplier.
    GameObject& burst = At(panel, "BurstParticles", {0.5f, 1}, {0, -360}, {10, 10});
    auto& burstSystem = burst.AddComponent<engine::ParticleSystem>();
    burstSystem.SetSpriteName("shape/star");
    burstSystem.main.loop = false;
    burstSystem.main.playOnAwake = false;
    burstSystem.main.duration = 0.4f;
    burstSystem.main.startLifetime = engine::MinMax(0.3f, 0.5f);
    burstSystem.main.startSpeed = engine::MinMax(220, 420);
    burstSystem.main.startSize = engine::MinMax(16, 28);
    burstSystem.main.startColor = engine::MinMaxColor(Hex(0xFFF3B0));
    burstSystem.main.maxParticles = 60;
    burstSystem.emission.rateOverTime = 0;
    // The rate is zero here as well, so the stars come from this burst alone when Play is called.
    burstSystem.emission.bursts = {engine::ParticleBurst{0, 24, 1, 0.01f, 1}};
    burstSystem.SetRaycastTarget(false);
    popup.burstParticles = &burstSystem;
}

// Ties the type name and kTemplatePath to this class and its builder; it has to run before the
// popup is first shown.
void KVClubMultiplierPopup::Register() {
    engine::TypeRegistry::Register<KVClubMultiplierPopup>("KVClubMultiplierPopup");
    engine::Templates::Register(kTemplatePath, &KVClubMultiplierPopup::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
