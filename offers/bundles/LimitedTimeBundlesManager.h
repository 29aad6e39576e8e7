#pragma once
// The limited-time bundles: catalogue bundles sold only inside scheduled sale
// windows and only so often per window. The schedule, the bundle map and the
// purchase counts are class-level and live for the run; the manager object
// hears the purchases, builds the store's "bundles" category and answers the
// automatic popup rule.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "offers/bundles/LimitedTimeBundlesStatus.h"
#include "offers/bundles/LimitedTimeframe.h"
#include "store/catalogue/PackageDefinitions.h"

class GameStoreCategory;
class LimitedTimeBundlesPackDisplayManager;
class PurchaseModel;

class LimitedTimeBundlesManager : public MonoSingleton<LimitedTimeBundlesManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/LimitedTimeBundlesManager";
    static constexpr const char* kPurchasesKey = "ltb_purchases";
    static constexpr const char* kBigBundle = "id_bundles6";
    static constexpr const char* kStoreCategory = "bundles";
    static constexpr const char* kHeaderTemplate = "LimitedTimeBundlesHeader";
    static constexpr const char* kItemTemplate = "LimitedTimeBundlePackDisplay";

    using BundleMap = std::map<std::string, CataloguePackage>;
    using PurchaseCounts = std::map<std::string, int>;

    // The medium bundle's key: "zorbalee_bundle1" in the main title and its
    // two editions, "id_bundles5" elsewhere.
    static std::string MEDIUM();

    // First-generation popup interval in levels.
    static inline int Interval = 0;
    // The catalogue's own bundle records (not copies), built once on first use.
    static BundleMap& BundlesPackages();
    // Their keys in the order they were found.
    static const std::vector<std::string>& BundlePackagesKeys();
    static const std::map<std::string, std::string> BundleLocKeys;
    static const std::map<std::string, std::string> BundleTitles;
    static inline std::vector<LimitedTimeframe> LimitedTimeframes;
    // Per-bundle schedules; only the second generation fills it.
    static inline std::map<std::string, std::vector<LimitedTimeframe>> BundleTimeframes;
    // Window key -> bundle id -> purchases; read from "ltb_purchases" once per run.
    static std::map<std::string, PurchaseCounts>& BundlePurchaseCountsPerTimeFrame();

    // The "lt_sb" table, or null when the knob was not an object.
    static void DigestBundleKnobs(std::shared_ptr<engine::Json> knobs);
    // The "lt_sb_v2" table, or null when the knob was not an object.
    static void DigestBundleKnobsV2(std::shared_ptr<engine::Json> knobs);

    static BundleMap GetAllBundles();
    static BundleMap GetAvailableBundles();
    static std::optional<LimitedTimeframe> GetCurrentLimitedTimeframe();
    static std::optional<LimitedTimeframe> GetValidLimitedTimeframe(const std::vector<LimitedTimeframe>* windows);
    // The current window's end; the minimum date when none is current.
    static engine::DateTime GetCurrentOfferEndTime();
    // Null when no window is current or nothing is stored for it.
    static const PurchaseCounts* GetCurrentBundlePurchaseCounts();
    static int GetCurrentCountOfBundlePurchase(const std::string& bundleId);
    static void AddBundlePurchaseCountForTimeFrame(const std::string& bundleId);
    static bool HaveBundlesToShow();
    // The record's purchase cap; a record without an integer cap counts as
    // uncapped (logged), so a broken record does not hide a paid product.
    static int PurchaseCap(const engine::Json& record);
    static bool Uncapped(const engine::Json& record);

    bool ShouldShowBundlesPopup();
    // One more quiz won; kept in memory until the popup opens.
    void OnLevelComplete();
    LimitedTimeBundlesStatus& Status();
    void OnPurchaseCompleted(const PurchaseModel& purchase);

    // The group built or registered last; the only one that counts purchases.
    engine::Ref<LimitedTimeBundlesPackDisplayManager> CurrentPackDisplay;

    // ---- the store ----
    void OnStoreCreatePackItems();
    void OnStoreRefreshDisplay();
    // The "xtra" of the medium bundle when available, else of "id_bundles6", else 0.
    static int GetHighestExtraDisplay();
    // The "Store" templates, loaded once per manager.
    engine::GameObject* HeaderTemplate();
    engine::GameObject* ItemTemplate();

    // A fresh engine: no schedule, no bundles, no counts, no status hook.
    static void ResetStatics();
    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void ReadSchedule(const engine::Json& knobs);

    std::unique_ptr<LimitedTimeBundlesStatus> status_;
    engine::Ref<GameStoreCategory> storeCategory_;
    engine::GameObject* headerTemplate_ = nullptr;
    engine::GameObject* itemTemplate_ = nullptr;
    int createToken_ = 0;
    int refreshToken_ = 0;
    int completedToken_ = 0;

    static inline std::unique_ptr<BundleMap> bundles_;
    static inline std::unique_ptr<std::vector<std::string>> bundleKeys_;
    static inline std::unique_ptr<std::map<std::string, PurchaseCounts>> counts_;
};
