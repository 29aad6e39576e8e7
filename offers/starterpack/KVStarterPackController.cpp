/*
 * Decides whether the starter offer may be shown, keeps its single countdown, and sells it through
 * the popup and a store item. SetTimeShown writes one instant, E, under kEndKey, and the time
 * answers are worked out from it on each call. featureRelevant joins E with purchases, level,
 * knobs and catalogue; TryShowPopup, the store hooks and TryMakePurchase ask it afresh. Purchase
 * results arrive through listeners, are filtered by package id and go on to the purchaseResult
 * callback. InitMonoSingleton hooks up the events and OnDestroy has to unhook them.
 */
#include "offers/starterpack/KVStarterPackController.h"

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreItem.h"
#include "core/app/PrefabLoader.h"

namespace {

// Debug lines go out on the maker's test devices only.
void DeviceLog(const char* line) {
    CompanyDevices* devices = CompanyDevices::Instance();
    if (devices && devices->CompanyDevice()) engine::Log::Info(line);
}

// E is written and later compared through this one clock, so a shifted DateTimeCheat time moves
// both sides of each comparison together.
engine::DateTime Now() { return DateTimeCheat::UtcNow(); }

engine::DateTime StoredEnd() { return MXRDateTime::Parse(CPlayerPrefs::GetString(KVStarterPackController::kEndKey), Now()); }

int Level() { return MetaGameBehavior::Current().PlayerLevel(); }

std::string TextOf(const engine::Json& package, const char* key) {
    if (!package.is_object() || !package.contains(key) || !package[key].is_string()) return "";
    return package[key].get<std::string>();
}

// A value of the wrong type counts as absent: a price held as the text "4.99" gives the fallback,
// just as a missing key does.
float NumberOf(const engine::Json& package, const char* key, float fallback) {
    if (!package.is_object() || !package.contains(key) || !package[key].is_number()) return fallback;
    return package[key].get<float>();
}

// PlaceStoreItem creates the category under this title and Store_OnRefreshDisplay looks it up
// again for removal, so both have to take the text from here.
std::string CoinDealsTitle() { return Localization::Localize("coin_deals_upper", "COIN DEALS"); }

}  // namespace

// The presence of the key is the whole test, so an offer that ran out long ago still counts as
// started. That is what keeps it from starting a second time.
bool KVStarterPackController::starterPackTimerStarted() { return CPlayerPrefs::HasKey(kEndKey); }

engine::DateTime KVStarterPackController::starterPackShownAt() {
    return starterPackTimerStarted() ? StoredEnd() : Now();
}

// Before the start this is the full span, so a caller can show a countdown that has not begun.
// After E it goes negative and is not clamped, so callers test for zero or less themselves.
engine::TimeSpan KVStarterPackController::timeRemaining() {
    if (!starterPackTimerStarted()) return App::getGameEcon()->starterPackTimeSpan;
    return StoredEnd() - Now();
}

bool KVStarterPackController::HasSeenExpiredStarterPack() {
    return starterPackTimerStarted() && (StoredEnd() - Now()).TotalMinutes() < 0;
}

// This lies one more span after the stored E: with a span of 24 hours and E at Tuesday noon it
// gives Wednesday noon. IsInStarterPackDelay counts its wait from here.
engine::DateTime KVStarterPackController::starterPackEndedAt() {
    if (!starterPackTimerStarted()) return Now();
    return StoredEnd() + App::getGameEcon()->starterPackTimeSpan;
}

bool KVStarterPackController::StarterPackActive() {
    const engine::DateTime now = Now();
    return starterPackShownAt() < now && starterPackEndedAt() > now;
}

// The difference is negative up to starterPackEndedAt, so this is true from the moment the
// countdown starts and not just after it. With a span of 24 hours and a delay of 48 it turns false
// 72 hours after E. KVWaterfallSaleManager holds its sale back for as long as it is true.
bool KVStarterPackController::IsInStarterPackDelay() {
    if (!starterPackTimerStarted()) return false;
    return (Now() - starterPackEndedAt()).TotalMinutes() < App::getGameEcon()->starterPackWaterfalDelay.TotalMinutes();
}

bool KVStarterPackController::PackageMissing() {
    std::shared_ptr<engine::Json> pack = PackagesManager::GetPackageById(kPackageId);
    if (!pack) return true;
    const std::string coins = TextOf(*pack, "credit_package");
    return coins.empty() || !PackagesManager::GetPackageById(coins);
}

// The order of the tests matters for the log, which names the first reason only. A missing player
// skips the purchaser test and goes on to the others.
bool KVStarterPackController::featureRelevant() {
    Player* player = App::Player();
    GameEcon* econ = App::getGameEcon();
    if (player && player->num_purchase > 0) {
        DeviceLog("Not Showing Starter pack because this user is flagged as a purchaser");
        return false;
    }
    if (!econ->starterPackEnabled) {
        DeviceLog("Not Showing Starter pack because the feature knob is set to disabled");
        return false;
    }
    const int level = Level();
    if (level < econ->starterPackLevel) {
        DeviceLog("Not Showing Starter pack because the user is too low level");
        return false;
    }
    const bool started = starterPackTimerStarted();
    // A started countdown carries the offer past the unlock level. With unlock level 5, a player
    // at level 7 with two hours left still gets it, while one at level 7 who never started it does
    // not.
    if (!started && level > econ->starterPackLevel) {
        DeviceLog("Not Showing Starter pack because the user did not see it at the unlock level");
        return false;
    }
    if (started && (StoredEnd() - Now()).TotalMinutes() < 0) {
        DeviceLog("Not Showing Starter pack because the alloted time to show the feature has expired");
        return false;
    }
    // An offer that cannot sell is not shown.
    if (PackageMissing()) {
        DeviceLog("Not Showing Starter pack because its package or coin pack is missing from the catalogue");
        return false;
    }
    DeviceLog("Starter Pack feature relevent, should be showing popup at proper level");
    return true;
}

// Both InitMonoSingleton and the popup's OnEnable call this. The early return lets whichever comes
// first fix E, and stops each reopening of the popup from giving the player a new span.
void KVStarterPackController::SetTimeShown() {
    if (starterPackTimerStarted()) return;
    CPlayerPrefs::SetString(kEndKey, (Now() + App::getGameEcon()->starterPackTimeSpan).ToString());
    CPlayerPrefs::Save();
}

std::shared_ptr<PurchaseModel> KVStarterPackController::GetStarterPack() {
    std::shared_ptr<engine::Json> pack = PackagesManager::GetPackageById(kPackageId);
    if (!pack) return nullptr;
    auto model = std::make_shared<PurchaseModel>(*pack);
    // The starter package holds the price, while the coins come from the separate pack named in
    // "credit_package".
    std::shared_ptr<engine::Json> coins = PackagesManager::GetPackageById(TextOf(*pack, "credit_package"));
    const engine::Json none = engine::Json::object();
    // With the coin pack missing, the empty object makes the lookups below fall back to 0 credits
    // and a target price of 1. featureRelevant refuses the offer in that case, but GetStarterPack
    // can be called without it, as the popup does.
    const engine::Json& coinPack = coins ? *coins : none;
    const float credits = NumberOf(coinPack, "credits", 0);
    model->AddReward("credits", engine::Decimal(static_cast<long long>(credits)));
    model->sale_price = NumberOf(*pack, "sale_price", 0);
    model->targetSalePrice = NumberOf(coinPack, "sale_price", 1);
    return model;
}

std::shared_ptr<PurchaseModel> KVStarterPackController::Store_DetermineStarterPack() const {
    return featureRelevant() ? GetStarterPack() : nullptr;
}

bool KVStarterPackController::TryShowPopup() {
    DeviceLog("Trying to show starter pack");
    // The prompted flag is only read here; the popup's OnEnable sets it. A window that never gets
    // enabled therefore leaves the prompt still to be shown.
    if (CPlayerPrefs::GetInt(kPromptedKey) > 0 || !featureRelevant()) return false;
    if (Level() != App::getGameEcon()->starterPackLevel) return false;
    DeviceLog("Starter pack should be showing");
    // Stored before the window opens, because TryMakePurchase passes it on as the purchase point
    // when the player taps buy.
    ap = TrackerPurchasePoints::StarterPackLevelComplete;
    return MetaGameBehavior::Current().ShowUGUIMonolith("KVStarterPackPopup", false) != nullptr;
}

bool KVStarterPackController::TryMakePurchase() {
    // Relevance is tested again because the countdown can run out, or a purchase be recorded,
    // while the popup is open.
    if (!featureRelevant()) return false;
    std::shared_ptr<PurchaseModel> model = GetStarterPack();
    if (!model) return false;
    PurchaseProxy::SetCurrentPurchasePoint(ap);
    return PurchaseProxy::Purchase(*model);
}

// The callback is empty until a popup has installed one, so a purchase that completes without it
// passes quietly here.
void KVStarterPackController::OnPurchaseSuccess(const PurchaseModel& model) {
    if (purchaseResult) purchaseResult(true, model.Credits());
}

void KVStarterPackController::OnPurchaseFail() {
    if (purchaseResult) purchaseResult(false, engine::Decimal(0));
}

// The handler reports purchases of other packages too. The test is for a substring, so
// "id_starter_pack" matches and so would any longer id containing "starter_pack"; new package ids
// must keep clear of the fragment.
void KVStarterPackController::PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model) {
    if (model.InternalId().find(kIdFragment) != std::string::npos) OnPurchaseSuccess(model);
}

void KVStarterPackController::PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model) {
    if (model.InternalId().find(kIdFragment) != std::string::npos) OnPurchaseFail();
}

void KVStarterPackController::PlaceStoreItem() {
    GameStoreUI* store = GameStoreUI::Instance();
    std::shared_ptr<PurchaseModel> model = GetStarterPack();
    if (!store || !model) return;
    // An item already placed is reused and merely refreshed, so repeated store events do not pile
    // up copies.
    if (!storeItemInstance) {
        GameStoreCategory* category = store->GetOrCreateCategory(CoinDealsTitle(), true);
        engine::GameObject* prefab = PrefabLoader::LoadPrefab(GameStoreUI::kFeatureFolder, "KVStarterPackStoreItem");
        if (!category || !prefab || !category->XfmPackageContents()) return;
        engine::GameObject* made = engine::Instantiate(prefab, category->XfmPackageContents());
        if (!made) return;
        made->SetName("StarterPackItem");
        made->transform().SetSiblingIndex(category->GetFirstAvailableSiblingIndex());
        storeItemInstance = made->GetComponent<KVStarterPackStoreItem>();
        if (!storeItemInstance) return;
    }
    storeItemInstance->gameObject().SetActive(true);
    storeItemInstance->UpdateUI(*model, 1, 1, store);
}

void KVStarterPackController::Store_OnCreatePackItems() {
    if (featureRelevant()) PlaceStoreItem();
}

// Relevance can change between refreshes, so this both removes an item whose offer has ended and
// places one that is missing.
void KVStarterPackController::Store_OnRefreshDisplay() {
    if (!featureRelevant()) {
        if (!storeItemInstance) return;
        // The parent is fetched before the item is destroyed and its Ref reset, since the child
        // count below still needs it. Comparing that count with 1 rather than 0 allows for the
        // item itself still being counted.
        engine::Transform* parent = storeItemInstance->transform().parent();
        engine::Object::Destroy(&storeItemInstance->gameObject());
        storeItemInstance.reset();
        GameStoreUI* store = GameStoreUI::Instance();
        // The category goes with its last item.
        if (store && parent && parent->childCount() <= 1) {
            auto it = store->storeCategories.find(CoinDealsTitle());
            if (it != store->storeCategories.end() && it->second) {
                engine::Object::Destroy(&it->second->gameObject());
                // The map entry goes together with the category object, so a later lookup does not
                // find a destroyed category.
                store->storeCategories.erase(it);
            }
        }
        return;
    }
    PlaceStoreItem();
}

// A scene wakes its objects before it becomes the active one: a controller
// made with its scene takes that scene's type.
SceneType KVStarterPackController::StartingScene() const {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    engine::Scene* own = gameObject().scene();
    // A controller without a scene of its own, or one already in the active scene, falls through
    // to the active scene's type.
    if (own && own != engine::SceneManager::GetActiveScene()) return meta.GetSceneTypeFromSceneName(own->name());
    return meta.getActiveSceneType();
}

void KVStarterPackController::InitMonoSingleton() {
    GameEcon* econ = App::getGameEcon();
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    // Reaching the unlock level in the game scene starts the countdown before the popup shows.
    if (meta.PlayerLevel() == econ->starterPackLevel && !starterPackTimerStarted() && StartingScene() == SceneType::Game)
        SetTimeShown();
    // The store callbacks hold a Ref and test it before use instead of relying on a bare pointer
    // to the controller.
    engine::Ref<KVStarterPackController> self(this);
    createToken_ = GameStoreUI::OnCreatePackItems.Add([self] {
        if (self) self->Store_OnCreatePackItems();
    });
    refreshToken_ = GameStoreUI::OnRefreshDisplay.Add([self] {
        if (self) self->Store_OnRefreshDisplay();
    });
    processToken_ = PurchasesHandler::OnProcessPurchase.Add([](std::shared_ptr<PurchaseModel>&) {});
    purchases_.Listen(this, &KVStarterPackController::PurchasesHandler_OnPurchaseCompleted, &KVStarterPackController::PurchasesHandler_OnPurchaseFailure);
}

// Each subscription made in InitMonoSingleton needs its counterpart here, so a new one has to be
// added in both places.
void KVStarterPackController::OnDestroy() {
    GameStoreUI::OnCreatePackItems.Remove(createToken_);
    GameStoreUI::OnRefreshDisplay.Remove(refreshToken_);
    PurchasesHandler::OnProcessPurchase.Remove(processToken_);
    purchases_.Stop();
}
