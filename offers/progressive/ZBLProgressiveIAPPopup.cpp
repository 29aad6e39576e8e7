/*
 * Shows the sale's current tier with its coins, gems, price, bonus and countdown, and lets the
 * player buy it. BuildTemplate creates the widgets and stores pointers to them; on each showing
 * OnEnable has SetupUI fill them from the current handler, then connects the buttons and the
 * timer. A click goes through OnClickPurchase to the handler's TryPurchase, and the outcome
 * returns to OnPurchaseResult, which closes the window after a failure message or once the coin
 * count has run. The handler is looked up anew in each method, as it may be gone while the window
 * is open.
 */
#include "offers/progressive/ZBLProgressiveIAPPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "offers/progressive/ZBLProgressiveIAPHandler.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseModel.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/windows/JNXWindowQueueController.h"

using WidgetStyle::Hex;

namespace {

constexpr const char* kLevelCompleteWindow = "ZBLLevelComplete";
constexpr unsigned kSaleGreen = 0x23A05C;
constexpr unsigned kCoinInk = 0xB7780C;
constexpr unsigned kGemInk = 0x7B3FE4;
// Where the coin column stands beside the gems, and alone.
constexpr float kCoinBesideGems = -205;

std::string NumberText(const engine::Decimal& amount) {
    GameEcon* econ = App::getGameEcon();
    return amount.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

std::string ArtPath(const char* name) { return std::string(OfferCard::kArtFolder) + name; }

}  // namespace

void ZBLProgressiveIAPPopup::Register() {
    engine::TypeRegistry::Register<ZBLProgressiveIAPPopup>("ZBLProgressiveIAPPopup");
    engine::Templates::Register(kTemplatePath, &ZBLProgressiveIAPPopup::BuildTemplate);
}

// ---- texts ----

std::string ZBLProgressiveIAPPopup::ValueText(float bonus, float salePrice) {
    // Rounds the worth up to a whole amount and takes a cent off. A bonus of 0.3 on a price of
    // 4.99 is 6.487, which becomes 7 and then "$6.99".
    const float value = std::ceil((1.0f + bonus) * salePrice) - 0.01f;
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(value));
    return text;
}

std::string ZBLProgressiveIAPPopup::CountdownText(const engine::TimeSpan& left) {
    // The label is the last argument but comes first in the text, so 2 days, 5 hours and 7 minutes
    // read "Deal ends in 2d 5h 7m".
    return engine::Format("{3} {0:0}d {1:0}h {2:0}m", left.Days(), left.Hours(), left.Minutes(),
                          Localization::Localize("deal_ends_in", "Deal ends in"));
}

std::string ZBLProgressiveIAPPopup::NextTierText(int topBonusPercent, int remaining) {
    const std::string format =
        remaining <= 1
            ? Localization::Localize("prog_iap_popup_body_singular", "Unlock the {0}% Bonus by finishing {1} level!")
            : Localization::Localize("prog_iap_popup_body", "Unlock the {0}% Bonus by finishing {1} levels!");
    return engine::Format(format, topBonusPercent, remaining);
}

std::string ZBLProgressiveIAPPopup::MaxValueText() {
    return engine::Format("{0}\n{1}", Localization::Localize("prog_iap_popup_body_max", "Max value achieved!"),
                          Localization::Localize("progressiveiap_max_ln2", "Buy Now!"));
}

// ---- showing ----

void ZBLProgressiveIAPPopup::OnEnable() {
    MXRWindow::OnEnable();
    // The same window may be enabled again after a close, and a flag left set would make Close
    // return at once.
    closing_ = false;
    // Has to run before the buy button is set below, because it decides previewOnly and
    // currentModel.
    SetupUI();
    if (frameSkipper) {
        engine::Ref<ZBLProgressiveIAPPopup> self(this);
        // The callback holds a Ref and checks it, so a tick that comes after the window has gone
        // does nothing.
        frameSkipper->updateLogic = [self] {
            if (self) self->UpdateTimerText();
        };
    }
    // Fills in the countdown at once instead of leaving it empty until the first tick.
    UpdateTimerText();
    engine::Ref<ZBLProgressiveIAPPopup> self(this);
    if (closeButton) {
        // Listeners from an earlier showing are dropped first; otherwise each showing would add
        // another and one click would run several times.
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (purchaseButton) {
        purchaseButton->onClick().RemoveAllListeners();
        purchaseButton->onClick().AddListener([self] {
            if (self) self->OnClickPurchase();
        });
        // The button works only with a reached tier and a model to sell. In preview the first
        // tier's package is shown but cannot be bought.
        purchaseButton->SetInteractable(!previewOnly && currentModel != nullptr);
    }
}

void ZBLProgressiveIAPPopup::OnDisable() {
    if (frameSkipper) frameSkipper->updateLogic = nullptr;
    // Once the window is disabled it no longer hears of a purchase still under way. The handler
    // records that purchase all the same, since it tests the callback before calling it.
    if (ZBLProgressiveIAPHandler* handler = ZBLProgressiveIAPHandler::Instance) handler->OnPurchaseAttemptResult = nullptr;
    MXRWindow::OnDisable();
}

void ZBLProgressiveIAPPopup::SetupUI() {
    ZBLProgressiveIAPHandler* h = ZBLProgressiveIAPHandler::Instance;
    // Without a handler the widgets, previewOnly and currentModel keep what they had.
    if (!h) return;
    const int tiers = h->NumberOfTiers();
    const int tier = h->GetCurrentTier(h->playerProgress);
    // At tier 0 nothing can be bought yet, so the window previews tier 1: its pictures, amounts,
    // price and bonus.
    previewOnly = tier == 0;

    supportsGems = h->SupportsGems();
    if (gemGroup) gemGroup->SetActive(supportsGems);
    if (gemAnimation) gemAnimation->gameObject().SetActive(false);
    // Gems are optional: without them their group is hidden and the coins move from -205 to the
    // middle. The height is kept from the template.
    if (coinGroup)
        if (auto* rect = coinGroup->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({supportsGems ? kCoinBesideGems : 0.0f, rect->anchoredPosition().y});

    // The pictures know three tiers; the preview shows the first one's.
    const int shown = previewOnly ? 1 : std::min(tier, 3);
    TierPicture coin, gem;
    if (shown == 3) coin = coinMaxSprite, gem = gemMaxSprite;
    else if (shown == 2) coin = coinMedSprite, gem = gemMedSprite;
    else if (shown == 1) coin = coinLowSprite, gem = gemLowSprite;
    else engine::Log::Error("no tier pictures available?");
    if (coin && coinImage) coinImage->SetSprite(coin);
    if (gem && gemImage) gemImage->SetSprite(gem);

    const int packageTier = previewOnly ? 1 : tier;
    // Cleared first so that a missing package leaves no model from an earlier showing, which would
    // also leave the buy button active.
    currentModel.reset();
    if (previewOnly) {
        // The preview builds its own model because the handler has no package for tier 0.
        if (std::shared_ptr<engine::Json> first = h->GetCurrentJsonDictionary(1))
            currentModel = std::make_shared<PurchaseModel>(*first);
    } else if (PurchaseModel* model = h->GetCurrentPurchaseModel()) {
        // A copy, because the handler replaces its model when progress changes, while this window
        // still needs the amounts for the collect animation.
        currentModel = std::make_shared<PurchaseModel>(*model);
    }
    std::shared_ptr<engine::Json> package = h->GetCurrentJsonDictionary(packageTier);
    if (currentModel) {
        if (coinText) coinText->SetText(NumberText(currentModel->Credits()));
        if (gemText) gemText->SetText(NumberText(currentModel->Gems()));
        if (priceText) priceText->SetText(currentModel->LocalPrice());
    }
    // The raw fraction goes into the crossed-out value, while the ribbon uses BonusPercent for a
    // whole number: 0.3 shows as "30%".
    const float bonus = package ? engine::GetFloat(*package, ZBLProgressiveIAPHandler::kBonusKey, 0.0f) : 0.0f;
    if (valueText) valueText->SetText(ValueText(bonus, currentModel ? currentModel->sale_price : 0.0f));
    if (freeText) freeText->SetText(engine::Format("{0}%", h->BonusPercent(packageTier)));

    // Reaching the last tier turns on the banner and the button's shine and swaps the text that
    // urges the player on for the one that says to buy now.
    const bool top = !previewOnly && tier >= tiers;
    if (maxValueGroup) maxValueGroup->SetActive(top);
    if (purchaseButtonShine) purchaseButtonShine->SetActive(top);
    if (nextTierText) {
        nextTierText->gameObject().SetActive(true);
        if (top) {
            nextTierText->SetText(MaxValueText());
        } else {
            // Counts to the top tier rather than the next one, to match the top tier's bonus in
            // the same sentence. With levels 5, 15 and 30 and progress 12, that is 50 - 12 = 38.
            const int remaining = ZBLProgressiveIAPHandler::TotalRequiredLevels() - h->playerProgress;
            nextTierText->SetText(NextTierText(h->BonusPercent(tiers), remaining));
        }
    }
}

void ZBLProgressiveIAPPopup::UpdateTimerText() {
    ZBLProgressiveIAPHandler* h = ZBLProgressiveIAPHandler::Instance;
    // Without a handler the countdown reads zero. Reaching zero changes only the text; the window
    // stays open.
    const engine::TimeSpan left = h ? h->GetTimeLeft() : engine::TimeSpan();
    if (timeRemainingText) timeRemainingText->SetText(CountdownText(left));
}

// ---- buying ----

void ZBLProgressiveIAPPopup::OnClickPurchase() {
    ZBLProgressiveIAPHandler* h = ZBLProgressiveIAPHandler::Instance;
    if (!h || previewOnly) return;
    engine::Ref<ZBLProgressiveIAPPopup> self(this);
    // Must be set before TryPurchase, which can report a failure through it before returning.
    h->OnPurchaseAttemptResult = [self](bool purchased) {
        if (self) self->OnPurchaseResult(purchased);
    };
    // Blocks a second click while the purchase runs. It also has to come before TryPurchase, since
    // an immediate failure enables the button again and a later disabling would undo that.
    if (purchaseButton) purchaseButton->SetInteractable(false);
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    // Records where the offer was bought from, in order: the lobby, then a level-complete window
    // showing in the main queue, and otherwise the game scene. TryPurchase reads the value as it
    // starts, so it is chosen before that call.
    if (meta.getActiveSceneType() == SceneType::Lobby)
        ZBLProgressiveIAPHandler::purchasePoint = TrackerPurchasePoints::Progressive_IAP_Sale_Lobby;
    else if (queues && queues->ShowingWindowForQueue(kLevelCompleteWindow, JNXWindowQueueController::kMainQueue))
        ZBLProgressiveIAPHandler::purchasePoint = TrackerPurchasePoints::Progressive_IAP_Sale_LevelComplete;
    else
        ZBLProgressiveIAPHandler::purchasePoint = TrackerPurchasePoints::Progressive_IAP_Sale_GameScene_Event_Button;
    h->TryPurchase();
}

void ZBLProgressiveIAPPopup::OnPurchaseResult(bool purchased) {
    if (ZBLProgressiveIAPHandler* h = ZBLProgressiveIAPHandler::Instance) h->OnPurchaseAttemptResult = nullptr;
    if (!purchased) {
        OfferMessages::Options options;
        options.window = OfferMessages::Window::FlyOut;
        options.showNext = false;
        options.hiddenText = "NO";
        // A plain static function that holds no pointer to this window, so it can open the offer
        // again after Close below.
        options.onOk = &ZBLProgressiveIAPPopup::ReopenAsFlyout;
        OfferMessages::PurchaseFailed(options);
        Close();
        if (purchaseButton) purchaseButton->SetInteractable(true);
        return;
    }
    Player* player = App::Player();
    // Without the coin view there is nothing to wait for.
    if (!player || !currentModel || !coinAnimation) {
        Close();
        return;
    }
    engine::Ref<ZBLProgressiveIAPPopup> self(this);
    coinAnimation->gameObject().SetActive(true);
    // Only the coin count closes the window; the gem count has no callback. It is set before Play
    // so that the end of the count cannot be missed.
    coinAnimation->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    // Counts from the balance less the package up to the balance, so the coins must already be
    // credited. A balance of 1500 after a package of 1000 counts from 500 to 1500.
    coinAnimation->Play((player->credits - currentModel->Credits()).ToInt(), player->credits, 0, kCollectSeconds);
    if (supportsGems && gemAnimation) {
        gemAnimation->gameObject().SetActive(true);
        // The gems count the same way and for the same time as the coins.
        const engine::Decimal gems(player->gems);
        gemAnimation->Play((gems - currentModel->Gems()).ToInt(), gems, 0, kCollectSeconds);
    }
}

void ZBLProgressiveIAPPopup::Close() {
    // The close button and the end of the coin count can both arrive here. The flag is set before
    // the handler is told, so it hears of one close per showing, even if its reaction leads back
    // here.
    if (closing_) return;
    closing_ = true;
    if (ZBLProgressiveIAPHandler* h = ZBLProgressiveIAPHandler::Instance) h->OnMyEventPopupClosed();
    CloseWindow();
}

void ZBLProgressiveIAPPopup::ReopenAsFlyout() {
    MetaGameBehavior::Current().ShowUGUIFlyOut(ZBLProgressiveIAPHandler::kPopupWindow, false);
}

// ---- the template ----

void ZBLProgressiveIAPPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1460}, {0, -10}, Localization::Localize("get_more_sale_upper", "\"GET MORE\" SALE"),
        Hex(kSaleGreen), 700, 58);
    // The component sits on the root and keeps pointers into the tree built below, so the widgets
    // must live as long as the window.
    auto& popup = root.AddComponent<ZBLProgressiveIAPPopup>();
    popup.frameSkipper = &root.AddComponent<FrameSkipper>();

    auto& sprites = engine::render::SpriteCache::Default();
    // Sprites for the three tiers are fetched here once, and SetupUI then picks a pair by tier.
    popup.coinLowSprite = sprites.Get(ArtPath("progressive_coins_1"));
    popup.coinMedSprite = sprites.Get(ArtPath("progressive_coins_2"));
    popup.coinMaxSprite = sprites.Get(ArtPath("progressive_coins_3"));
    popup.gemLowSprite = sprites.Get(ArtPath("progressive_gems_1"));
    popup.gemMedSprite = sprites.Get(ArtPath("progressive_gems_2"));
    popup.gemMaxSprite = sprites.Get(ArtPath("progressive_gems_3"));

    // The bonus on its ribbon, and the top tier's banner across the card's top.
    engine::Image& ribbon = Picture(card, "FreeRibbon", "sale_ribbon", {0, -235}, {260, 84});
    // Lets the ribbon fill its 260 by 84 box whatever the picture's proportions.
    ribbon.SetPreserveAspect(false);
    popup.freeText = &WidgetStyle::Label(ribbon.gameObject(), "Text", "0%", 48);
    popup.freeText->gameObject().GetComponent<engine::RectTransform>()->SetOffsetMax({0, 12});
    Caption(card, "FreeLabel", Localization::Localize("free_upper", "FREE"), 40, kRed, {0, -308}, {400, 52});
    engine::GameObject& maxGroup = Box(card, "MaxValueGroup", {0, -370}, {560, 56});
    WidgetStyle::PillImage(maxGroup, Hex(0xF2B824), 56).SetRaycastTarget(false);
    WidgetStyle::Label(maxGroup, "Text", Localization::Localize("max_value_upper", "MAX VALUE"), 36, Hex(kInk))
        .SetRaycastTarget(false);
    // Starts hidden; SetupUI shows it at the top tier.
    maxGroup.SetActive(false);
    popup.maxValueGroup = &maxGroup;

    // The coins on the left, the gems on the right; alone, the coins move to the middle.
    engine::GameObject& coins = Box(card, "CoinGroup", {kCoinBesideGems, -580}, {380, 360});
    popup.coinGroup = &coins;
    // Starts with the first tier's picture, which stays if SetupUI has no sprite to put in its
    // place.
    popup.coinImage = &Picture(coins, "CoinImage", "progressive_coins_1", {0, -120}, {300, 240});
    engine::GameObject& coinRow = Box(coins, "CoinReward", {0, -300}, {380, 100});
    engine::GameObject& coinIcon = WidgetStyle::At(coinRow, "CoinIcon", {0, 0.5f}, {50, 0}, {76, 76});
    WidgetStyle::ShapeImage(coinIcon, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& coinAmount = WidgetStyle::At(coinRow, "Amount", {0, 0.5f}, {230, 0}, {290, 100});
    popup.coinText = &WidgetStyle::Label(coinAmount, "Text", "0", 72, Hex(kCoinInk));
    popup.coinText->SetRaycastTarget(false);

    engine::GameObject& gems = Box(card, "GemGroup", {205, -580}, {380, 360});
    popup.gemGroup = &gems;
    popup.gemImage = &Picture(gems, "GemImage", "progressive_gems_1", {0, -120}, {300, 240});
    engine::GameObject& gemRow = Box(gems, "GemReward", {0, -300}, {380, 100});
    engine::GameObject& gemIcon = WidgetStyle::At(gemRow, "GemIcon", {0, 0.5f}, {50, 0}, {76, 76});
    WidgetStyle::ShapeImage(gemIcon, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& gemAmount = WidgetStyle::At(gemRow, "Amount", {0, 0.5f}, {230, 0}, {290, 100});
    popup.gemText = &WidgetStyle::Label(gemAmount, "Text", "0", 72, Hex(kGemInk));
    popup.gemText->SetRaycastTarget(false);

    // What the package is worth, crossed out above its word.
    popup.valueText = &StruckValue(card, "Value", 50, {0, -815}, {320, 70});
    Caption(card, "ValueLabel", Localization::Localize("value_upper", "VALUE"), 34, 0x8A8398, {0, -870}, {320, 44});

    engine::GameObject& next = Box(card, "NextTier", {0, -975}, {800, 130});
    popup.nextTierText = &WidgetStyle::Label(next, "Text", "", 44, Hex(kInk));
    popup.nextTierText->SetRaycastTarget(false);

    engine::GameObject& clock = Box(card, "Countdown", {0, -1095}, {660, 80});
    WidgetStyle::PillImage(clock, Hex(kInk), 80).SetRaycastTarget(false);
    popup.timeRemainingText = &WidgetStyle::Label(clock, "Time", "", 40);
    popup.timeRemainingText->SetRaycastTarget(false);

    engine::GameObject& buy = Box(card, "BuyButton", {0, -1295}, {520, 150});
    engine::Image& face = WidgetStyle::PillImage(buy, Hex(0x2FB45A), 150);
    popup.purchaseButton = &WidgetStyle::TintButton(buy, face);
    // The shine: a light band across the pill's upper half.
    engine::GameObject& shine = WidgetStyle::At(buy, "Shine", {0.5f, 0.5f}, {0, 46}, {440, 30});
    WidgetStyle::PillImage(shine, Hex(0xFFFFFF, 0.35f), 30).SetRaycastTarget(false);
    // Hidden like the banner, and switched together with it.
    shine.SetActive(false);
    popup.purchaseButtonShine = &shine;
    // The price is a placeholder until SetupUI has a model with a local price. The label takes no
    // touches itself, leaving them to the button.
    popup.priceText = &WidgetStyle::Label(buy, "Price", "$0.00", 66);
    popup.priceText->SetRaycastTarget(false);

    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    // The views the package counts into, above the card.
    engine::GameObject& coinView = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {-190, -110}, {320, 100});
    auto& coinAnim = coinView.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coinAnim.anchorOverride = Anchor::none;
    // The particles start from the coin icon in the reward row, so the icon must exist before this
    // view is built; the gem view does the same with its own icon.
    coinAnim.particlesStartPos = &coinIcon.transform();
    coinView.SetActive(false);
    popup.coinAnimation = &coinAnim;
    engine::GameObject& gemView = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {190, -110}, {320, 100});
    auto& gemAnim = gemView.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    gemAnim.particlesStartPos = &gemIcon.transform();
    gemView.SetActive(false);
    popup.gemAnimation = &gemAnim;
}
