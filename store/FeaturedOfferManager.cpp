/*
 * Picks one coin pack from the player's spending and puts it into the store as a bonus offer.
 * Store events drive it: creating the pack items places the item, and refreshing the display
 * updates it or places it if it's absent. Both events run DetermineFeaturedOfferPack() afresh,
 * which adds the bonus and tags the pack with an instruction. OnPurchaseCompleted() recognises
 * that tag and stores the time, and the stored time holds back further offers until the delay has
 * passed.
 */
#include "store/FeaturedOfferManager.h"

#include <cmath>
#include <limits>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/app/PrefabLoader.h"
#include "core/app/RegisterSceneFlow.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEcon.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreController.h"
#include "trivia/progression/ZBLLobbyTemplates.h"

namespace {

// The tolerance grows with the values: near 9.99 it is about 0.00001. The tiny floor lets two
// zeros compare equal, which a strict comparison against a tolerance of 0 would refuse.
bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

std::string Price(float price) { return engine::Format("{0}", price); }

}  // namespace

// ---- the item ----

void FeaturedOfferStoreItem::UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) {
    KVStoreItem::UpdateUI(pack, packIndex, totalPackItems, storeUI);
    // The discount label is optional; without it the item shows just what the base class filled
    // in.
    if (!text_percent_discount) return;
    GameEcon* econ = App::getGameEcon();
    // The stored fraction is turned back into a percentage: 10 / 100 * 100 gives "10% " before the
    // word for bonus.
    const engine::Decimal percent = FeaturedOfferManager::BonusCoinPercentage() * engine::Decimal(100);
    text_percent_discount->SetText(engine::Format("{0}% ", percent.ToString(econ ? econ->numberFormatInt : "#,##0")) +
                                   Localization::Localize("bonus_upper", "BONUS"));
}

// ---- start-up and shutdown ----

void FeaturedOfferManager::InitMonoSingleton() {
    // The store and purchase events are static and can outlive this manager, so the handlers test
    // a Ref before they use it.
    engine::Ref<FeaturedOfferManager> self(this);
    createToken_ = GameStoreUI::OnCreatePackItems.Add([self] {
        if (self) self->OnCreatePackItems();
    });
    refreshToken_ = GameStoreUI::OnRefreshDisplay.Add([self] {
        if (self) self->OnRefreshDisplay();
    });
    processToken_ = PurchasesHandler::OnProcessPurchase.Add([](std::shared_ptr<PurchaseModel>&) {});
    completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& m) {
        if (self) self->OnPurchaseCompleted(m);
    });
    // Tells OnDestroy() that the tokens are real. They start at 0, and removing them without
    // having subscribed would pass tokens that were never handed out.
    subscribed_ = true;
    LogDebug("initialized.", "#FFFFFF");
}

void FeaturedOfferManager::OnDestroy() {
    // A manager that is gone must not place its item any more.
    if (!subscribed_) return;
    GameStoreUI::OnCreatePackItems.Remove(createToken_);
    GameStoreUI::OnRefreshDisplay.Remove(refreshToken_);
    PurchasesHandler::OnProcessPurchase.Remove(processToken_);
    PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
    subscribed_ = false;
}

// ---- state ----

engine::DateTime FeaturedOfferManager::LastOfferPurchaseTime() {
    // MinValue means not loaded yet, so the preference is parsed on first need and then kept in
    // memory. Without a stored key the value stays MinValue, which lies so far back that the delay
    // counts as over.
    if (lastOfferPurchaseTime_ == engine::DateTime::MinValue && CPlayerPrefs::HasKey(kLastPurchaseKey))
        // An unreadable text gives now: the offer pauses for the full delay.
        lastOfferPurchaseTime_ = MXRDateTime::Parse(CPlayerPrefs::GetString(kLastPurchaseKey));
    return lastOfferPurchaseTime_;
}

// Updates the cached value and the preference together. The text written here must stay readable
// for MXRDateTime::Parse, which reads it back after a restart.
void FeaturedOfferManager::SetLastOfferPurchaseTime(engine::DateTime when) {
    lastOfferPurchaseTime_ = when;
    CPlayerPrefs::SetString(kLastPurchaseKey, when.ToString());
}

void FeaturedOfferManager::LogDebug(const std::string& text, const std::string& color) {
    // The time is padded to four digits and two decimals, so 12.5 seconds gives "0012.50s".
    debugLog += engine::Format("{0}s: <color={1}>{2}</color>\n",
                               engine::Format("{0:0000.00}", engine::Time::realtimeSinceStartup()), color, text);
}

// ---- choosing ----

int FeaturedOfferManager::GetPackageNearestToPrice(float priceToCompare, const std::vector<PurchaseModel>& packs) {
    if (packs.empty()) return -1;
    int best = 0;
    for (size_t i = 1; i < packs.size(); ++i) {
        // Stops at the first pack that isn't strictly nearer, so the result is the nearest overall
        // only for packs in price order. For prices 5, 10 and 20 and a target of 12, 10 beats 5 (2
        // against 7), 20 doesn't beat 10 (8 against 2), and index 1 is returned. On a tie the
        // earlier pack stays.
        if (std::fabs(packs[i].sale_price - priceToCompare) < std::fabs(packs[best].sale_price - priceToCompare))
            best = static_cast<int>(i);
        else
            break;
    }
    return best;
}

// Gives no pack unless the player has enough purchases, a known last price and no recent featured
// purchase. Then it compares the last price with the average: steady spenders get the next dearer
// coin pack, others the one nearest to the higher of both figures. The result is a copy with bonus
// and tag added.
std::optional<PurchaseModel> FeaturedOfferManager::DetermineFeaturedOfferPack() {
    Player* player = App::Player();
    if (!player || player->num_purchase < MinimumPurchases) return std::nullopt;
    const float last = player->lastItemPrice;
    // Also protects the division by the last price below.
    if (last <= 0) return std::nullopt;
    // Uses the same clock that OnPurchaseCompleted() stamps with; mixing clocks would shorten or
    // stretch the pause.
    const double hours = (DateTimeCheat::UtcNow() - LastOfferPurchaseTime()).TotalHours();
    if (hours < PostPurchaseDelayHours()) return std::nullopt;

    const float avg = player->transactionsAverageAmount;
    // The deviation is relative to the last price. An average of 9 against a last price of 10
    // gives 0.1, below the default 0.2 and so steady; an average of 5 gives 0.5 and takes the
    // other branch.
    const float spread = std::fabs(avg - last) / last;
    LogDebug("Determining Featured Offer Pack...", "#A4DE51");
    LogDebug(engine::Format("percentDifference {0} = Abs(averagePrice {1} - lastPurchasePrice {2}) / lastPurchasePrice {3} ...",
                            spread, avg, last, last),
             "#97CE71");

    std::vector<PurchaseModel> candidates;
    // Coin packs are recognised by "credits" in their internal id; a coin pack without it can't be
    // featured.
    for (PurchaseModel& pack : KVStoreController::Instance()->RetrievePurchasePacks())
        if (pack.InternalId().find("credits") != std::string::npos) candidates.push_back(std::move(pack));
    if (candidates.empty()) return std::nullopt;

    PurchaseModel chosen;
    if (spread < PurchasePercentage()) {
        LogDebug(engine::Format("percentDifference {0} is less than PurchasePercentage {1}...", spread,
                                PurchasePercentage()),
                 "#50D697");
        LogDebug(engine::Format("finding next pack higher than lastPurchasePrice {0}...", last), "#50D697");
        // The fallback when nothing costs more than the last purchase: the last candidate, which
        // is the dearest if the packs come in ascending price order.
        const PurchaseModel* next = &candidates.back();
        // Takes the first pack above the last price, and one at practically the same price doesn't
        // count as higher. After a purchase at 9.99, packs at 4.99, 9.99 and 19.99 give 19.99.
        for (const PurchaseModel& pack : candidates)
            if (!(pack.sale_price < last) && !Approximately(pack.sale_price, last)) {
                next = &pack;
                break;
            }
        chosen = *next;
        chosen.AddTrackingInfo("Feature Offer Determined", "Next Higher");
        LogDebug(engine::Format("Determined to show {0} pack!", Price(chosen.sale_price)), "#52EBF7");
    } else {
        LogDebug(engine::Format("percentDifference {0} is greater than or equal to PurchasePercentage {1}...", spread,
                                PurchasePercentage()),
                 "#7AEDD7");
        // Taking the higher figure keeps one small purchase from pulling the offer down: an
        // average of 20 and a last price of 5 look for a pack near 20.
        const float high = std::max(avg, last);
        // The index can't be -1, because an empty candidate list has already returned.
        chosen = candidates[GetPackageNearestToPrice(high, candidates)];
        chosen.AddTrackingInfo("Feature Offer Determined", "Current Highest");
        LogDebug(engine::Format("Higher value between avg {0} and last {1} = {2}. Finding nearest pack to the high value...",
                                avg, last, high),
                 "#7AEDD7");
        LogDebug(engine::Format("Determined to show {0}!", Price(chosen.sale_price)), "#52EBF7");
    }
    // The bonus is worked out from the pack's own credits: at 10 percent, 1,000 credits bring 100
    // extra.
    chosen.AddReward("credits", chosen.Credits() * BonusCoinPercentage());
    // OnPurchaseCompleted() knows a featured sale by this instruction alone. Without it the pause
    // would never start.
    chosen.AddInstruction(PurchaseCommands::Featured_Offer);
    return chosen;
}

// ---- placing ----

void FeaturedOfferManager::PlaceItem(const PurchaseModel& pack) {
    // Any piece that can't be obtained ends the placing quietly, and storeItemInstance may then
    // still be empty.
    GameStoreUI* store = GameStoreUI::Instance();
    if (!store) return;
    GameStoreCategory* category =
        store->GetOrCreateCategory(Localization::Localize("coin_deals_upper", "COIN DEALS"), true);
    if (!category || !category->XfmPackageContents()) return;
    // Loaded once and kept for later placements; a template set beforehand is used as it is.
    if (!itemTemplate) itemTemplate = PrefabLoader::LoadPrefab(GameStoreUI::kFeatureFolder, kTemplateName);
    if (!itemTemplate) return;
    engine::GameObject* made = engine::Instantiate(itemTemplate.get(), category->XfmPackageContents());
    if (!made) return;
    made->SetName(kTemplateName);
    storeItemInstance = made->GetComponent<FeaturedOfferStoreItem>();
    made->transform().SetSiblingIndex(category->GetFirstAvailableSiblingIndex());
    // Position and count are passed as 0 here; OnRefreshDisplay() supplies the store's real
    // numbers.
    if (storeItemInstance) storeItemInstance->UpdateUI(pack, 0, 0, store);
}

void FeaturedOfferManager::OnCreatePackItems() {
    std::optional<PurchaseModel> pack = DetermineFeaturedOfferPack();
    if (!pack) return;
    PlaceItem(*pack);
}

void FeaturedOfferManager::OnRefreshDisplay() {
    std::optional<PurchaseModel> pack = DetermineFeaturedOfferPack();
    if (!pack) return;
    GameStoreUI* store = GameStoreUI::Instance();
    if (!store) return;
    // The item may not have been placed yet, for instance if no offer was due when the store was
    // built. Placing can fail as well, hence the second test.
    if (!storeItemInstance) PlaceItem(*pack);
    if (!storeItemInstance) return;
    storeItemInstance->gameObject().SetActive(true);
    storeItemInstance->UpdateUI(*pack, store->GetStoreItemIndex(pack->InternalId()), store->CoinPackItemsCount(), store);
}

void FeaturedOfferManager::OnPurchaseCompleted(const PurchaseModel& purchased) {
    // Other purchases leave the pause alone, even when they are coin packs.
    if (!purchased.ContainsInstruction(PurchaseCommands::Featured_Offer)) return;
    SetLastOfferPurchaseTime(DateTimeCheat::UtcNow());
    // Saved straight away, so that closing the game after the purchase doesn't bring the offer
    // back early.
    PrefsSerializationManager::SavePlayerPrefs();
}

// Puts the tuning values back to their defaults first, so any override has to be applied after
// this call. The same builder then serves two template paths, the manager list's and the one in
// the title's game scene folder.
void FeaturedOfferManager::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<FeaturedOfferManager>("FeaturedOfferManager");
    auto build = [](engine::GameObject& root) { root.AddComponent<FeaturedOfferManager>(); };
    engine::Templates::Register(kManagerTemplate, build);
    KVManagerLoader::AddManagerTemplate(kManagerTemplate);
    engine::Templates::Register(std::string(ZBLLobby::kTitleFolder) + kGameScenePiecesFolder + "FeaturedOfferManager",
                                build);
}
