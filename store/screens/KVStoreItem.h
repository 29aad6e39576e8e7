#pragma once
// A store item: the row of one package in the store list. It shows the
// amount, the price, a bonus badge or the purchase-bonus points and the
// "most popular" and "best value" marks; a click is checked for a connection
// and then handed to the store view. Gem, no-ads and starter-pack items
// refine what it shows.
#include <string>
#include <vector>

#include "core/util/MyButton.h"
#include "engine/text/Decimal.h"
#include "store/purchases/PurchaseModel.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine
class FrameSkipper;
class IStoreUI;
class UGUINetworkedButton;

class KVStoreItem : public MyButton {
public:
    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::Text> coinsAmount;
    engine::Ref<engine::VerticalLayoutGroup> amountGroupLayout;
    float coinsAmountLayoutSpace = -20;
    float bonusAmountRewardLayoutSpace = -35;
    int amountGroupLayout_paddingLeft = 0;
    int amountGroupLayout_paddingBottom = 0;
    float amountGroupLayout_spacing = 0;
    engine::Ref<engine::Text> bonusAmount;
    engine::Ref<engine::GameObject> bonusGroup;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Image> coinsImg;
    bool setCoinNativeSize = true;
    std::vector<std::string> coinLevelSprites;
    engine::Ref<engine::GameObject> mostPopular;
    engine::Ref<engine::GameObject> bestValue;
    engine::Ref<engine::GameObject> noAdsIcon;
    engine::Ref<UGUINetworkedButton> networkedButton;
    std::string altBuyButtonSprite;
    engine::Ref<engine::Image> buyButtonBaseImage;
    engine::Ref<engine::Image> buyButtonBaseImageOverlay;
    engine::Ref<engine::GameObject> bonusRewardGroup;
    engine::Ref<engine::Text> bonusRewardText;
    std::string noAdsForeverSprite;

    PurchaseModel purchasePack;
    IStoreUI* storeUIView = nullptr;

    virtual void UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI);
    virtual void HandleConnectionClick(bool result);
    void DoShiftInAnimation(float delay);
    bool EnabledTweenItem() const { return static_cast<bool>(root); }
    std::string PackID() const { return purchasePack.InternalId(); }

    // The bonus over the 0.99 pack as a fraction, rounded to 2 decimals above
    // 99.99 and to 1 below.
    static int BonusPrecision(const PurchaseModel& pack);
    static engine::Decimal GemBonusPercent(const PurchaseModel& pack);
    // The picture of the pack at packIndex of totalPackItems among `pictures`; -1 for none.
    static int PictureIndex(int packIndex, int totalPackItems, int pictures);
    static bool IsRemoveAdsPack(const PurchaseModel& pack);
    // An amount in the economy's integer number format.
    static std::string AmountText(const engine::Decimal& amount);
    // A remove-ads pack that may not show: the separate no-ads section, another
    // price than the current no-ads price, or ads already removed.
    static bool HideRemoveAdsPack(const PurchaseModel& pack);

protected:
    void Awake() override;
    // The set-up when the item is created.
    virtual void SetupItem();
    void ApplyPicture(int packIndex, int totalPackItems);
    void ApplyRemoveAdsLayout();
    void ApplyMarks(bool allowMostPopular);
    void ShowBonusRewards(const engine::Decimal& amount);

private:
    bool setUp_ = false;
};

class KVStoreItem_gems : public KVStoreItem {
public:
    void UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) override;
};

class KVStoreItem_NoAds : public KVStoreItem {
public:
    engine::Ref<engine::Text> gemAmount;
    engine::Ref<engine::GameObject> gemGroupParent;
    engine::Ref<engine::GameObject> coinGroupParent;

    void UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) override;
};

class KVStarterPackStoreItem : public KVStoreItem {
public:
    engine::Ref<engine::Text> text_countdown_time;
    engine::Ref<engine::Text> text_coins_amount;

    void UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) override;
    void UpdateTimer();

protected:
    void SetupItem() override;

private:
    engine::Ref<FrameSkipper> frameSkipper_;
};

// The gem sale's row: "GET 50% MORE!", the gems, the price and the fixed
// crossed-out value.
class KVStoreItem_GemSale : public KVStoreItem {
public:
    static constexpr int kPercentMore = 50;
    static constexpr const char* kTrueValue = "$44.99";

    engine::Ref<engine::Text> pctMoreText;
    engine::Ref<engine::Text> gemAmountText;
    engine::Ref<engine::Text> trueValueText;

    void UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) override;
};

// The low-price starter pack's row: coins, gems, the price and its own
// countdown, polled by a frame skipper.
class KVStoreItem_LowPricePointStarterPack : public KVStoreItem {
public:
    engine::Ref<engine::Text> gemAmountText;
    engine::Ref<engine::Text> timeRemainingText;

    void UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) override;
    void UpdateTimer();

protected:
    void Start() override;

private:
    engine::Ref<FrameSkipper> frameSkipper_;
};
