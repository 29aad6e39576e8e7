/*
 * Offers a sale whose package moves along a list of steps as days pass, starting from a point set
 * by what the player last paid. CanDisplayWaterfallSale checks the blocking rules and the
 * catalogue; ShowPopup then stores the dates, builds the models, opens the popup and allows one
 * purchase. Purchase events fill in gems, end the current run or offer the sale again. A waiting
 * store gets its answer through KVStoreProxyAction, which AnswerStore uses up. Settings come from
 * the app configuration and are overridden by server knobs.
 */
#include "offers/waterfall/KVWaterfallSaleManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/net/KnobsModel.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/net/ServerHandler.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/common/OfferMessages.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/waterfall/KVWaterfallSalePopup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

// Register ties these names to the handlers and InitMonoSingleton observes them on the bus, so
// both sides must use the same constants.
constexpr const char* kServerSync = "OnServerSync";
constexpr const char* kHintUsed = "OnHintUsed";

std::string TextOf(const engine::Json& package, const char* key) {
    if (!package.is_object() || !package.contains(key) || !package[key].is_string()) return "";
    return package[key].get<std::string>();
}

float NumberOf(const engine::Json& package, const char* key, float fallback) {
    if (!package.is_object() || !package.contains(key) || !package[key].is_number()) return fallback;
    return package[key].get<float>();
}

// The sale package of step `n` and the gem pack it names; null when either is missing.
std::pair<std::shared_ptr<engine::Json>, std::shared_ptr<engine::Json>> SalePackages(const std::string& id) {
    std::shared_ptr<engine::Json> sale = PackagesManager::GetPackageById(id);
    if (!sale) return {};
    const std::string gemId = TextOf(*sale, "gem_package");
    std::shared_ptr<engine::Json> gems = gemId.empty() ? nullptr : PackagesManager::GetPackageById(gemId);
    // Both packages are returned or neither, which is why callers test only the first pointer and
    // then use both.
    if (!gems) return {};
    return {sale, gems};
}

// The gems and prices a sale purchase carries.
void FillSaleContents(PurchaseModel& model, const engine::Json& sale, const engine::Json& gems) {
    // Gems are added to the model's rewards, not set, so filling the same model twice would count
    // them twice. PurchasesHandler_OnProcessPurchase tests for existing gems for this reason.
    model.AddReward("gems", engine::Decimal(static_cast<long long>(NumberOf(gems, "gems", 0))));
    model.sale_price = NumberOf(sale, "sale_price", 0);
    model.targetSalePrice = NumberOf(gems, "sale_price", 1);
    const std::string regular = TextOf(gems, "regular_price");
    // The gem pack's regular price wins if it is a non-empty text. Without it, a sale_price of
    // 4.99 is written as "$4.99", in the invariant culture so that the device's language does not
    // change the separators.
    model.price = regular.empty() ? engine::ToString(model.sale_price, "$#,##0.00", engine::Culture::Invariant())
                                  : regular;
}

// The sale's dates are stored and compared in server time, so setting the device clock forward
// does not by itself move the steps.
engine::DateTime ServerNow() { return ServerHandler::ServerTime(); }

}  // namespace

void KVWaterfallSaleManager::Register() {
    engine::TypeRegistry::Register<KVWaterfallSaleManager>("KVWaterfallSaleManager");
    NotificationCenter::RegisterHandler<KVWaterfallSaleManager>(kServerSync, &KVWaterfallSaleManager::OnServerSync);
    NotificationCenter::RegisterHandler<KVWaterfallSaleManager>(kHintUsed, &KVWaterfallSaleManager::OnHintUsed);
    engine::Templates::Register(kManagerTemplate,
                                [](engine::GameObject& root) { root.AddComponent<KVWaterfallSaleManager>(); });
    // Handing the template to the loader is what gets the manager created along with the others;
    // registering the template alone only makes it known.
    KVManagerLoader::AddManagerTemplate(kManagerTemplate);
    KVWaterfallSalePopup::Register();
}

void KVWaterfallSaleManager::InitMonoSingleton() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kServerSync);
        bus->AddObserver(this, kHintUsed);
        // Remembers that the observers were really added, so OnDestroy removes them only in that
        // case.
        observing_ = true;
    }
    // These are starting values; OnServerSync may replace them later with whatever the knobs
    // contain.
    if (AppConfigs* config = App::Configuration(); config && config->econConfig) {
        waterfallEnabled = config->econConfig->KVWaterfall;
        PriceReductionInterval = config->econConfig->KVWaterfallIntervalDays;
        MinutesToDisplay = config->econConfig->WaterfallDisplayMinutes;
    }
    // The three purchase callbacks capture a bare this, so their tokens must be removed before the
    // manager goes, or a later purchase event would call into a destroyed object.
    processToken_ = PurchasesHandler::OnProcessPurchase.Add(
        [this](std::shared_ptr<PurchaseModel>& model) { PurchasesHandler_OnProcessPurchase(model); });
    completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add(
        [this](const PurchaseModel& model) { PurchasesHandler_OnPurchaseCompleted(model); });
    failedToken_ = PurchasesHandler::OnPurchaseFailure.Add(
        [this](const PurchaseModel& model) { PurchasesHandler_OnPurchaseFailure(model); });
    listening_ = true;
}

void KVWaterfallSaleManager::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->RemoveObserver(this, kServerSync);
            bus->RemoveObserver(this, kHintUsed);
        }
    observing_ = false;
    if (listening_) {
        PurchasesHandler::OnProcessPurchase.Remove(processToken_);
        PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
        PurchasesHandler::OnPurchaseFailure.Remove(failedToken_);
    }
    // With both flags cleared, a second call would remove nothing.
    listening_ = false;
}

// ---- settings ----

void KVWaterfallSaleManager::OnHintUsed(const Notification&) { hintUsed = true; }

// Storage, knobs or the sales section may each be absent, and then the present settings stay as
// they are.
void KVWaterfallSaleManager::OnServerSync(const Notification&) {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    std::shared_ptr<engine::Json> section = knobs ? knobs->getSalesLogic() : nullptr;
    if (section) ReadKnobs(*section);
}

void KVWaterfallSaleManager::ReadKnobs(const engine::Json& salesLogic) {
    if (!salesLogic.is_object()) return;
    auto flag = [&](const char* key, bool& field) {
        auto it = salesLogic.find(key);
        // A missing key or a value of another type leaves the field alone, so the server may send
        // just the settings it wants to change.
        if (it != salesLogic.end() && it->is_boolean()) field = it->get<bool>();
    };
    // Whole numbers only: a fraction, a text or a number too big is not taken.
    auto whole = [&](const char* key, int& field) {
        auto it = salesLogic.find(key);
        if (it == salesLogic.end() || !it->is_number_integer()) return;
        const long long v = it->get<long long>();
        // The range test comes before the cast: 3000000000 is a whole number but exceeds
        // 2147483647, so the old value is kept.
        if (v >= INT32_MIN && v <= INT32_MAX) field = static_cast<int>(v);
    };
    flag("kvwaterfall", waterfallEnabled);
    whole("kvwaterfall_interval", PriceReductionInterval);
    whole("kvwaterfall_display", MinutesToDisplay);
    whole("kvwaterfall_level", LevelLock);
    flag("kvwaterfall_ooc", waterfallOOC);
}

bool KVWaterfallSaleManager::IsFeatureEnabled() const {
    return MetaGameBehavior::Current().PlayerLevel() >= LevelLock && waterfallEnabled;
}

engine::TimeSpan KVWaterfallSaleManager::Interval() const {
    // The testing switch changes only the unit: an interval of 3 means three days normally and
    // three minutes with it on.
    return qahack_useMinutes ? engine::TimeSpan::FromMinutes(PriceReductionInterval)
                             : engine::TimeSpan::FromDays(PriceReductionInterval);
}

// ---- the stored dates ----

void KVWaterfallSaleManager::StoreDate(const char* key, engine::DateTime value) {
    // The date is kept as the decimal text of its binary form, the same form ReadDate parses back.
    engine::PlayerPrefs::SetString(key, std::to_string(value.ToBinary()));
}

namespace {
engine::DateTime ReadDate(const char* key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "0");
    long long binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text has to be a number. For "12x" the parser stops at the x and the result is
    // MinValue, so a damaged date reads as very long ago instead of blocking the sale.
    if (error != std::errc() || end != text.data() + text.size()) return engine::DateTime::MinValue;
    return engine::DateTime::FromBinary(binary);
}
}  // namespace

// The start counts as set by the key alone, whatever its value. A completed sale deletes the key,
// which is how a run ends.
bool KVWaterfallSaleManager::HasStarted() { return engine::PlayerPrefs::HasKey(kStartedKey); }
engine::DateTime KVWaterfallSaleManager::StartedAt() { return ReadDate(kStartedKey); }
engine::DateTime KVWaterfallSaleManager::LastSeenAt() { return ReadDate(kLastSeenKey); }

// ---- the show rule ----

namespace {
enum class Block { None, Feature, Network, Hint, StarterDelay, Fomo, Purchase, Seen, OutOfCoins, Scene, Package };
}

// Returns the first rule that holds the sale back. CanDisplayWaterfallSale only asks whether it is
// None, so reordering the tests changes the reason given but not the verdict.
static Block FirstBlock(const KVWaterfallSaleManager& m, bool oocFlow, engine::TimeSpan interval) {
    if (!m.IsFeatureEnabled()) return Block::Feature;
    if (!NetworkConnectivityPinger::Connected()) return Block::Network;
    if (!m.hintUsed) return Block::Hint;
    // Covers the starter pack's own countdown as well as the wait after it; a player who never
    // started that countdown is not held back.
    if (KVStarterPackController::IsInStarterPackDelay()) return Block::StarterDelay;
    if (FOMOPackEventHandler* fomo = FOMOPackEventHandler::Instance(); fomo && fomo->AvailableShow())
        return Block::Fomo;
    const engine::DateTime now = ServerNow();
    Player* player = App::Player();
    // With an interval of 3 days, a purchase made 2 days ago blocks the sale and one made exactly
    // 3 days ago does not. A total of zero turns the rule off, so a last purchase date alone does
    // not block.
    if (player && now - player->last_purchase < interval && player->total_purchased != 0) return Block::Purchase;
    // The out-of-coins flow skips this rule: a sale seen yesterday stays away from the lobby but
    // may still come up when coins run out, provided the next test allows that flow.
    if (now - KVWaterfallSaleManager::LastSeenAt() < interval && m.waterFallSeen && !oocFlow) return Block::Seen;
    if (oocFlow && !m.waterfallOOC) return Block::OutOfCoins;
    // Without a scene dictator the scene is taken as Bootstrap, and the popup rules for that type
    // decide.
    SceneDictator* scenes = SceneDictator::InstanceExists() ? SceneDictator::Instance() : nullptr;
    const SceneType scene = scenes ? scenes->GetActiveSceneType() : SceneType::Bootstrap;
    if (!MetaGameBehavior::Current().ArePopupsAllowedForSceneType(scene)) return Block::Scene;
    return Block::None;
}

bool KVWaterfallSaleManager::CanDisplayWaterfallSale(bool oocFlow) {
    if (FirstBlock(*this, oocFlow, Interval()) != Block::None) return false;
    // A title whose table lacks the step's package or its gem pack sells nothing.
    if (!SalePackages(kPackagePrefix + std::to_string(GetSaleInterval())).first) {
        if (!missingLogged_)
            engine::Log::Warning("Waterfall sale not shown: " + std::string(kPackagePrefix) +
                                 std::to_string(GetSaleInterval()) + " or its gem package is missing");
        // This check may run often, so the warning is written once per manager and later misses
        // are silent.
        missingLogged_ = true;
        return false;
    }
    return true;
}

// Produces a readable status for testers. Dates are the last event plus the interval: a purchase
// on the 1st with 3 days reads as blocked until the 4th. CanDisplayWaterfallSale runs further
// tests, such as scene and package, and has the final word.
std::string KVWaterfallSaleManager::QAHACK_CurrentShowLogic() const {
    if (!IsFeatureEnabled()) return "Feature Disabled";
    if (!NetworkConnectivityPinger::Connected()) return "No Network Connection";
    if (!hintUsed) return "Hint not used";
    const engine::DateTime now = ServerNow();
    Player* player = App::Player();
    if (player && now - player->last_purchase < Interval() && player->total_purchased != 0)
        return engine::Format("Blocked by purchase until {0}", (player->last_purchase + Interval()).ToString());
    if (now - LastSeenAt() < Interval() && waterFallSeen)
        return engine::Format("Already seen, next showing {0}", (LastSeenAt() + Interval()).ToString());
    if (FOMOPackEventHandler* fomo = FOMOPackEventHandler::Instance(); fomo && fomo->AvailableShow())
        return "Blocked by FOMO";
    return "Ready To Show";
}

// ---- the steps ----

int KVWaterfallSaleManager::SpendingTier() const {
    // The bands are tested from the highest price down, so the first match is the right one: a
    // last purchase of 24.99 fails 49.99, passes 19.99 and gives 1. A higher spender starts
    // earlier in the list of steps.
    Player* player = App::Player();
    const float last = player ? player->lastPurchasePrice : 0.0f;
    if (last >= 49.99f) return 0;
    if (last >= 19.99f) return 1;
    if (last >= 9.99f) return 2;
    // A missing player counts as one who never bought. Tier 4 also needs an expired starter pack;
    // a new player whose starter pack is unseen or still running gets 3.
    const bool neverBought = !player || (player->num_purchase <= 0 && player->total_purchased == 0);
    if (neverBought && KVStarterPackController::HasSeenExpiredStarterPack()) return 4;
    return 3;
}

// Adds the steps earned by waiting to the starting tier and stops at the last level. With 6
// levels, an interval of 3 days and tier 3, 7 days give 7 / 3 = 2 steps and index 5; after 10 days
// the sum is 6 and is held at 5.
int KVWaterfallSaleManager::CurrentStepIndex() const {
    const int last = std::max(PriceReductionLevels - 1, 0);
    int steps = 0;
    if (HasStarted()) {
        const engine::TimeSpan elapsed = ServerNow() - StartedAt();
        // Server time can lie before the stored start; the lower bound keeps that from giving
        // negative steps.
        const int units = std::max(0, qahack_useMinutes ? elapsed.Minutes() : elapsed.Days());
        // The divisor is at least 1, because the interval comes from settings and a zero there
        // would divide by zero.
        steps = std::min(units / std::max(PriceReductionInterval, 1), last);
    }
    return std::min(SpendingTier() + steps, last);
}

// The result is the number that ends a package id, not a length of time. An index outside
// packageMapping gives 0, and the package lookup then decides whether such a step can sell.
int KVWaterfallSaleManager::GetSaleInterval() const {
    const int index = CurrentStepIndex();
    if (index < 0 || index >= static_cast<int>(packageMapping.size())) return 0;
    return packageMapping[index];
}

// ---- models and displays ----

bool KVWaterfallSaleManager::GeneratePackages() {
    const int n = GetSaleInterval();
    auto [sale, gems] = SalePackages(kPackagePrefix + std::to_string(n));
    if (!sale) {
        // Clearing both models makes the getters return empty texts and "0", and
        // BuyWaterfallSpecial do nothing, instead of keeping the previous step's offer.
        purchaseModel.reset();
        valueModel.reset();
        return false;
    }
    valueModel = std::make_shared<PurchaseModel>(*gems);
    purchaseModel = std::make_shared<PurchaseModel>(*sale);
    // The step goes into the modifier, so step 3 is tagged "sale_waterfall_3".
    purchaseModel->ltoModifier = engine::Format("sale_waterfall_{0}", n);
    // The shown price is the sale's own; the model then carries what the grant
    // needs, so a purchase recovered before this manager exists still has its gems.
    displayPrice_ = purchaseModel->LocalPrice();
    FillSaleContents(*purchaseModel, *sale, *gems);
    return true;
}

// Uses the text saved in GeneratePackages, since FillSaleContents may since have put the gem
// pack's regular price into the model.
std::string KVWaterfallSaleManager::GetPrice() const { return purchaseModel ? displayPrice_ : std::string(); }
std::string KVWaterfallSaleManager::GetValue() const { return valueModel ? valueModel->LocalPrice() : std::string(); }

std::string KVWaterfallSaleManager::GetGems() const {
    const GameEcon* econ = App::getGameEcon();
    return valueModel ? valueModel->Gems().ToString(econ ? econ->numberFormatInt : "#,##0") : "0";
}

void KVWaterfallSaleManager::BuyWaterfallSpecial() {
    if (!canPurchase || !purchaseModel) return;
    // Cleared before the purchase starts, so a second tap is ignored. A completed or failed sale
    // purchase sets it again, as does the next ShowPopup.
    canPurchase = false;
    PurchaseProxy::Purchase(*purchaseModel);
}

// ---- showing ----

KVWaterfallSalePopup* KVWaterfallSaleManager::OpenPopup(bool flyout, bool head) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    KVWaterfallSalePopup* popup = flyout ? meta.ShowUGUIFlyOut<KVWaterfallSalePopup>(head)
                                         : meta.ShowUGUIMonolith<KVWaterfallSalePopup>(head);
    // Stored even when no window came up, so the result handlers do not go on using an earlier
    // popup.
    currentPopup = popup;
    return popup;
}

// Opens the sale without asking CanDisplayWaterfallSale, so the blocking rules apply only if the
// caller has checked them first.
void KVWaterfallSaleManager::ShowPopup(bool oocFlow, std::function<void(bool)> storeCloseCallback) {
    const engine::DateTime now = ServerNow();
    StoreDate(kLastSeenKey, now);
    waterFallSeen = true;
    Player* player = App::Player();
    // A run begins at the first showing, or anew if the player bought something since the last
    // start. Started on the 1st with a purchase on the 5th, a showing on the 9th stores the 9th
    // and the waiting steps return to zero.
    if (!HasStarted() || (player && StartedAt() < player->last_purchase)) StoreDate(kStartedKey, now);
    PrefsSerializationManager::SavePlayerPrefs();
    // Comes after the start date, because the step is counted from it, and before the popup opens,
    // so that the getters already have prices and gems to give.
    GeneratePackages();
    ++popupsOpened;
    KVWaterfallSalePopup* popup = OpenPopup(oocFlow, false);
    KVStoreProxyAction = std::move(storeCloseCallback);
    if (KVStoreProxyAction && popup) {
        engine::Ref<KVWaterfallSaleManager> self(this);
        // A close action the popup already has is kept and runs first; the store is told
        // afterwards that nothing was bought.
        std::function<void()> before = std::move(popup->Action_OnClose);
        popup->Action_OnClose = [self, before] {
            if (before) before();
            if (self) self->AnswerStore(false);
        };
    }
    // The out-of-coins flow takes precedence over the scene, so a sale opened that way inside the
    // game is still recorded as Sale_OOC.
    TrackerPurchasePoints point = TrackerPurchasePoints::Lobby_Sale;
    if (oocFlow)
        point = TrackerPurchasePoints::Sale_OOC;
    else if (SceneDictator::InstanceExists() && SceneDictator::Instance()->IsInGameScene())
        point = TrackerPurchasePoints::Game_Sale;
    PurchaseProxy::SetCurrentPurchasePoint(point);
    canPurchase = true;
}

// ---- purchase results ----

void KVWaterfallSaleManager::PurchasesHandler_OnProcessPurchase(std::shared_ptr<PurchaseModel>& model) {
    if (!model) return;
    const std::string id = model->InternalId();
    if (id.empty() || id.find(kIdFragment) == std::string::npos) return;
    // A model made by GeneratePackages already carries them.
    if (model->Gems() > 0) return;
    // The contents are found from the purchase's own id and not from the current step, which may
    // have moved on since the purchase began.
    auto [sale, gems] = SalePackages(id);
    if (!sale) return;
    FillSaleContents(*model, *sale, *gems);
}

void KVWaterfallSaleManager::PurchasesHandler_OnPurchaseCompleted(const PurchaseModel& model) {
    if (model.InternalId().find(kIdFragment) == std::string::npos) return;
    const int gems = model.Gems().ToInt();
    // With the start gone, HasStarted is false and the next showing begins a new run from the
    // player's tier.
    engine::PlayerPrefs::DeleteKey(kStartedKey);
    canPurchase = true;
    if (!currentPopup) return;
    if (KVStoreProxyAction) {
        engine::Ref<KVWaterfallSaleManager> self(this);
        // Replaces the close action that would have answered false, and does so before the
        // animation starts, so a close at any later point tells the store that the sale was
        // bought.
        currentPopup->Action_OnClose = [self] {
            if (self) self->AnswerStore(true);
        };
    }
    currentPopup->AnimateCoins(gems);
}

void KVWaterfallSaleManager::PurchasesHandler_OnPurchaseFailure(const PurchaseModel& model) {
    if (model.InternalId().find(kIdFragment) == std::string::npos) return;
    canPurchase = true;
    // Read while the failed popup is still current and passed on by value, so the retry opens in
    // the same kind of window after this one has closed.
    const bool flyout = currentPopup && currentPopup->myQueueName == kFlyoutQueue;
    // Closing the failed sale does not report to the store.
    if (flyout) currentPopup->Action_OnClose = nullptr;
    OfferMessages::Options options;
    options.window = flyout ? OfferMessages::Window::FlyOut : OfferMessages::Window::Main;
    options.showNext = true;
    engine::Ref<KVWaterfallSaleManager> self(this);
    options.onOk = [self, flyout] {
        if (self) self->OfferAgainAfterFailure(flyout);
    };
    OfferMessages::PurchaseFailed(options);
    if (currentPopup) currentPopup->Close();
}

// Reuses the models from ShowPopup, so the player is offered the same step again and the stored
// dates do not change. The store callback was left unanswered by the flyout's close, which lets
// this popup still report to it.
void KVWaterfallSaleManager::OfferAgainAfterFailure(bool flyout) {
    KVWaterfallSalePopup* popup = OpenPopup(flyout, true);
    if (!popup || !KVStoreProxyAction) return;
    engine::Ref<KVWaterfallSaleManager> self(this);
    popup->Action_OnClose = [self] {
        if (self) self->AnswerStore(false);
    };
}

void KVWaterfallSaleManager::AnswerStore(bool bought) {
    if (!KVStoreProxyAction) return;
    // The member is emptied before the call, so the store hears one answer even if several close
    // actions fire. It also lets the callback open a new sale with its own store callback without
    // that being wiped afterwards. A moved-from std::function has no guaranteed state, hence the
    // explicit nullptr.
    auto callback = std::move(KVStoreProxyAction);
    KVStoreProxyAction = nullptr;
    callback(bought);
}
