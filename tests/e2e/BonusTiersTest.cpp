// A purchase climbs a bonus level in the main title: the store's bonus panel
// flies its points, the level-up window counts to the new level, and the tier
// window with its information page answers real taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app/App.h"
#include "core/net/JsonDictionary.h"
#include "core/persistence/Player.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/catalogue/PackagesManager.h"
#include "store/currency/KVBonusRewardsLevelUpPopup.h"
#include "store/currency/KVBonusRewardsPopup.h"
#include "store/currency/KVBonusRewardsRow.h"
#include "store/currency/KVBonusRewardsStoreDisplay.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/e2e/MainRoadFixture.h"
#include "ui/currency/BonusRewardCurrencyParticles.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

class BonusTiers : public DeviceTest {
protected:
    // Puts this test's photographs in a folder of their own under the build directory.
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "bonus-tiers";
    }
    static engine::Canvas* LobbyCanvas() {
        for (engine::Canvas* c : engine::Object::FindObjectsOfType<engine::Canvas>())
            if (c->isActiveAndEnabled() && c->rootCanvas() == c) return c;
        return nullptr;
    }
    // A missing text gives a visible marker, so it cannot be taken for a text that is there but
    // empty.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
};

TEST_F(BonusTiers, ClimbsALevelWithAPurchaseAndShowsTheTierWindows) {
    road = "bonus-tiers";
    Prepare(PreparedPlayer{});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    // The purchase below needs an initialised store, which may become ready only some time after
    // the lobby does.
    ASSERT_TRUE(RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0));
    // Set directly, just 50 points short of the next level. The panel counts within the level: 650
    // points read as "450 / 500", so level 1 begins at 200 and level 2 at 200 + 500 = 700.
    App::Player()->_bonusRewardPoints = 650;
    ASSERT_EQ(KVBonusRewardsHandler::Instance()->GetCurrentRewards().level, 1);

    engine::Canvas* canvas = LobbyCanvas();
    ASSERT_NE(canvas, nullptr);
    // The panel is created directly from its template, without opening the store, so the test
    // holds the very object whose points and particles it checks.
    engine::GameObject* panelObject =
        engine::Templates::Instantiate(KVBonusRewardsStoreDisplay::kTemplatePath, &canvas->transform());
    ASSERT_NE(panelObject, nullptr);
    auto* panel = panelObject->GetComponent<KVBonusRewardsStoreDisplay>();
    ASSERT_NE(panel, nullptr);
    RunWithIo(0.2);
    EXPECT_EQ(TextOf(panel->playerBonusPointsText), "450 / 500");
    EXPECT_EQ(TextOf(panel->playerBonusLevelText), "1");
    ASSERT_TRUE(Shot("1-panel-level-1"));

    // A 0.99 pack of 280 coins: 5 % bonus coins and 50 points.
    PurchaseModel model(harbrook::storage::JsonDictionary(PackagesManager::GetPackageById("id_credits1")));
    ASSERT_TRUE(PurchaseProxy::Purchase(model));
    // 5 % of 280 is 14, so the balance should end at 1294, starting from the prepared player's
    // 1000 coins. Waiting for the full sum also covers the time the purchase takes.
    ASSERT_TRUE(RunUntil([] { return Coins() == 1000 + 280 + 14; }, 10.0)) << Coins();
    // 650 + 50 lands exactly on the border, so the next check also shows that reaching 700 is
    // enough for level 2.
    EXPECT_EQ(App::Player()->bonusRewardPoints(), 700);
    EXPECT_EQ(KVBonusRewardsHandler::Instance()->GetCurrentRewards().level, 2);

    // The particles start some time after the points are booked, so the first non-zero count is
    // awaited and only then compared.
    ASSERT_TRUE(RunUntil([&] { return panel->LastParticleCount() > 0; }, 3.0));
    EXPECT_EQ(panel->LastParticleCount(), 5);
    EXPECT_EQ(panel->brcParticles->trailParticles->particleCount(), 5);
    ASSERT_TRUE(RunUntil([&] { return Open<KVBonusRewardsLevelUpPopup>() != nullptr; }, 3.0));
    // The new level starts at 700 points, so the count within it begins again at 0, now out of
    // 700.
    EXPECT_EQ(TextOf(panel->playerBonusPointsText), "0 / 700");
    EXPECT_EQ(TextOf(panel->playerBonusLevelText), "2");
    KVBonusRewardsLevelUpPopup* levelUp = Open<KVBonusRewardsLevelUpPopup>();
    // The window opens on the old level and changes to the new one shortly after. This check has
    // to come before anything that lets time pass, or the "1" would be gone.
    EXPECT_EQ(TextOf(levelUp->bonusLevelText), "1");
    EXPECT_EQ(TextOf(levelUp->newLevelDescText), "YOU'VE UNLOCKED\nBONUS LEVEL 2!");
    ASSERT_TRUE(Shot("2-level-up-from-1", false));
    ASSERT_TRUE(RunUntil([&] { return TextOf(levelUp->bonusLevelText) == "2"; }, 1.5));
    ASSERT_TRUE(Shot("3-level-up-to-2", false));
    // From here on the window pointer must not be used, as the window has closed.
    ASSERT_TRUE(RunUntil([] { return Open<KVBonusRewardsLevelUpPopup>() == nullptr; }, 3.0)) << "closes by itself";

    // The queue's dimmed background goes once the window has closed.
    ASSERT_TRUE(RunUntil([&] { return Tappable(panel->bonusRewardInfoButton->gameObject()); }, 3.0));
    ASSERT_TRUE(TapCentreOf(panel->bonusRewardInfoButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<KVBonusRewardsPopup>() != nullptr; }, 2.0));
    KVBonusRewardsPopup* tiers = Open<KVBonusRewardsPopup>();
    RunWithIo(0.6);
    EXPECT_EQ(TextOf(tiers->bonusLevelText), "2");
    EXPECT_EQ(TextOf(tiers->bonusPointsText), "0 / 700");
    const std::vector<KVBonusRewardsRow*> rows = tiers->Rows();
    ASSERT_EQ(rows.size(), 10u);
    // Rows are in level order starting at 1, so index 1 below is level 2, the level just reached.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(TextOf(rows[i]->levelText), std::to_string(i + 1));
    EXPECT_EQ(TextOf(rows[1]->goldenCurrencyText), "+20%");
    EXPECT_EQ(TextOf(rows[1]->gemText), "+10%");
    EXPECT_EQ(TextOf(rows[1]->coinText), "+5%");
    ASSERT_TRUE(Shot("4-tier-window"));

    ASSERT_TRUE(RunUntil([&] { return Tappable(tiers->infoButton->gameObject()); }, 2.0));
    ASSERT_TRUE(TapCentreOf(tiers->infoButton->gameObject()));
    RunWithIo(0.2);
    // The information page and the tier list are two parts of one window, and exactly one of them
    // is expected to be active. The page's close button leads back to the list; only the list's
    // own button closes the window.
    EXPECT_TRUE(tiers->infoPopup->activeSelf());
    EXPECT_FALSE(tiers->primaryPopup->activeSelf());
    ASSERT_TRUE(Shot("5-info-page"));
    ASSERT_TRUE(TapCentreOf(tiers->infoPopupCloseButton->gameObject()));
    RunWithIo(0.2);
    EXPECT_TRUE(tiers->primaryPopup->activeSelf());
    EXPECT_FALSE(tiers->infoPopup->activeSelf());
    ASSERT_TRUE(TapCentreOf(tiers->closeButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<KVBonusRewardsPopup>() == nullptr; }, 2.0));
    ASSERT_TRUE(Shot("6-closed"));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
