#pragma once
// The store screen: a vertical scroll list of titled categories holding the
// store items. It builds the categories from the title's package lists and
// the running offers, scrolls to a requested category, starts purchases
// through the store controller, animates the granted currencies and shows
// failure messages. Other features hook in through its static events.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "store/screens/IStoreUI.h"

namespace engine {
class Button;
class CanvasGroup;
class ScrollRect;
class Transform;
}  // namespace engine
class CurrencyCollectAnimationInstantiator;
class GameStoreCategory;
class GridCoinCollectAnimationInstantiator;
class KVStoreItem;
class KVStoreItem_NoAds;
class KVStoreItem_gems;
class Notification;
class PurchaseModel;

class GameStoreUI : public MonoSingleton<GameStoreUI>, public IStoreUI {
public:
    static constexpr const char* kFeatureFolder = "Store";
    static constexpr const char* kSceneName = "GameStoreScene";
    static constexpr const char* kNoAdsMessage = "OnPurchaseNoAdsPackSuccess";
    static constexpr const char* kCoinItemTemplate = "KVStoreItem";
    static constexpr const char* kGemItemTemplate = "KVStoreItem_gems";
    static constexpr const char* kGoldenTicketTemplate = "KVStoreGoldenTicket";
    static constexpr const char* kSilverTicketTemplate = "KVStoreSilverTicket";
    static constexpr const char* kBonusRewardsTemplate = "KVBonusRewardsStoreDisplay";
    static constexpr const char* kNoAdsTemplate = "KVStoreItem_noAds";
    static constexpr const char* kLowPriceStarterTemplate = "KVStoreItem_LowPricePointStarterPack";
    static constexpr const char* kGemSaleTemplate = "KVStoreItem_GemSale";
    static constexpr const char* kSpinsTemplate = "KVStoreItem_spins";
    static constexpr const char* kCategoryTemplate = "GameStoreCategory";
    // Colours of the purchase-guard debug lines.
    static constexpr const char* kEnabledColour = "#19A1DF";
    static constexpr const char* kDisabledColour = "#E4784B";

    // Raised at the start of building the list, after every refresh of the
    // items and when a purchase's animations end.
    static inline engine::Event<> OnCreatePackItems;
    static inline engine::Event<> OnRefreshDisplay;
    static inline engine::Event<> OnRewardAnimationsComplete;

    engine::Ref<engine::Button> button_back;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    engine::Ref<CurrencyCollectAnimationInstantiator> gemAnimControl;
    engine::Ref<CurrencyCollectAnimationInstantiator> goldCurrencyAnimControl;
    // No title here sells spins.
    engine::Ref<CurrencyCollectAnimationInstantiator> spinAnimControl;
    // The list's content: categories are its children.
    engine::Ref<engine::Transform> xfm_category_content;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::CanvasGroup> listCanvasGroup;
    bool disableSnapshottedCameras = true;

    bool canPurchase = true;
    bool didPurchase = false;
    std::map<std::string, engine::Ref<GameStoreCategory>> storeCategories;
    std::map<std::string, float> normalishCategoryPositions;
    std::vector<engine::Ref<KVStoreItem>> packItems;
    std::vector<engine::Ref<KVStoreItem_gems>> gemPackItems;
    std::map<std::string, engine::Ref<KVStoreItem>> standardPackItems;
    std::vector<engine::Ref<KVStoreItem>> allPackItems;
    engine::Ref<KVStoreItem_NoAds> noAdsItem;
    engine::Ref<KVStoreItem> gemSalePack;
    engine::Ref<KVStoreItem> lowPricePointStarterPack;
    float lastScrollPosition = 1;

    GameStoreUI();
    ~GameStoreUI() override;

    // Fetched on first use and kept; anew on every use on the maker's devices.
    const std::vector<PurchaseModel>& Packages();
    const std::vector<PurchaseModel>& GemPackages();

    void RefreshPackItemDisplays() override;
    void CreatePackItems() override;
    void MakeStoreItem(int index, engine::Transform& parent) override;
    void MakeGemItem(int index, engine::Transform& parent);
    GameStoreCategory* GetOrCreateCategory(const std::string& categoryTitle, bool showTitle);
    void PurchaseItemModel(const PurchaseModel& pack) override;
    void ShowConnectionRequired() override;
    void DisplayPurchaseSuccess(const PurchaseModel& purchase);
    void DisplayPurchaseFail(const std::string& title, const std::string& message);
    void OnPurchaseNoAdsPackSuccess();
    void OnPurchaseNoAdsPackSuccessMessage(const Notification&) { OnPurchaseNoAdsPackSuccess(); }
    void ScrollToCategory(const std::string& categoryName);
    void ShowOrHidePackItem(const std::string& packId, bool show);
    int GetStoreItemIndex(const std::string& packId) const;
    int CoinPackItemsCount() const { return static_cast<int>(packItems.size()); }
    void UpdateCoins(const engine::Decimal& amount);
    void SetVisible(bool visible);
    void Close() override;
    void ForceClose();

    // The list's vertical position, 1 = top.
    float ListPosition() const;
    // A purchase's animations are running.
    bool Purchasing() const { return !canPurchase; }

    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetCanPurchase(bool value, const char* step);
    void EndPurchase();
    void ShowMessage(const std::string& title, const std::string& message);
    engine::Routine ShowList();
    engine::Routine EntryAnimation();
    engine::Routine ScrollRoutine(std::string categoryName);
    engine::Routine PurchaseSuccess(std::shared_ptr<PurchaseModel> purchase);
    void ComputeCategoryPositions();
    void BackAction();

    std::unique_ptr<std::vector<PurchaseModel>> packages_;
    std::unique_ptr<std::vector<PurchaseModel>> gemPackages_;
    engine::Tween scrollTween_;
    engine::RoutineHandle showRoutine_;
    engine::RoutineHandle scrollRoutine_;
    bool observing_ = false;
    bool closing_ = false;
    int backActionId_ = 0;
};
