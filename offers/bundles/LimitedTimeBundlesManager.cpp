/*
 * Decides which sale bundles are on offer, counts how often each was bought in the current sale
 * window and puts them into the store. The knob digests fill the schedule and patch caps and
 * intervals, the availability checks combine these with the purchase counts, and the listeners
 * added in Awake drive the store display and the counting. The bundle map is built on first use
 * and then kept, even when it came out empty, so the catalogue has to be ready before the first
 * call that needs it. Counts are stored under the window's text, so a new window starts from zero.
 */
#include "offers/bundles/LimitedTimeBundlesManager.h"

#include <climits>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/PrefabLoader.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "events/framework/LenientJson.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/KnobValue.h"
#include "offers/bundles/LimitedTimeBundlesHeader.h"
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreUI.h"
#include "titles/editions/HVSEcon.h"

using engine::DateTime;
using engine::Json;
using engine::PlayerPrefs;

const std::map<std::string, std::string> LimitedTimeBundlesManager::BundleLocKeys = {
    {"id_bundles5", "starter_collector_bundle_upper"},
    {"id_bundles6", "snl_bundle"},
    {"zorbalee_bundle1", "starter_collector_bundle_upper"},
};

// Fallback titles for when no localized one is found; TitleOf upper-cases them, so the mixed case
// here is not what the item shows.
const std::map<std::string, std::string> LimitedTimeBundlesManager::BundleTitles = {
    {"id_bundles5", "STARTER BUNDLE"},
    {"id_bundles6", "Snakes & Ladders Bundle"},
    {"zorbalee_bundle1", "STARTER BUNDLE"},
};

namespace {

// Compared with App::Game() as a number; it selects the medium bundle's id and the popup cap taken
// from HVSEcon.
constexpr int kReligiousTitle = 25;

std::string IdOf(const Json& record) {
    const Json* id = engine::Find(record, "id");
    return id ? KnobValue::TextForm(*id) : std::string();
}

// The record of the catalogue's bundle list whose "id" is `id`, or null.
CataloguePackage CatalogueBundle(const std::string& id) {
    // Null and non-object records are passed over before their id is read; the first match wins.
    for (const CataloguePackage& record : PackagesManager::getDef().BundlesPackages())
        if (record && record->is_object() && IdOf(*record) == id) return record;
    return nullptr;
}

// A knob value as text: null or absent reads as an empty text.
std::string Text(const Json& entry, const char* key) {
    const Json* v = entry.is_object() ? KnobValue::Get(entry, key) : nullptr;
    return v ? KnobValue::TextForm(*v) : std::string();
}

}  // namespace

std::string LimitedTimeBundlesManager::MEDIUM() {
    // The id depends on the running title, so it is worked out at each call instead of being a
    // constant. Lookups for the medium bundle should go through here, or they will miss it on
    // titles 17, 24 and 25.
    const int title = static_cast<int>(App::Game());
    return title == 17 || title == 24 || title == kReligiousTitle ? "zorbalee_bundle1" : "id_bundles5";
}

LimitedTimeBundlesManager::BundleMap& LimitedTimeBundlesManager::BundlesPackages() {
    if (!bundles_) {
        bundles_ = std::make_unique<BundleMap>();
        bundleKeys_ = std::make_unique<std::vector<std::string>>();
        // This order is also the order of BundlePackagesKeys(): the big bundle comes first when
        // the catalogue has it, and ShouldShowBundlesPopup looks at the front key.
        for (const std::string& key : {std::string(kBigBundle), MEDIUM()}) {
            CataloguePackage record = CatalogueBundle(key);
            // A bundle the catalogue lacks is left out instead of being stored as null, and the
            // count test keeps the key list free of repeats.
            if (!record || bundles_->count(key)) continue;
            (*bundles_)[key] = record;
            bundleKeys_->push_back(key);
        }
    }
    return *bundles_;
}

const std::vector<std::string>& LimitedTimeBundlesManager::BundlePackagesKeys() {
    // Called for its side effect: bundleKeys_ is filled together with the map and is null until
    // then.
    BundlesPackages();
    return *bundleKeys_;
}

std::map<std::string, LimitedTimeBundlesManager::PurchaseCounts>&
LimitedTimeBundlesManager::BundlePurchaseCountsPerTimeFrame() {
    if (!counts_) {
        counts_ = std::make_unique<std::map<std::string, PurchaseCounts>>();
        bool ok = false;
        // The stored form is an object of windows, each an object of bundle ids and counts. Text
        // that does not parse leaves the map empty, while a bad window or a count that is not an
        // integer is skipped on its own and the rest still loads.
        const Json stored = engine::ParseJson(PlayerPrefs::GetString(kPurchasesKey, "{}"), &ok);
        if (ok && stored.is_object())
            for (auto window = stored.begin(); window != stored.end(); ++window) {
                if (!window.value().is_object()) continue;
                PurchaseCounts& counts = (*counts_)[window.key()];
                for (auto bundle = window.value().begin(); bundle != window.value().end(); ++bundle) {
                    int n = 0;
                    if (events_json::ReadInt(bundle.value(), n)) counts[bundle.key()] = n;
                }
            }
    }
    return *counts_;
}

// ---- knobs ----

void LimitedTimeBundlesManager::ReadSchedule(const Json& knobs) {
    // A knob set without "sch" keeps the schedule that is already there.
    const Json* schedule = KnobValue::Get(knobs, "sch");
    if (!schedule) return;
    if (!schedule->is_array()) {
        engine::Log::Warning("LimitedTimeBundlesManager: \"sch\" is not a list; the schedule is kept");
        return;
    }
    // The new list is built aside and moved in at the end, so windows are replaced as a whole. An
    // empty "sch" list therefore clears the schedule.
    std::vector<LimitedTimeframe> windows;
    for (const Json& entry : *schedule) {
        if (entry.is_null()) continue;
        // An entry without "d" or "du" reads as empty texts: the same inert window and log line.
        windows.emplace_back(Text(entry, "d"), Text(entry, "du"));
    }
    LimitedTimeframes = std::move(windows);
}

void LimitedTimeBundlesManager::DigestBundleKnobs(std::shared_ptr<Json> knobs) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    // The two digests exclude each other: this one steps aside when LTB_V2() is on, and
    // DigestBundleKnobsV2 works only then.
    if (!knobs || !knobs->is_object() || !meta.CanAccessLimitedTimeBundles() || meta.LTB_V2()) return;
    KnobValue::Read(*knobs, "lvls", Interval);
    if (const Json* cap = KnobValue::Get(*knobs, "m_bc")) {
        const int value = KnobValue::ToInt(*cap);
        BundleMap& bundles = BundlesPackages();
        // The cap is written into the bundle's record, where PurchaseCap reads it, so the knob
        // reaches both the limit text and the availability check. If the medium bundle is not in
        // the map, the knob has no effect.
        if (auto it = bundles.find(MEDIUM()); it != bundles.end()) (*it->second)["sb_pc"] = value;
    }
    if (GameEcon* econ = App::getGameEcon()) KnobValue::Read(*knobs, "ul", econ->ltb_unlockLevel);
    ReadSchedule(*knobs);
}

void LimitedTimeBundlesManager::DigestBundleKnobsV2(std::shared_ptr<Json> knobs) {
    if (!knobs || !knobs->is_object() || !MetaGameBehavior::Current().LTB_V2()) return;
    if (GameEcon* game = App::getGameEcon()) {
        LimitedTimeBundlesEcon& econ = game->LimitedTimeBundlesEcon;
        KnobValue::Read(*knobs, "b_pul", econ.BundlePopupUnlockLevel);
        KnobValue::Read(*knobs, "b_pil", econ.BundlePopupInterval);
        // The cap is kept in the econ and also copied into the record, because PurchaseCap looks
        // only at the record.
        if (KnobValue::Read(*knobs, "sb_pc", econ.StarterBundlePurchaseCap)) {
            BundleMap& bundles = BundlesPackages();
            if (auto it = bundles.find(MEDIUM()); it != bundles.end())
                (*it->second)["sb_pc"] = econ.StarterBundlePurchaseCap;
        }
    }
    // ReadSchedule does not report whether the key was there, so its presence is tested here.
    // Otherwise a knob set without "sch" could pin an older schedule to the medium bundle.
    const bool hadSchedule = KnobValue::Get(*knobs, "sch") != nullptr;
    ReadSchedule(*knobs);
    // The first schedule is the medium bundle's own for the run.
    if (hadSchedule && !BundleTimeframes.count(MEDIUM())) BundleTimeframes[MEDIUM()] = LimitedTimeframes;
}

// ---- windows and availability ----

std::optional<LimitedTimeframe> LimitedTimeBundlesManager::GetValidLimitedTimeframe(
    const std::vector<LimitedTimeframe>* windows) {
    if (!windows) return std::nullopt;
    // One reading of the clock serves the whole search, so all windows are judged at the same
    // moment. Where windows overlap, the earlier one in the list wins.
    const DateTime now = DateTimeCheat::Now();
    for (const LimitedTimeframe& window : *windows)
        if (window.IsWithinTimeFrame(now)) return window;
    return std::nullopt;
}

std::optional<LimitedTimeframe> LimitedTimeBundlesManager::GetCurrentLimitedTimeframe() {
    return GetValidLimitedTimeframe(&LimitedTimeframes);
}

DateTime LimitedTimeBundlesManager::GetCurrentOfferEndTime() {
    std::optional<LimitedTimeframe> window = GetCurrentLimitedTimeframe();
    // MinValue stands for "no window"; the header's countdown turns it into "00:00:00".
    return window ? window->GetEndDate() : DateTime::MinValue;
}

// Null means either that no window is open or that nothing was recorded in the open one; callers
// treat both as zero purchases. The pointer leads into the kept map, so it must not be held across
// ResetStatics.
const LimitedTimeBundlesManager::PurchaseCounts* LimitedTimeBundlesManager::GetCurrentBundlePurchaseCounts() {
    std::optional<LimitedTimeframe> window = GetCurrentLimitedTimeframe();
    if (!window) return nullptr;
    auto& all = BundlePurchaseCountsPerTimeFrame();
    // The window's text is the key, and AddBundlePurchaseCountForTimeFrame uses the same one. A
    // schedule change that alters this text starts a fresh count.
    auto it = all.find(window->ToString());
    return it == all.end() ? nullptr : &it->second;
}

int LimitedTimeBundlesManager::GetCurrentCountOfBundlePurchase(const std::string& bundleId) {
    const PurchaseCounts* counts = GetCurrentBundlePurchaseCounts();
    if (!counts) return 0;
    auto it = counts->find(bundleId);
    return it == counts->end() ? 0 : it->second;
}

// INT_MAX doubles as the "no cap" mark, and PurchaseCap logs an error each time it falls back on
// it.
bool LimitedTimeBundlesManager::Uncapped(const Json& record) { return PurchaseCap(record) == INT_MAX; }

int LimitedTimeBundlesManager::PurchaseCap(const Json& record) {
    int cap = 0;
    const Json* value = engine::Find(record, "sb_pc");
    if (value && KnobValue::TryInt(*value, cap)) return cap;
    engine::Log::Error("LimitedTimeBundlesManager: bundle " + IdOf(record) +
                       " has no whole-number \"sb_pc\"; it is sold without a cap");
    return INT_MAX;
}

LimitedTimeBundlesManager::BundleMap LimitedTimeBundlesManager::GetAllBundles() { return BundlesPackages(); }

LimitedTimeBundlesManager::BundleMap LimitedTimeBundlesManager::GetAvailableBundles() {
    // The pruning works on a copy of the map, so the kept one still holds every bundle the
    // catalogue gave.
    BundleMap available = BundlesPackages();
    // Only bundles with windows of their own are tested here; the general schedule is checked in
    // HaveBundlesToShow.
    for (const auto& [key, windows] : BundleTimeframes)
        if (available.count(key) && !GetValidLimitedTimeframe(&windows)) available.erase(key);
    // With a cap of 8 a bundle stays on offer at 7 purchases and drops out at 8. Counts belong to
    // the open window, so it can come back in the next one.
    if (const PurchaseCounts* counts = GetCurrentBundlePurchaseCounts())
        for (const auto& [id, count] : *counts) {
            auto it = available.find(id);
            if (it != available.end() && it->second && count >= PurchaseCap(*it->second)) available.erase(it);
        }
    return available;
}

bool LimitedTimeBundlesManager::HaveBundlesToShow() {
    return MetaGameBehavior::Current().CanAccessLimitedTimeBundles() && GetCurrentLimitedTimeframe() &&
           !GetAvailableBundles().empty();
}

void LimitedTimeBundlesManager::AddBundlePurchaseCountForTimeFrame(const std::string& bundleId) {
    std::optional<LimitedTimeframe> window = GetCurrentLimitedTimeframe();
    if (!window) {
        engine::Log::Error("Can't Add Bundle Purchase Count For Timeframe because Timeframe is null.");
        return;
    }
    auto& all = BundlePurchaseCountsPerTimeFrame();
    // Both lookups create what is missing, with the count at zero, so the first purchase in a
    // window gives 1.
    ++all[window->ToString()][bundleId];
    // The whole map is written out, earlier windows included, because the stored text is replaced
    // as one piece.
    Json stored = Json::object();
    for (const auto& [key, counts] : all) {
        Json inner = Json::object();
        for (const auto& [id, n] : counts) inner[id] = n;
        stored[key] = inner;
    }
    PlayerPrefs::SetString(kPurchasesKey, engine::Dump(stored));
    // Saved at once, so the count does not depend on a later save.
    PrefsSerializationManager::SavePlayerPrefs();
}

// ---- the popup rule and the status ----

bool LimitedTimeBundlesManager::ShouldShowBundlesPopup() {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    LimitedTimeBundlesStatus& status = Status();
    if (meta.LTB_V2()) {
        GameEcon* game = App::getGameEcon();
        if (!game) return false;
        const LimitedTimeBundlesEcon& econ = game->LimitedTimeBundlesEcon;
        const auto& keys = BundlePackagesKeys();
        // The level has to be above the unlock level. With an unlock level of 10, level 10 gets no
        // popup, level 11 gets it without regard to the interval, and from level 12 the interval
        // decides; the other checks below apply throughout.
        if (meta.PlayerLevel() <= econ.BundlePopupUnlockLevel) return false;
        // One purchase of the first bundle in the current window is enough to stop the popup for
        // that window.
        if (keys.empty() || GetCurrentCountOfBundlePurchase(keys.front()) != 0) return false;
        if (status.TimesPopupShown >= econ.BundlePopupMaxCapToShow || !HaveBundlesToShow()) return false;
        if (meta.PlayerLevel() == econ.BundlePopupUnlockLevel + 1) return true;
        return meta.ShouldShowLTBPopup(status.LevelsSincePopupShown, econ.BundlePopupInterval);
    }
    if (!HaveBundlesToShow()) return false;
    if (static_cast<int>(App::Game()) == kReligiousTitle) {
        HVSEcon* religious = App::GetGameSpecificEcon<HVSEcon>();
        // When the title's own econ is not available, a default-constructed one supplies the cap.
        const int cap = religious ? religious->maxLTBPopupCanBeShown : HVSEcon().maxLTBPopupCanBeShown;
        if (status.TimesPopupShown >= cap) return false;
    }
    return meta.ShouldShowLTBPopup(status.LevelsSincePopupShown, Interval);
}

// This count feeds the interval test in ShouldShowBundlesPopup.
void LimitedTimeBundlesManager::OnLevelComplete() { ++Status().LevelsSincePopupShown; }

LimitedTimeBundlesStatus& LimitedTimeBundlesManager::Status() {
    if (!status_) {
        status_ = std::make_unique<LimitedTimeBundlesStatus>();
        status_->LoadFromJSON();
    }
    return *status_;
}

void LimitedTimeBundlesManager::OnPurchaseCompleted(const PurchaseModel& purchase) {
    // The text "bundle" inside the id marks a bundle purchase, so other purchases leave before the
    // catalogue is searched.
    const std::string id = purchase.InternalId();
    // A bundle bought while no bundle display is alive is not counted.
    if (id.find("bundle") == std::string::npos || !CurrentPackDisplay) return;
    CataloguePackage record = CatalogueBundle(id);
    if (!record) {
        engine::Log::Error("Could not find bundle for id " + id + " but it seems to be a bundle.");
        return;
    }
    AddBundlePurchaseCountForTimeFrame(IdOf(*record));
}

// ---- the store ----

int LimitedTimeBundlesManager::GetHighestExtraDisplay() {
    const BundleMap available = GetAvailableBundles();
    // The first available bundle in this order decides, the medium one before the big one; their
    // values are not compared. If that bundle has no "xtra", the answer is 0 and the next one is
    // not tried.
    for (const std::string& key : {MEDIUM(), std::string(kBigBundle)}) {
        auto it = available.find(key);
        if (it == available.end() || !it->second) continue;
        const Json* extra = engine::Find(*it->second, "xtra");
        return extra ? KnobValue::ToInt(*extra) : 0;
    }
    return 0;
}

engine::GameObject* LimitedTimeBundlesManager::HeaderTemplate() {
    // Only a successful load is kept; after a null result the next call tries again.
    if (!headerTemplate_) headerTemplate_ = PrefabLoader::LoadPrefab(GameStoreUI::kFeatureFolder, kHeaderTemplate);
    return headerTemplate_;
}

engine::GameObject* LimitedTimeBundlesManager::ItemTemplate() {
    if (!itemTemplate_) itemTemplate_ = PrefabLoader::LoadPrefab(GameStoreUI::kFeatureFolder, kItemTemplate);
    return itemTemplate_;
}

void LimitedTimeBundlesManager::OnStoreCreatePackItems() {
    if (!HaveBundlesToShow()) return;
    GameStoreUI* store = GameStoreUI::Instance();
    if (!store) return;
    // The category is remembered between calls and fetched again when the reference is empty.
    if (!storeCategory_) storeCategory_ = store->GetOrCreateCategory(kStoreCategory, false);
    GameStoreCategory* category = storeCategory_.get();
    engine::Transform* contents = category ? category->XfmPackageContents() : nullptr;
    if (!contents) return;
    // The header is optional and is made before the pack items, so it comes ahead of them in the
    // contents. If its template cannot be loaded, the items are still created.
    if (MetaGameBehavior::Current().AvailableLimitedTimeBundlesHeader()) {
        if (engine::GameObject* prefab = HeaderTemplate()) {
            engine::GameObject* made = engine::Instantiate(prefab, contents);
            if (auto* header = made ? made->GetComponent<LimitedTimeBundlesHeader>() : nullptr)
                header->Setup(std::to_string(GetHighestExtraDisplay()), GetCurrentOfferEndTime());
        }
    }
    auto& group = category->gameObject().AddComponent<LimitedTimeBundlesPackDisplayManager>();
    group.CreatePackItems(*contents, nullptr);
}

void LimitedTimeBundlesManager::OnStoreRefreshDisplay() {
    if (CurrentPackDisplay) CurrentPackDisplay->RefreshPackItems();
}

// ---- life ----

void LimitedTimeBundlesManager::Awake() {
    MonoSingleton<LimitedTimeBundlesManager>::Awake();
    // The base Awake can mark this object for destruction. Such an object must not go on to add
    // listeners, or a purchase could be counted twice.
    if (gameObject().markedForDestroy()) return;
    // The econ's interval is the starting value; the "lvls" knob can replace it later.
    if (GameEcon* econ = App::getGameEcon()) Interval = econ->ltb_interval();
    engine::Ref<LimitedTimeBundlesManager> self(this);
    // The tokens are kept because OnDestroy needs them to remove these same listeners.
    createToken_ = GameStoreUI::OnCreatePackItems.Add([self] {
        if (self) self->OnStoreCreatePackItems();
    });
    refreshToken_ = GameStoreUI::OnRefreshDisplay.Add([self] {
        if (self) self->OnStoreRefreshDisplay();
    });
    completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& purchase) {
        if (self) self->OnPurchaseCompleted(purchase);
    });
    // The status gets the window's end through this hook. The hook is static and stays set after
    // the object is destroyed, so it checks for a live instance first and answers "no window"
    // without one.
    LimitedTimeBundlesStatus::CurrentWindowEnd = []() -> std::optional<DateTime> {
        if (!LimitedTimeBundlesManager::Instance()) return std::nullopt;
        std::optional<LimitedTimeframe> window = GetCurrentLimitedTimeframe();
        if (!window) return std::nullopt;
        return window->GetEndDate();
    };
}

// The listeners go with the object: one left behind would only find it gone.
void LimitedTimeBundlesManager::OnDestroy() {
    GameStoreUI::OnCreatePackItems.Remove(createToken_);
    GameStoreUI::OnRefreshDisplay.Remove(refreshToken_);
    PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
}

// Clears the shared data so that the next use rebuilds it from the catalogue and PlayerPrefs. The
// saved purchase counts themselves are not erased.
void LimitedTimeBundlesManager::ResetStatics() {
    Interval = 0;
    // The map and the key list have to go together, because BundlesPackages tests only the map
    // before rebuilding both.
    bundles_.reset();
    bundleKeys_.reset();
    counts_.reset();
    LimitedTimeframes.clear();
    BundleTimeframes.clear();
    LimitedTimeBundlesStatus::CurrentWindowEnd = nullptr;
}

void LimitedTimeBundlesManager::Register() {
    engine::TypeRegistry::Register<LimitedTimeBundlesManager>("LimitedTimeBundlesManager");
    // The template is an object with nothing but this component; the loader is given the same path
    // it is registered under.
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<LimitedTimeBundlesManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
