/*
 * Builds and runs the store screen. OnEnable refreshes the list, which first creates the
 * categories and items if there are no coin items yet, then fills them from the package lists,
 * keeps them invisible for a few frames and scrolls to the wanted category. A purchase closes the
 * canPurchase guard and goes to the store controller; the result comes back through
 * DisplayPurchaseSuccess or DisplayPurchaseFail, which open the guard again, on success after the
 * reward animations. Items are matched to packages by position, so creation and refresh must walk
 * the same lists in the same order. Closing hands the outcome to GameStoreManager.
 */
#include "store/screens/GameStoreUI.h"

#include <algorithm>
#include <utility>

#include "core/app/App.h"
#include "core/app/CameraManagerUGUI.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/PrefabLoader.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DeviceKeypressManager.h"
#include "core/util/MXRDebug.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "services/TriviaFeatureSettings.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/GameStoreWindowManager.h"
#include "store/screens/KVStoreController.h"
#include "store/screens/KVStoreItem.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/windows/KVMessagePopup.h"

using engine::Decimal;

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A template of the store folder, instantiated under `parent`; null (logged) when the title has none.
engine::GameObject* MakeFromTemplate(const char* name, engine::Transform& parent) {
    engine::GameObject* prefab = PrefabLoader::LoadPrefab(GameStoreUI::kFeatureFolder, name);
    if (!prefab) {
        engine::Log::Warning(std::string("GameStoreUI: no template ") + name + ", its section is left out");
        return nullptr;
    }
    return engine::Instantiate(prefab, &parent);
}

void StopAutoUpdate(StatViewInstantiatior* view) {
    if (view && view->StatView) view->StatView->SetAutoUpdate(false);
}

// An amount that can't be converted to an int counts as 0, so the animation using it starts at the
// final balance instead of at a wrong number.
int Balance(const Decimal& amount) {
    int value = 0;
    return amount.TryToInt(value) ? value : 0;
}

}  // namespace

GameStoreUI::GameStoreUI() = default;
GameStoreUI::~GameStoreUI() = default;

// ---- lifecycle ----

void GameStoreUI::Awake() {
    MonoSingleton<GameStoreUI>::Awake();
    // An object already marked for destruction stops here, before it can replace the live screen
    // in StoreUIGo or register as an observer. observing_ then stays false and OnDestroy has
    // nothing to remove.
    if (gameObject().markedForDestroy()) return;
    GameStoreManager::Instance()->StoreUIGo = &gameObject();
    if (button_back) {
        engine::Ref<GameStoreUI> self(this);
        button_back->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kNoAdsMessage);
        observing_ = true;
    }
}

// Every showing starts with a clean purchase state, so a guard left closed by an interrupted
// purchase doesn't lock the store the next time.
void GameStoreUI::OnEnable() {
    didPurchase = false;
    SetCanPurchase(true, "OnEnable");
    if (button_back) button_back->SetInteractable(true);
    RefreshPackItemDisplays();
    if (Player* player = App::Player()) UpdateCoins(player->credits);
}

void GameStoreUI::Start() {
    engine::Ref<GameStoreUI> self(this);
    // Close and ForceClose remove this action by the same two names, so the names must match in
    // all three places.
    DeviceKeypressManager::AddBackAction({"GameStoreUI", "Close", [self] {
                                              if (self) self->Close();
                                          }});
    if (disableSnapshottedCameras && CameraManagerUGUI::InstanceExists())
        CameraManagerUGUI::Instance()->DisableSnapshottedCameras();
    // The fly-in animations set the balances shown.
    StopAutoUpdate(coinsAnimControl.get());
    StopAutoUpdate(gemAnimControl.get());
    StopAutoUpdate(goldCurrencyAnimControl.get());
}

void GameStoreUI::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kNoAdsMessage);
    observing_ = false;
}

// Drops every listener of the static events before registering the message handler, so features
// have to add their hooks after this call.
void GameStoreUI::Register() {
    OnCreatePackItems.Clear();
    OnRefreshDisplay.Clear();
    OnRewardAnimationsComplete.Clear();
    NotificationCenter::RegisterHandler<GameStoreUI>(kNoAdsMessage, &GameStoreUI::OnPurchaseNoAdsPackSuccessMessage);
}

// ---- the package lists ----

const std::vector<PurchaseModel>& GameStoreUI::Packages() {
    // On a company device each call replaces the vector, so a reference or pointer from an earlier
    // call must not be used after the next one.
    CompanyDevices* devices = CompanyDevices::Instance();
    if (!packages_ || (devices && devices->CompanyDevice()))
        packages_ = std::make_unique<std::vector<PurchaseModel>>(KVStoreController::Instance()->RetrievePurchasePacks());
    return *packages_;
}

const std::vector<PurchaseModel>& GameStoreUI::GemPackages() {
    CompanyDevices* devices = CompanyDevices::Instance();
    if (!gemPackages_ || (devices && devices->CompanyDevice()))
        gemPackages_ =
            std::make_unique<std::vector<PurchaseModel>>(KVStoreController::Instance()->RetrieveGemPurchasePacks());
    return *gemPackages_;
}

// ---- building ----

GameStoreCategory* GameStoreUI::GetOrCreateCategory(const std::string& categoryTitle, bool showTitle) {
    const int order = MetaGameBehavior::Current().GetStoreCategoryOrderIndexByCategoryName(categoryTitle);
    auto found = storeCategories.find(categoryTitle);
    // A known title returns its existing category, and showTitle is then ignored. An entry whose
    // object has been destroyed falls through and is built anew.
    if (found != storeCategories.end() && found->second) return found->second.get();
    if (!xfm_category_content) return nullptr;
    engine::GameObject* made = MakeFromTemplate(kCategoryTemplate, *xfm_category_content);
    GameStoreCategory* category = made ? made->GetComponent<GameStoreCategory>() : nullptr;
    if (!category) return nullptr;
    made->SetName(std::to_string(order) + "_" + categoryTitle);
    category->Setup(categoryTitle, showTitle);
    storeCategories[categoryTitle] = category;

    // Ordinal text order of the object names: the order index decides first.
    std::vector<GameStoreCategory*> sorted;
    for (auto& [title, ref] : storeCategories)
        if (ref) sorted.push_back(ref.get());
    std::sort(sorted.begin(), sorted.end(), [](GameStoreCategory* a, GameStoreCategory* b) {
        return a->gameObject().name() < b->gameObject().name();
    });
    // Moving each one to the end in turn leaves the categories in sorted order, behind any child
    // that isn't in the map. This is why the order in which CreatePackItems asks for sections
    // doesn't decide where they appear.
    for (GameStoreCategory* c : sorted) c->transform().SetAsLastSibling();
    return category;
}

// Creates and registers the item without filling it in. RefreshPackItemDisplays later gives
// package i to packItems[i], so callers must go through the indices in ascending order from 0.
void GameStoreUI::MakeStoreItem(int index, engine::Transform& parent) {
    const auto& packs = Packages();
    if (index < 0 || index >= static_cast<int>(packs.size())) return;
    engine::GameObject* made = MakeFromTemplate(kCoinItemTemplate, parent);
    KVStoreItem* item = made ? made->GetComponent<KVStoreItem>() : nullptr;
    if (!item) return;
    made->SetName("PackItem_" + packs[index].Credits().ToString());
    packItems.emplace_back(item);
    standardPackItems[packs[index].InternalId()] = item;
    allPackItems.emplace_back(item);
}

void GameStoreUI::MakeGemItem(int index, engine::Transform& parent) {
    const auto& packs = GemPackages();
    // Unlike MakeStoreItem, a negative index is let through: the item gets the "subscription" name
    // and no package is read. An index past the end makes nothing.
    if (index >= static_cast<int>(packs.size())) return;
    engine::GameObject* made = MakeFromTemplate(kGemItemTemplate, parent);
    auto* item = made ? made->GetComponent<KVStoreItem_gems>() : nullptr;
    if (!item) return;
    made->SetName("GemPackItem_" + (index < 0 ? std::string("subscription") : packs[index].Gems().ToString()));
    gemPackItems.emplace_back(item);
    allPackItems.emplace_back(item);
}

void GameStoreUI::CreatePackItems() {
    // Listeners run before the lists are emptied, so anything they put into these three lists is
    // gone when building starts.
    OnCreatePackItems.Invoke();
    packItems.clear();
    gemPackItems.clear();
    allPackItems.clear();
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    const Kavelin::GameNames game = App::Game();
    const bool showTitle = game != Kavelin::GameNames::Hemplow && game != Kavelin::GameNames::Orvessa;

    if (meta.supportsBonusRewards() && KVBonusRewardsHandler::_Instance)
        if (GameStoreCategory* bonus = GetOrCreateCategory("Bonus Rewards", false))
            MakeFromTemplate(kBonusRewardsTemplate, *bonus->XfmPackageContents());

    // An offer's section of one item, updated with the offer's package (index 0
    // of 0) when it has one; left out (logged) while its template is missing.
    auto offerSection = [this](const char* title, const char* templateName, const PurchaseModel* package,
                               engine::Ref<KVStoreItem>& slot) {
        // Checked before the category is requested, since otherwise a missing template would leave
        // an empty section in the list.
        if (!PrefabLoader::LoadPrefab(kFeatureFolder, templateName)) {
            engine::Log::Warning(std::string("GameStoreUI: no template ") + templateName + ", its section is left out");
            return;
        }
        GameStoreCategory* category = GetOrCreateCategory(title, false);
        engine::GameObject* made = category ? MakeFromTemplate(templateName, *category->XfmPackageContents()) : nullptr;
        KVStoreItem* item = made ? made->GetComponent<KVStoreItem>() : nullptr;
        // Without a package the made object stays in the section but joins no list, so it gets no
        // data and no entry animation.
        if (!item || !package) return;
        slot = item;
        allPackItems.emplace_back(item);
        item->UpdateUI(*package, 0, 0, this);
    };
    if (ZBLGemSaleController* sale = ZBLGemSaleController::Instance(); sale && sale->IsActive())
        offerSection("GemSale", kGemSaleTemplate, sale->GemSalePackage(), gemSalePack);
    if (LowPricePointStarterPackController* starter = LowPricePointStarterPackController::Instance();
        starter && starter->IsActive())
        offerSection("LowPricePointStarterPack", kLowPriceStarterTemplate, starter->StarterPackPackage(),
                     lowPricePointStarterPack);

    if (meta.supportAdsControlV2()) {
        if (GameStoreCategory* category = GetOrCreateCategory("NoAds", false)) {
            if (engine::GameObject* made = MakeFromTemplate(kNoAdsTemplate, *category->XfmPackageContents())) {
                if (auto* item = made->GetComponent<KVStoreItem_NoAds>()) {
                    // The item is filled or hidden later, in RefreshPackItemDisplays, once a
                    // matching package has been looked for.
                    noAdsItem = item;
                    allPackItems.emplace_back(item);
                } else {
                    // A template without the no-ads component can't be given a package, so it is
                    // hidden rather than shown with placeholder content.
                    made->SetActive(false);
                }
            }
            category->SetupNoAdsGroup();
        }
    }

    KVSubscriptionManager* subscriptions = KVSubscriptionManager::Instance();
    // The ticket goes into one list: among the gems when the subscription grants gems, otherwise
    // among the coins. Both branches below test this flag together with subscriptionGrantsGems().
    const bool ticketInStore = subscriptions && meta.canShowGoldenTicketStoreItem();
    using Ticket = SubscriptionHandler::SubScriptionType;
    // A ticket row of the list; joins the items when it is one.
    auto ticketItem = [this](const char* templateName, engine::Transform& parent) {
        engine::GameObject* made = MakeFromTemplate(templateName, parent);
        if (!made) return;
        made->SetActive(true);
        if (auto* item = made->GetComponent<KVStoreItem>()) allPackItems.emplace_back(item);
    };

    if (GameStoreCategory* coins = GetOrCreateCategory(meta.GetCoinStoreBannerText(), showTitle)) {
        const int count = static_cast<int>(Packages().size());
        if (ticketInStore && !meta.subscriptionGrantsGems()) {
            // Tickets sit between the first n packs and the rest. With 6 packs and an ad package
            // count of 2, the order is packs 0 and 1, the tickets, then packs 2 to 5. The min
            // keeps n inside a shorter list.
            const int n = std::min(count, PackagesManager::GetAdPackageCount(PackagesManager::CREDITS));
            for (int i = 0; i < n; ++i) MakeStoreItem(i, *coins->XfmPackageContents());
            if (meta.supportsSilverTicketDisplay() && !subscriptions->hasSubscription(Ticket::SILVER_TICKET) &&
                subscriptions->silverTicketUnlocked())
                ticketItem(kSilverTicketTemplate, *coins->XfmPackageContents());
            if (!subscriptions->hasSubscription(Ticket::GOLDEN_TICKET) && subscriptions->goldenTicketUnlocked())
                ticketItem(kGoldenTicketTemplate, *coins->XfmPackageContents());
            for (int i = n; i < count; ++i) MakeStoreItem(i, *coins->XfmPackageContents());
        } else {
            for (int i = 0; i < count; ++i) MakeStoreItem(i, *coins->XfmPackageContents());
        }
    }

    if (meta.GemsUnlocked())
        if (GameStoreCategory* gems = GetOrCreateCategory(Localization::Localize("gems_upper", "GEMS"), showTitle)) {
            const int count = static_cast<int>(GemPackages().size());
            if (ticketInStore && meta.subscriptionGrantsGems()) {
                // With ads control V2 from stays 0, so the ticket leads the gem list. Otherwise
                // the ad packages come first, as in the coin list.
                int from = 0;
                if (!meta.supportAdsControlV2()) {
                    from = std::min(count, PackagesManager::GetAdPackageCount(PackagesManager::GEMS));
                    for (int i = 0; i < from; ++i) MakeGemItem(i, *gems->XfmPackageContents());
                }
                if (!subscriptions->hasSubscription(Ticket::GOLDEN_TICKET))
                    ticketItem(kGoldenTicketTemplate, *gems->XfmPackageContents());
                for (int i = from; i < count; ++i) MakeGemItem(i, *gems->XfmPackageContents());
            } else {
                for (int i = 0; i < count; ++i) MakeGemItem(i, *gems->XfmPackageContents());
            }
        }

    StartRoutine(EntryAnimation());
}

// Waits for the end of the frame because the refresh that triggered the build goes on to hide
// items, and those must not take a place in the sequence. n grows just for items that animate, so
// their delays run 0.2, 0.25, 0.3 seconds and so on without gaps.
engine::Routine GameStoreUI::EntryAnimation() {
    co_await engine::EndOfFrame{};
    int n = 0;
    for (const auto& item : allPackItems)
        if (item && item->gameObject().activeSelf() && item->EnabledTweenItem())
            item->DoShiftInAnimation(0.2f + 0.05f * static_cast<float>(n++));
}

// ---- refreshing ----

void GameStoreUI::RefreshPackItemDisplays() {
    // Hides the list while its content changes; ShowList makes it visible again.
    if (listCanvasGroup) listCanvasGroup->SetAlpha(0);
    if (packItems.empty()) CreatePackItems();

    if (noAdsItem) {
        // Takes the first remove-ads pack whose sale price equals the configured one, looking
        // through the coin packs before the gem packs. The inner break leaves one list, the check
        // after it ends the search.
        const PurchaseModel* chosen = nullptr;
        for (const auto* list : {&Packages(), &GemPackages()}) {
            for (const PurchaseModel& pack : *list)
                if (KVStoreItem::IsRemoveAdsPack(pack) && pack.sale_price == TriviaFeatureSettings::NoAdsPackagePriceToUse) {
                    chosen = &pack;
                    break;
                }
            if (chosen) break;
        }
        if (chosen) {
            noAdsItem->UpdateUI(*chosen, 0, 0, this);
        } else {
            // No pack has the configured price, so the item goes and its holder too, which would
            // otherwise keep an empty place in the list.
            noAdsItem->gameObject().SetActive(false);
            if (engine::Transform* parent = noAdsItem->transform().parent()) parent->gameObject().SetActive(false);
        }
    }

    // Fetched again here, which on a company device replaces the vector that chosen may point
    // into, so chosen must not be used from this point on.
    const auto& packs = Packages();
    const int coinItems = static_cast<int>(packItems.size());
    // Both bounds are needed because the items date from the last build, while the package list
    // may have been fetched again with a different length.
    for (int i = 0; i < coinItems && i < static_cast<int>(packs.size()); ++i)
        if (packItems[i]) packItems[i]->UpdateUI(packs[i], i, coinItems, this);
    const auto& gemPacks = GemPackages();
    const int gemItems = static_cast<int>(gemPackItems.size());
    for (int i = 0; i < gemItems && i < static_cast<int>(gemPacks.size()); ++i)
        if (gemPackItems[i]) gemPackItems[i]->UpdateUI(gemPacks[i], i, gemItems, this);

    if (App::Game() != Kavelin::GameNames::Dovecraft) {
        Player* player = App::Player();
        GameEcon* econ = App::getGameEcon();
        // The cheapest-pack rule compares lifetime spending with this limit, 19.99 when there is
        // no economy object: a player at 5.00 sees the id_credits1 item, one at 25.00 doesn't.
        // Without a player it is hidden as well.
        const float limit = econ ? econ->lifetime099SpendLimit : 19.99f;
        ShowOrHidePackItem("id_credits1", player && player->total_purchased < limit);
    }

    OnRefreshDisplay.Invoke();

    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    // A second refresh within the waiting time replaces the first one's ShowList, so the list
    // appears and scrolls once.
    StopRoutine(showRoutine_);
    showRoutine_ = StartRoutine(ShowList());
}

// Holds the list back for five frame ends, then shows it and starts the scroll. StoreCategoryFocus
// is read after the wait and stays set until the store closes, so later refreshes scroll to the
// same category again.
engine::Routine GameStoreUI::ShowList() {
    for (int i = 0; i < 5; ++i) co_await engine::EndOfFrame{};
    if (listCanvasGroup) listCanvasGroup->SetAlpha(1);
    ScrollToCategory(GameStoreManager::StoreCategoryFocus);
}

// Looks among the coin items by package id. An unknown id or a destroyed item is ignored.
void GameStoreUI::ShowOrHidePackItem(const std::string& packId, bool show) {
    auto it = standardPackItems.find(packId);
    if (it != standardPackItems.end() && it->second) it->second->gameObject().SetActive(show);
}

// An id that isn't found gives 0, the same answer as for the first item, so callers can't tell the
// two apart.
int GameStoreUI::GetStoreItemIndex(const std::string& packId) const {
    for (size_t i = 0; i < packItems.size(); ++i)
        if (packItems[i] && packItems[i]->PackID() == packId) return static_cast<int>(i);
    return 0;
}

// Sets the number directly, without the fly-in animation that PurchaseSuccess plays.
void GameStoreUI::UpdateCoins(const Decimal& amount) {
    if (coinsAnimControl) coinsAnimControl->Set(amount);
}

// Changes the alpha alone and adds the canvas group on first use. The object stays active, so its
// routines and timers keep running.
void GameStoreUI::SetVisible(bool visible) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(visible ? 1.0f : 0.0f);
}

// ---- scrolling ----

float GameStoreUI::ListPosition() const { return scrollRect ? scrollRect->verticalNormalizedPosition() : 1.0f; }

void GameStoreUI::ScrollToCategory(const std::string& categoryName) {
    StopRoutine(scrollRoutine_);
    scrollRoutine_ = StartRoutine(ScrollRoutine(categoryName));
}

// Turns each category's distance from the top into a scroll position, where 1 is the top and 0 the
// bottom. With content 3000 high and a view of 1000 the range s is 2000: a category with 500 above
// it gets 1 - 500/2000 = 0.75, and one with 2500 above it is capped at 0. If everything fits in
// the view, each gets 1.
void GameStoreUI::ComputeCategoryPositions() {
    auto* content = xfm_category_content ? dynamic_cast<engine::RectTransform*>(xfm_category_content.get()) : nullptr;
    engine::RectTransform* view = scrollRect ? scrollRect->viewRect() : nullptr;
    if (!content || !view) return;
    const float s = content->rect().height - view->rect().height;
    float above = 0;
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* child = content->GetChild(i);
        auto* category = child->gameObject().GetComponent<GameStoreCategory>();
        // Inactive categories take no room in the list, so they get no position and add no height
        // for those below.
        if (!category || !child->gameObject().activeSelf()) continue;
        const std::string title = category->text_category_title ? category->text_category_title->text() : std::string();
        std::string key;
        // The key is the title given to GetOrCreateCategory, found by comparing objects. Scroll
        // requests must therefore use that title, for example "GemSale", even for a section that
        // shows none.
        for (const auto& [name, ref] : storeCategories)
            if (ref.get() == category) key = name;
        // A position is measured once per key and then kept.
        if (!key.empty() && !normalishCategoryPositions.count(key))
            normalishCategoryPositions[key] = s <= 0 ? 1.0f : 1.0f - std::min(above, s) / s;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(child)) above += rect->rect().height;
    }
}

// Takes the name by value because the routine outlives the call, and the usual argument,
// StoreCategoryFocus, is cleared when the store closes.
engine::Routine GameStoreUI::ScrollRoutine(std::string categoryName) {
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    // The pause gives the layout time to settle, since the positions are worked out from the
    // actual heights.
    co_await engine::Seconds{0.2f};
    ComputeCategoryPositions();
    // An empty name means going back to where the list last was: the spot saved by
    // PurchaseItemModel or by an earlier category scroll.
    float target = lastScrollPosition;
    if (!categoryName.empty()) {
        auto it = normalishCategoryPositions.find(categoryName);
        if (it == normalishCategoryPositions.end()) {
            engine::Log::Error("Store could not scroll to " + categoryName + " : " + categoryName +
                               " is not a category key.");
            // An unknown category leaves the list at the top, where the first step put it.
            co_return;
        }
        target = it->second;
        lastScrollPosition = target;
    }
    // Stopping the routine doesn't stop a tween it has already started, and two tweens would fight
    // over the scroll position.
    scrollTween_.Kill();
    engine::Ref<GameStoreUI> self(this);
    scrollTween_ = engine::Tweens::Value(1, target, 0.3f, [self](float v) {
                       if (self && self->scrollRect) self->scrollRect->SetVerticalNormalizedPosition(v);
                   }).SetTarget(this);
}

// ---- purchasing ----

void GameStoreUI::SetCanPurchase(bool value, const char* step) {
    // step names the caller and is used for the log line alone.
    canPurchase = value;
    MXRDebug::Log(std::string("GameStoreUI.") + step + " canPurchase = " + (value ? "true" : "false"),
                  value ? kEnabledColour : kDisabledColour);
}

void GameStoreUI::PurchaseItemModel(const PurchaseModel& pack) {
    // Drops further taps while a purchase is under way. The guard opens again in
    // DisplayPurchaseFail, EndPurchase or OnEnable.
    if (!canPurchase) return;
    SetCanPurchase(false, "PurchaseItemModel");
    // Set before the outcome is known and taken back by DisplayPurchaseFail; Close passes it on to
    // the opener.
    didPurchase = true;
    if (button_back) button_back->SetInteractable(false);
    lastScrollPosition = ListPosition();
    KVStoreController::Instance()->Purchase(pack);
}

void GameStoreUI::ShowMessage(const std::string& title, const std::string& message) {
    GameStoreWindowManager* windows = GameStoreWindowManager::Instance();
    if (!windows) return;
    auto* popup = windows->ShowUGUIMonolith<KVMessagePopup>(true);
    if (!popup) return;
    popup->SetupMessage(title, message, {true, false}, {Localization::Localize("ok_upper", "OK")}, false,
                        {[] { return true; }}, Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr,
                        false);
}

void GameStoreUI::ShowConnectionRequired() {
    ShowMessage(KVStoreController::InternetRequiredTitle(), KVStoreController::InternetRequiredMessage());
}

// The store is unlocked whether or not the popup could be shown, as ShowMessage returns quietly
// when there is no window manager.
void GameStoreUI::DisplayPurchaseFail(const std::string& title, const std::string& message) {
    ShowMessage(title, message);
    SetCanPurchase(true, "DisplayPurchaseFail");
    if (button_back) button_back->SetInteractable(true);
    didPurchase = false;
}

void GameStoreUI::DisplayPurchaseSuccess(const PurchaseModel& purchase) {
    if (!gameObject().activeInHierarchy()) return;
    // The routine gets its own copy: it may refresh the list, and on a company device that
    // replaces the package vector the caller's reference could point into.
    StartRoutine(PurchaseSuccess(std::make_shared<PurchaseModel>(purchase)));
}

// Starts the reward animations and picks the one that ends the purchase: coins if there are any,
// else gems, else the golden currency. EndPurchase must be reached on each of these paths, or the
// guard stays closed.
engine::Routine GameStoreUI::PurchaseSuccess(std::shared_ptr<PurchaseModel> purchase) {
    Player* player = App::Player();
    const Decimal coins = purchase->Credits();
    const Decimal gems = purchase->Gems();
    const Decimal golden = purchase->GoldenCurrency();
    const bool bundle = Contains(purchase->InternalId(), "bundle");
    const bool hasCoins = coins > Decimal();
    const bool hasGems = gems > Decimal();
    const bool hasGolden = golden > Decimal() && goldCurrencyAnimControl && goldCurrencyAnimControl->created();
    const std::string id = purchase->InternalId();
    // Removing ads refreshes the list right away, while the guard stays closed until the
    // animations are over.
    if (Contains(id, "remove") || Contains(id, "starter_pack")) OnPurchaseNoAdsPackSuccess();

    engine::Ref<GameStoreUI> self(this);
    auto end = [self] {
        if (self) self->EndPurchase();
    };
    if (hasCoins) {
        const Decimal balance = player ? player->credits : coins;
        // The player's balance is taken to include the purchase already. With 1500 credits after
        // buying 500, the counter runs from 1000 to 1500; without a player it runs from 0 to the
        // amount bought.
        if (coinsAnimControl) coinsAnimControl->Play(balance - coins, balance);
        // The coin path ends on a timer instead of a callback, made longer for each further
        // reward. Coins with gems and spins take 2.7 + 0.9 = 3.6 seconds.
        float wait = hasGems ? 2.7f : 1.8f;
        if (golden > Decimal()) wait += 0.9f;
        if (purchase->PetsFood() > Decimal()) wait += 0.9f;
        if (purchase->Spins() > Decimal()) wait += 0.9f;
        Invoke(end, wait);
    }
    float base = 0.9f;
    if (hasGems) {
        const float gemDelay = bundle ? 1.8f : 0.9f;
        base = gemDelay;
        const int balance = player ? player->gems : Balance(gems);
        engine::Ref<CurrencyCollectAnimationInstantiator> gemView = gemAnimControl;
        Invoke(
            [self, gemView, balance, gems, hasCoins, end] {
                if (!self) return;
                // The view may be gone by the time the delay is over. If no coin timer is running,
                // the purchase has to end here.
                if (!gemView) {
                    if (!hasCoins) end();
                    return;
                }
                // When the coin timer ends the purchase, an empty callback is set on purpose: it
                // replaces one left from an earlier purchase, which would end this one too early.
                gemView->OnCompleteCallback = hasCoins ? std::function<void()>() : std::function<void()>(end);
                gemView->Play(balance - Balance(gems), Decimal(balance));
            },
            gemDelay);
    }
    if (hasGolden) {
        const int balance = player ? player->stars() : Balance(golden);
        engine::Ref<CurrencyCollectAnimationInstantiator> goldenView = goldCurrencyAnimControl;
        const bool ends = !hasCoins && !hasGems;
        Invoke(
            [goldenView, balance, golden, ends, end] {
                if (!goldenView) {
                    if (ends) end();
                    return;
                }
                goldenView->OnCompleteCallback = ends ? std::function<void()>(end) : std::function<void()>();
                goldenView->Play(balance - Balance(golden), Decimal(balance));
            },
            base + (bundle ? 0.9f : 0.0f));
    }
    // Nothing to animate: the purchase ends at once rather than keeping the store locked.
    if (!hasCoins && !hasGems && !hasGolden) EndPurchase();
    co_return;
}

// Listeners run after the save and before the refresh, so what they change is picked up when the
// items are filled again. The guard is already open by then.
void GameStoreUI::EndPurchase() {
    SetCanPurchase(true, "EndPurchase");
    if (button_back) button_back->SetInteractable(true);
    PrefsSerializationManager::SavePlayerPrefs();
    OnRewardAnimationsComplete.Invoke();
    RefreshPackItemDisplays();
}

// Reached from PurchaseSuccess and from the notification. The flag is set before the refresh so
// that the items are redrawn with ads already removed.
void GameStoreUI::OnPurchaseNoAdsPackSuccess() {
    if (Player* player = App::Player()) player->SetRemovedAds(true);
    RefreshPackItemDisplays();
    if (ServerHandler* sync = ServerHandler::Instance()) sync->RequestDataFlush(false, false);
}

// ---- closing ----

void GameStoreUI::Close() {
    // closing_ is never reset, so one screen reports its closing once, even if the back button and
    // the back key both fire or ForceClose follows.
    if (closing_) return;
    closing_ = true;
    DeviceKeypressManager::RemoveBackAction({"GameStoreUI", "Close", nullptr});
    // ShowStore leaves the focus untouched when it is given an empty category, so without this the
    // next plain opening would scroll to the old one.
    GameStoreManager::StoreCategoryFocus.clear();
    GameStoreManager::Instance()->HandleStoreClose(didPurchase, true, false);
}

// Same steps as Close, but the opener is told that nothing was purchased, whatever didPurchase
// says, and that the closing was forced.
void GameStoreUI::ForceClose() {
    if (closing_) return;
    closing_ = true;
    DeviceKeypressManager::RemoveBackAction({"GameStoreUI", "Close", nullptr});
    GameStoreManager::StoreCategoryFocus.clear();
    GameStoreManager::Instance()->HandleStoreClose(false, true, true);
}
