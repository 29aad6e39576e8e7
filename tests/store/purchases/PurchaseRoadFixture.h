/*
 * Gives purchase tests a running main title on a throwaway folder, with the store, the preferences
 * and the clock under the test's control. SetUp makes the folder, opens the device on it and
 * starts the title; Ready then registers the recorder, starts the purchase manager and steps until
 * both product sets are in. Restart takes the engine down and builds it again, keeping the folder
 * unless a new device is asked for, so a test can see what outlives a run. Results are read from
 * the recorder, the store's transactions, the tracker's events and the log.
 */
#pragma once
// The main title with its product configuration and the device's store
// stand-in on a data folder that survives a restart of the engine, plus a
// recorder of what the purchase manager's four listener lists hear.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/net/JsonDictionary.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/NativePurchase.h"
#include "store/purchases/PurchaseAction.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/store/catalogue/CatalogueFixture.h"
#include "HbTestPaths.h"

namespace purchase_road {

struct Records {
    std::vector<NativePurchase> success, subscriptionSuccess, error, subscriptionError;

    void OnSuccess(const NativePurchase& p) { success.push_back(p); }
    void OnSubscriptionSuccess(const NativePurchase& p) { subscriptionSuccess.push_back(p); }
    void OnError(const NativePurchase& p) { error.push_back(p); }
    void OnSubscriptionError(const NativePurchase& p) { subscriptionError.push_back(p); }

    // The actions are bound to this object's address, so it must stay in place and outlive the
    // manager's use of them.
    void Register(InAppPurchasesManager& m) {
        m.addPurchaseListener(PurchaseAction::Member<&Records::OnSuccess>(this),
                              PurchaseAction::Member<&Records::OnError>(this));
        m.addSubscriptionListener(PurchaseAction::Member<&Records::OnSubscriptionSuccess>(this),
                                  PurchaseAction::Member<&Records::OnSubscriptionError>(this));
    }
    size_t Total() const { return success.size() + subscriptionSuccess.size() + error.size() + subscriptionError.size(); }
    // Assigns in place, so actions already registered on this object go on recording into it.
    void Clear() { *this = Records(); }
};

class PurchaseRoadTest : public store_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-store-XXXXXX").string();
        // mkdtemp writes the real name over the X's in `pattern`, so `keep` may be set only
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        keep = pattern;
        OpenDevice();
        StartMainTitle();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        StoreTest::TearDown();
        std::filesystem::remove_all(keep);
    }

    // The device's data and preferences live in `keep`, which a restart keeps.
    void OpenDevice() {
        platform::PlatformConfig pc;
        pc.dataFolder = keep / "device";
        // Reads `now` anew at each call: a test moves the platform's time by adding seconds to the
        // field.
        pc.clock = [this] { return now; };
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open((keep / "prefs").string()));
    }
    void StartMainTitle() {
        StartTitle(17);
        std::ifstream in(std::string(HB_CONTENT_DIR) + "/game/Zorbalee/config/StoreConfig.json");
        std::stringstream text;
        text << in.rdbuf();
        App::Configuration()->storeConfig->Read(engine::Json::parse(text.str()));
        tracker.AddEvent("Purchase Intent");
    }
    // The end of a run and the start of the next on the same folders (or, with
    // `newDevice`, on a device that never ran the game).
    void Restart(bool newDevice = false) {
        // Saved before closing, so that the stored purchase is there for the next run to read.
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        TrackerManager::Instance()->removeTracker(&tracker);
        App::player.reset();
        platform::Platform::Uninstall();
        StopEngine();
        if (newDevice) {
            std::filesystem::remove_all(keep);
            // remove_all took the root folder too; it is made again under the same path, so `keep`
            // stays valid.
            std::filesystem::create_directories(keep);
        }
        StartEngine(std::string());
        OpenDevice();
        RegisterGame();
        App::config = std::make_shared<AppConfigs>();
        TrackerManager::Instance()->addTracker(&tracker);
        tracker.events.clear();
        records.Clear();
        StartMainTitle();
    }

    platform::StoreService& Store() { return *platform::Platform::Current()->Store(); }
    InAppPurchasesManager& Manager() { return *InAppPurchasesManager::Instance(); }

    // The manager started with the title's products, both sets answered.
    InAppPurchasesManager& Ready() {
        // Registered before Init, so payments that the store delivers again during the first
        // frames are heard.
        records.Register(Manager());
        Manager().Init(App::Configuration()->storeConfig->GetProductDetails());
        // One frame answers the first set and one the fetched set; the third is spare.
        Step(3);
        EXPECT_TRUE(Manager().IsInitialized());
        EXPECT_TRUE(InAppPurchasesManager::QueryInventorySucceeded);
        return Manager();
    }
    static PurchaseModel Model(const std::string& id) {
        std::shared_ptr<engine::Json> package = catalogue_test::FindPackage(id);
        EXPECT_TRUE(package) << id;
        // A missing package fails the test but still returns an empty model, so nothing
        // dereferences null.
        return package ? PurchaseModel(harbrook::storage::JsonDictionary(package)) : PurchaseModel();
    }
    std::vector<engine::Json> Intents() const {
        std::vector<engine::Json> out;
        for (const auto& e : tracker.events)
            if (e.name == "Purchase Intent") out.push_back(e.data);
        return out;
    }
    static std::string Unresolved() { return engine::PlayerPrefs::GetString(InAppPurchasesManager::PURCHASE_PREF_KEY); }

    std::filesystem::path keep;
    std::int64_t now = 1'780'000'000;
    Records records;
};

}  // namespace purchase_road
