/*
 * Fills store rows from purchase models and passes their clicks to the store view. Set-up wires
 * the networked button once; UpdateUI then stores the pack and the view, which the click handler
 * reads, and writes the texts, badges and pictures. The coin and gem rows share the protected
 * steps, and their order matters because later steps overwrite what earlier ones set. The no-ads,
 * gem sale and low-price rows fill their own fields without the base UpdateUI, while the starter
 * pack row extends it. Countdown rows are refreshed by a FrameSkipper callback.
 */
#include "store/screens/KVStoreItem.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Localization.h"
#include "core/app/StoreConfig.h"
#include "core/persistence/Player.h"
#include "core/util/FrameSkipper.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "services/AdsManager.h"
#include "services/TriviaFeatureSettings.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/screens/IStoreUI.h"
#include "ui/widgets/GenericStringExtentions.h"
#include "ui/widgets/UGUINetworkedButton.h"

using engine::Decimal;

namespace {

// Callers always get a usable object: before a behavior exists, or when it has no gameplay part, a
// shared default instance answers.
const GameplayBehavior& Gameplay() {
    if (GameBehavior* behavior = App::getBehavior(); behavior && behavior->gameplayBehavior)
        return *behavior->gameplayBehavior;
    static GameplayBehavior base;
    return base;
}

std::string IntFormat() {
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->numberFormatInt : std::string("#,##0");
}

std::string Amount(const Decimal& amount) { return amount.ToString(IntFormat()); }

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Returned as a float because ApplyMarks compares it with the sale price by exact equality.
// Without a store configuration the mark goes to the 19.99 pack.
float MostPopularPrice() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->storeConfig ? configs->storeConfig->MostPopularPackPrice : 19.99f;
}

// The bonus-tier handler only where it already exists: the item never makes one.
KVBonusRewardsHandler* BonusHandler() {
    // Null can mean that the game has no bonus rewards or that the handler hasn't been created
    // yet. UpdateUI therefore asks supportsBonusRewards separately when it decides on the
    // percentage badge.
    return MetaGameBehavior::Current().supportsBonusRewards() ? KVBonusRewardsHandler::_Instance.get() : nullptr;
}

}  // namespace

// ---- set-up ----

void KVStoreItem::Awake() {
    MyButton::Awake();
    // The call is virtual, so a derived row's set-up runs from here too.
    SetupItem();
}

void KVStoreItem::SetupItem() {
    // Repeated calls stop here, so the button is wired once. An override still runs its own part
    // after this returns and needs its own guard.
    if (setUp_) return;
    setUp_ = true;
    if (!networkedButton) networkedButton = GetComponent<UGUINetworkedButton>();
    if (networkedButton) {
        engine::Ref<KVStoreItem> self(this);
        networkedButton->OnConnectionClick = [self](bool result) {
            if (self) self->HandleConnectionClick(result);
        };
    }
    Show(noAdsIcon, false);
}

void KVStoreItem::HandleConnectionClick(bool result) {
    // Until UpdateUI has supplied a view there is nobody to tell, and the click is dropped.
    if (!storeUIView) return;
    if (result)
        storeUIView->PurchaseItemModel(purchasePack);
    else
        storeUIView->ShowConnectionRequired();
}

// ---- rules ----

int KVStoreItem::BonusPrecision(const PurchaseModel& pack) {
    // The limit itself is excluded: a 99.99 pack gets 1 decimal, a 199.99 pack gets 2.
    return Decimal::FromFloat(pack.sale_price) > Decimal::Parse("99.99") ? 2 : 1;
}

// Compares gems per unit of money with the base pack. With a base of 100 gems, a 9.99 pack of 1200
// gives about 120.1 against 101.0, a ratio of 1.19, rounded to 1.2, so the result is 0.2 or 20%. A
// missing economy, a price of zero or less, or an empty base pack gives zero and avoids a division
// by zero.
Decimal KVStoreItem::GemBonusPercent(const PurchaseModel& pack) {
    GameEcon* econ = App::getGameEcon();
    if (!econ || pack.sale_price <= 0) return Decimal();
    const Decimal base = econ->base099GemPackSize();
    if (base <= Decimal()) return Decimal();
    const Decimal price = Decimal::FromFloat(pack.sale_price);
    const Decimal ratio = (pack.Gems() / price) / (base / Decimal::Parse("0.99"));
    // Rounding comes before the subtraction, and ties go to the even digit: 1.25 becomes 1.2 at
    // one decimal. A pack with poorer value than the base gives zero or a negative result, which
    // the gem row doesn't show.
    return Decimal::Round(ratio, BonusPrecision(pack), engine::MidpointRounding::ToEven) - Decimal(1);
}

int KVStoreItem::PictureIndex(int packIndex, int totalPackItems, int pictures) {
    if (pictures <= 0) return -1;
    // Packs are aligned to the end of the picture list, so the last pack gets the last picture.
    // With 6 pictures and 4 packs, pack 0 gets picture 2 and pack 3 gets picture 5. With 3
    // pictures and 5 packs, packs 0 to 2 share picture 0 and pack 4 gets picture 2. An unknown
    // total uses the pack index directly, and the clamp keeps it in range.
    const int index = totalPackItems < 1 ? packIndex : std::max(0, pictures - totalPackItems + packIndex);
    return std::clamp(index, 0, pictures - 1);
}

std::string KVStoreItem::AmountText(const Decimal& amount) { return Amount(amount); }

bool KVStoreItem::IsRemoveAdsPack(const PurchaseModel& pack) {
    return pack.InternalId().find(PackagesManager::REMOVEADS) != std::string::npos;
}

// One matching condition is enough to hide the pack. A missing player counts as not having removed
// ads.
bool KVStoreItem::HideRemoveAdsPack(const PurchaseModel& pack) {
    Player* player = App::Player();
    return MetaGameBehavior::Current().supportAdsControlV2() ||
           pack.sale_price != TriviaFeatureSettings::NoAdsPackagePriceToUse || (player && player->RemovedAds());
}

// ---- shared steps ----

void KVStoreItem::ApplyPicture(int packIndex, int totalPackItems) {
    // A picture already set is kept, which is why UpdateUI resets the sprite first and why a
    // no-ads picture applied earlier survives this step.
    if (!coinsImg || coinsImg->hasSprite()) return;
    const int index = PictureIndex(packIndex, totalPackItems, static_cast<int>(coinLevelSprites.size()));
    if (index < 0) return;
    coinsImg->SetSprite(coinLevelSprites[index]);
    // The native size comes from the sprite, so this has to follow SetSprite.
    if (setCoinNativeSize) coinsImg->SetNativeSize();
}

// Borrows the bonus badge for the no-ads text, so it must run after the steps that hide the badge
// and the icon.
void KVStoreItem::ApplyRemoveAdsLayout() {
    if (amountGroupLayout) {
        // Only the left and bottom padding change; right and top keep their current values.
        engine::RectOffset padding = amountGroupLayout->padding();
        padding.left = amountGroupLayout_paddingLeft;
        padding.bottom = amountGroupLayout_paddingBottom;
        amountGroupLayout->SetPadding(padding);
        amountGroupLayout->SetSpacing(amountGroupLayout_spacing);
    }
    if (bonusAmount) {
        bonusAmount->gameObject().SetActive(true);
        bonusAmount->SetFontSize(26);
        bonusAmount->SetText(Localization::Localize("no_ads_forever_upper", "NO ADS FOREVER!"));
    }
    Show(bonusGroup, true);
    Show(noAdsIcon, true);
    if (coinsImg && !noAdsForeverSprite.empty()) coinsImg->SetSprite(noAdsForeverSprite);
}

// Both marks depend on exact price equality and are independent, so one row can carry both.
void KVStoreItem::ApplyMarks(bool allowMostPopular) {
    Show(mostPopular, allowMostPopular && purchasePack.sale_price == MostPopularPrice());
    Show(bestValue, purchasePack.sale_price == PackagesManager::GetBestValuePackPrice(nullptr));
}

// The amount passed in already includes the bonus and replaces the plain amount written by
// UpdateUI, so this must run after that text is set.
void KVStoreItem::ShowBonusRewards(const Decimal& amount) {
    KVBonusRewardsHandler* handler = BonusHandler();
    if (!handler) {
        Show(bonusRewardGroup, false);
        return;
    }
    if (coinsAmount) coinsAmount->SetAlignment(engine::TextAnchor::UpperCenter);
    if (amountGroupLayout) amountGroupLayout->SetSpacing(bonusAmountRewardLayoutSpace);
    Show(bonusRewardGroup, true);
    if (bonusRewardText)
        bonusRewardText->SetText("+" + Amount(Decimal(handler->GetPointsForPurchase(purchasePack))));
    if (coinsAmount) coinsAmount->SetText(Amount(amount));
}

// ---- coin packs ----

void KVStoreItem::UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) {
    // The pack and the view are stored before anything else, because a click reads them and not
    // the arguments.
    purchasePack = pack;
    storeUIView = storeUI;
    if (coinsImg) coinsImg->SetSprite(std::string());

    if (coinsAmount) {
        // Alignment and spacing are set back first, since ShowBonusRewards may have changed them
        // on an earlier update of the same row.
        coinsAmount->SetAlignment(engine::TextAnchor::MiddleCenter);
        coinsAmount->SetText(Amount(pack.Credits()));
    }
    if (amountGroupLayout) amountGroupLayout->SetSpacing(coinsAmountLayoutSpace);

    // The percentage badge and the bonus tiers exclude each other: a game with tiers gets no
    // percentage, even while its handler doesn't exist yet.
    const bool tiers = MetaGameBehavior::Current().supportsBonusRewards();
    const Decimal bonus = Gameplay().CalculateStoreBonusPercent(pack, BonusPrecision(pack));
    Show(bonusGroup, bonus > Decimal() && !tiers);
    if (!tiers && bonusAmount) {
        bonusAmount->gameObject().SetActive(bonus > Decimal());
        if (bonus > Decimal()) bonusAmount->SetText(Gameplay().StoreBonusAmountText(bonus));
    }
    if (KVBonusRewardsHandler* handler = BonusHandler())
        ShowBonusRewards(pack.Credits() + handler->GetBonusCoins(pack));
    else
        Show(bonusRewardGroup, false);
    Show(noAdsIcon, false);

    const bool removeAds = IsRemoveAdsPack(pack);
    if (removeAds) {
        // A hidden pack leaves early, so its price, picture and marks are not filled in.
        if (HideRemoveAdsPack(pack)) {
            gameObject().SetActive(false);
            return;
        }
        // A remove-ads row shows no bonus points, so the group that may have been turned on above
        // goes off again.
        Show(bonusRewardGroup, false);
        if (coinsAmount) {
            if (auto* rect = coinsAmount->gameObject().GetComponent<engine::RectTransform>())
                rect->SetSizeDelta({340, 100});
            coinsAmount->SetResizeTextMaxSize(90);
        }
        ApplyRemoveAdsLayout();
    }

    if (price) price->SetText(pack.LocalPrice());
    // This follows the no-ads layout, so a configured no-ads picture wins over the level pictures.
    ApplyPicture(packIndex, totalPackItems);
    // A remove-ads pack can't be marked most popular, but it can still be the best value.
    ApplyMarks(!removeAds);

    // The two prices are matched exactly as floats, hence the f suffix; a double literal would not
    // equal the nearest float.
    if (!altBuyButtonSprite.empty() && buyButtonBaseImage &&
        (pack.sale_price == 9.99f || pack.sale_price == 49.99f)) {
        buyButtonBaseImage->SetSprite(altBuyButtonSprite);
        if (buyButtonBaseImageOverlay) buyButtonBaseImageOverlay->SetSprite(altBuyButtonSprite);
    }
}

// ---- gem packs ----

void KVStoreItem_gems::UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) {
    purchasePack = pack;
    storeUIView = storeUI;
    if (coinsImg) coinsImg->SetSprite(std::string());
    if (coinsAmount) {
        coinsAmount->SetAlignment(engine::TextAnchor::MiddleCenter);
        coinsAmount->SetText(Amount(pack.Gems()));
    }
    if (amountGroupLayout) amountGroupLayout->SetSpacing(coinsAmountLayoutSpace);
    if (price) price->SetText(pack.LocalPrice());
    ApplyPicture(packIndex, totalPackItems);
    // The badge starts hidden, and only the remove-ads layout or a positive gem bonus below turns
    // it on again.
    if (bonusAmount) bonusAmount->gameObject().SetActive(false);
    Show(bonusGroup, false);

    if (KVBonusRewardsHandler* handler = BonusHandler())
        ShowBonusRewards(pack.Gems() + handler->GetBonusGems(pack));
    else
        Show(bonusRewardGroup, false);

    const bool removeAds = IsRemoveAdsPack(pack);
    if (removeAds) {
        if (HideRemoveAdsPack(pack)) {
            gameObject().SetActive(false);
            return;
        }
        Show(bonusRewardGroup, false);
        // Here the level picture is already in place, and a configured no-ads picture replaces it.
        ApplyRemoveAdsLayout();
    } else if (!MetaGameBehavior::Current().supportsBonusRewards()) {
        // The gem bonus is worked out in this class, unlike the coin bonus, which comes from the
        // gameplay behavior.
        const Decimal bonus = GemBonusPercent(pack);
        if (bonus > Decimal()) {
            Show(bonusGroup, true);
            if (bonusAmount) {
                bonusAmount->gameObject().SetActive(true);
                bonusAmount->SetText(Gameplay().StoreBonusAmountText(bonus));
            }
        }
    }
    ApplyMarks(!removeAds);
}

// ---- the no-ads section ----

void KVStoreItem_NoAds::UpdateUI(const PurchaseModel& pack, int, int, IStoreUI* storeUI) {
    purchasePack = pack;
    storeUIView = storeUI;
    if (coinsImg) coinsImg->SetSprite(std::string());
    const Decimal coins = pack.Credits();
    // Coins and gems are judged separately, so a pack with just one of them shows one group, and a
    // pure no-ads pack shows neither.
    if (coins > Decimal()) {
        Show(coinGroupParent, true);
        if (coinsAmount) coinsAmount->SetText(Amount(coins));
    } else {
        Show(coinGroupParent, false);
    }
    const Decimal gems = pack.Gems();
    if (gems > Decimal()) {
        Show(gemGroupParent, true);
        if (gemAmount) gemAmount->SetText(Amount(gems));
    } else {
        Show(gemGroupParent, false);
    }
    if (price) price->SetText(pack.LocalPrice());
    if (bonusAmount) bonusAmount->gameObject().SetActive(false);
    // This test differs from HideRemoveAdsPack: it asks AdsManager whether ads are allowed and
    // doesn't look at the ads control setting.
    if (IsRemoveAdsPack(pack) &&
        (pack.sale_price != TriviaFeatureSettings::NoAdsPackagePriceToUse || !AdsManager::AdsAllowed())) {
        gameObject().SetActive(false);
        // The parent goes off as well, so that no empty section stays around the hidden row.
        if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
    }
}

// ---- the starter pack ----

void KVStarterPackStoreItem::SetupItem() {
    KVStoreItem::SetupItem();
    // The lookup is skipped once the component is known. Without a FrameSkipper on the object,
    // this row's countdown isn't refreshed from here.
    if (!frameSkipper_) frameSkipper_ = GetComponent<FrameSkipper>();
    if (frameSkipper_) {
        engine::Ref<KVStarterPackStoreItem> self(this);
        frameSkipper_->updateLogic = [self] {
            if (self) self->UpdateTimer();
        };
    }
}

void KVStarterPackStoreItem::UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems,
                                      IStoreUI* storeUI) {
    // The base fills the shared fields first; the line below adds a second amount with the coin
    // word, such as "12,000 COINS", in a fixed format instead of the economy's.
    KVStoreItem::UpdateUI(pack, packIndex, totalPackItems, storeUI);
    if (text_coins_amount)
        text_coins_amount->SetText(engine::Format("{0} {1}", pack.Credits().ToString("#,##0"),
                                                  Localization::Localize("coins_upper", "COINS")));
}

void KVStarterPackStoreItem::UpdateTimer() {
    if (text_countdown_time)
        text_countdown_time->SetText(GenericStringExtentions::ToString(KVStarterPackController::timeRemaining(), true));
}

// ---- the gem sale ----

void KVStoreItem_GemSale::UpdateUI(const PurchaseModel& pack, int, int, IStoreUI* storeUI) {
    purchasePack = pack;
    storeUIView = storeUI;
    // The percentage and the crossed-out value are class constants and aren't computed from the
    // pack, so a change of the offer has to change them too.
    if (pctMoreText)
        pctMoreText->SetText(engine::Format(Localization::Localize("get_#_pct_more_exc", "GET {0}% MORE!"), kPercentMore));
    // A pack without gems leaves the existing text as it is instead of showing zero.
    if (gemAmountText && pack.Gems() > Decimal()) gemAmountText->SetText(Amount(pack.Gems()));
    if (price) price->SetText(pack.LocalPrice());
    if (trueValueText) trueValueText->SetText(kTrueValue);
}

// ---- the low-price starter pack ----

void KVStoreItem_LowPricePointStarterPack::Start() {
    KVStoreItem::Start();
    frameSkipper_ = GetComponent<FrameSkipper>();
    // Unlike the other starter pack row, this one adds the component when it is missing, so its
    // countdown doesn't depend on the prefab.
    if (!frameSkipper_) frameSkipper_ = &gameObject().AddComponent<FrameSkipper>();
    engine::Ref<KVStoreItem_LowPricePointStarterPack> self(this);
    frameSkipper_->updateLogic = [self] {
        if (self) self->UpdateTimer();
    };
    // The first refresh is made by hand, so the row has its time before the skipper first fires.
    UpdateTimer();
}

void KVStoreItem_LowPricePointStarterPack::UpdateUI(const PurchaseModel& pack, int, int, IStoreUI* storeUI) {
    purchasePack = pack;
    storeUIView = storeUI;
    // A zero amount leaves the text untouched, for coins here and for gems below.
    if (coinsAmount && pack.Credits() > Decimal()) coinsAmount->SetText(Amount(pack.Credits()));
    if (gemAmountText && pack.Gems() > Decimal()) gemAmountText->SetText(Amount(pack.Gems()));
    if (price) price->SetText(pack.LocalPrice());
}

void KVStoreItem_LowPricePointStarterPack::UpdateTimer() {
    if (!timeRemainingText) return;
    // While no controller exists, the last text stays on screen.
    if (LowPricePointStarterPackController* controller = LowPricePointStarterPackController::Instance())
        timeRemainingText->SetText(controller->ExpiresText());
}

// ---- entry animation ----

void KVStoreItem::DoShiftInAnimation(float delay) {
    if (!root) return;
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    const engine::Vector2 at = root->anchoredPosition();
    // The row is moved aside and made transparent at once, so it stays unseen during the delay.
    // The slide ends at x 0, not at the former x; only y is kept. With a delay of 0.1 the fade
    // ends at 0.4 seconds and the slide at 0.5.
    root->SetAnchoredPosition({-100, at.y});
    group->SetAlpha(0);
    engine::tween::AnchorPosX(*root, 0, 0.4f).SetDelay(delay).SetEase(engine::Ease::OutBack).SetTarget(this);
    engine::tween::Fade(*group, 1, 0.3f).SetDelay(delay).SetEase(engine::Ease::InOutSine).SetTarget(this);
}
