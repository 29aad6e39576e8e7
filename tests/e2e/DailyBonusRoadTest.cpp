// A main-title player at level 8 with 200 coins boots into the lobby, where
// the popup queue opens the daily bonus; box 2 opens the gift, whose box pays
// the coins of the knob tier once beside the drawn expert cards. NO THANKS
// closes it; the lobby button opens the bonus collected (one box open) with
// its countdown.
// CONTINUE closes it with the time stored, the reminder scheduled
// and the collection tracked. A restart opens nothing and the lobby button
// counts down; a day later it reads READY and the next lobby opens the bonus
// again. Headless against the stand-in back-end; the steps are photographed
// under screenshots/daily-bonus/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "engagement/HBDailyBonusButton.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVDailyBonusPopup.h"
#include "engine/object/GameObject.h"
#include "engine/text/Decimal.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"
#include "tests/support/NotificationRecords.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace e2e {
namespace {

constexpr double kDay = 24 * 3600;

class DailyBonusRoad : public DeviceTest {
protected:
    DailyBonusRoad() { road = "daily-bonus"; }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "daily-bonus";
    }
    void SetUp() override {
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock = std::make_unique<hbtest::EventClock>(options);
    }
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }

    static KVDailyBonusManager* Manager() { return KVDailyBonusManager::Instance(); }
    // The daily bonus popup once it rests on screen with its boxes reachable.
    KVDailyBonusPopup* PopupShows(double wait = 20.0) {
        KVDailyBonusPopup* popup = nullptr;
        const bool shown = RunUntil(
            [&] {
                popup = Open<KVDailyBonusPopup>();
                return popup && popup->Box(1) && Tappable(popup->Box(1)->gameObject());
            },
            wait);
        if (!shown) {
            ADD_FAILURE() << "no daily bonus popup; labels: " << VisibleLabels();
            return nullptr;
        }
        return popup;
    }
    static HBDailyBonusButton* LobbyButton() {
        engine::GameObject* go = engine::GameObject::Find("Canvas/DailyBonusButton");
        return go ? go->GetComponent<HBDailyBonusButton>() : nullptr;
    }
    static bool OpenAt(const KVDailyBonusPopup& popup, int box) {
        const engine::Image* image = popup.Box(box)->GetComponent<engine::Image>();
        return image->spriteName() == popup.openBoxSp && image->color() == popup.rewardDisabledColor;
    }
    int DailyBonusCredits() const {
        int n = 0;
        for (const engine::Json& e : tracker.Data("Free Coins"))
            if (e.value("Source", std::string()) == "Daily Bonus Reward") ++n;
        return n;
    }

    std::unique_ptr<hbtest::EventClock> clock;
};

TEST_F(DailyBonusRoad, CollectsTheGiftOnceAndWaitsForTheNextDay) {
    PreparedPlayer player;
    player.level = 8;
    player.coins = 200;
    player.device = "an-e2e-daily-bonus-road";
    player.dailyBonusOutOfTheWay = false;
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    ASSERT_TRUE(Boot());

    // The lobby's popup queue opens the bonus.
    KVDailyBonusPopup* popup = PopupShows();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(Manager(), nullptr) << "the managers' loader makes the daily bonus manager";
    EXPECT_EQ(Manager()->bonusUIstate(), DailyBonusUIState::DEFAULT);
    EXPECT_EQ(TextOf(popup->pickARewardText), "<size=80>PICK A REWARD!</size>");
    EXPECT_FALSE(popup->timerGroup->activeInHierarchy());
    ASSERT_TRUE(Shot("01-pick"));

    // Box 2 opens the title's gift popup: the coins and the drawn expert cards.
    ASSERT_TRUE(TapCentreOf(popup->Box(1)->gameObject()));
    ZBLGiftRewardPopup* gift = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            gift = Open<ZBLGiftRewardPopup>();
            return gift && gift->closedGiftBox && Tappable(gift->closedGiftBox->gameObject());
        },
        10.0))
        << VisibleLabels();
    const size_t items = gift->currentRewards.size();
    ASSERT_GE(items, 2u) << "coins and at least one card";
    EXPECT_EQ(TextOf(gift->tapToOpen), "TAP TO OPEN (" + std::to_string(items) + ")");
    EXPECT_EQ(Coins(), 200) << "nothing is paid before the box opens";
    ASSERT_TRUE(Shot("02-closed-gift"));

    // Its box pays one reward of the tier for 200 coins, once.
    engine::Ref<ZBLGiftRewardPopup> giftRef(gift);
    ASSERT_TRUE(TapCentreOf(gift->closedGiftBox->gameObject()));
    const long long paid = Coins() - 200;
    EXPECT_TRUE(paid == 30 || paid == 35 || paid == 40) << paid;
    EXPECT_EQ(DailyBonusCredits(), 1);
    RunWithIo(0.3);
    ASSERT_TRUE(Shot("03-reveal", false));
    EXPECT_FALSE(TapCentreOf(gift->closedGiftBox->gameObject())) << "the box is gone";
    ASSERT_TRUE(RunUntil([&] { return giftRef && ButtonLabelled("NO THANKS"); }, 20.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled("NO THANKS"));
    ASSERT_TRUE(RunUntil([&] { return !giftRef || !giftRef->gameObject().activeInHierarchy(); }, 5.0));
    EXPECT_EQ(Coins(), 200 + paid);
    EXPECT_EQ(DailyBonusCredits(), 1);
    ASSERT_TRUE(CloseNewMissionPopup());

    // The lobby button opens the bonus collected: box 2 open, no video in this title, the countdown.
    RunWithIo(1.0);
    HBDailyBonusButton* lobbyButton = LobbyButton();
    ASSERT_NE(lobbyButton, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Tappable(lobbyButton->gameObject()); }, 5.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(lobbyButton->gameObject()));
    popup = PopupShows(10.0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Manager()->bonusUIstate(), DailyBonusUIState::FORCE_CONTINUE);
    // Opened afresh, the collected bonus shows one box open.
    EXPECT_EQ(OpenAt(*popup, 0) + OpenAt(*popup, 1) + OpenAt(*popup, 2), 1);
    EXPECT_FALSE(popup->pickAnotherButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(popup->timerGroup->activeInHierarchy());
    EXPECT_EQ(TextOf(popup->timerText).substr(0, 5), "23:59") << TextOf(popup->timerText);
    ASSERT_TRUE(Shot("04-collected"));

    // CONTINUE closes it; the time, the reminder and one event are there.
    engine::Ref<KVDailyBonusPopup> popupRef(popup);
    ASSERT_TRUE(TapLabelled("CONTINUE"));
    ASSERT_TRUE(RunUntil([&] { return !popupRef || !popupRef->gameObject().activeInHierarchy(); }, 5.0));
    EXPECT_TRUE(CPlayerPrefs::HasKey(KVDailyBonusManager::kLastCollectPref));
    EXPECT_FALSE(KVDailyBonusManager::isReadyToCollect());
    const auto reminders = hbtest::PendingOf(NotificationType::BONUS_CREDITS);
    ASSERT_EQ(reminders.size(), 1u);
    // A day on, moved out of the night as every reminder is.
    const engine::DateTime due =
        LocalNotificationsPlugin::OfficeHours(KVDailyBonusManager::GetLocalServerTime().AddHours(24));
    EXPECT_NEAR((reminders[0].time - due).TotalSeconds(), 0.0, 60.0);
    EXPECT_EQ(reminders[0].extraData.value("notification_type", ""), "daily_reward");
    EXPECT_EQ(tracker.Count(KVDailyBonusManager::kEventName), 1);

    // A restart on the same preferences opens no popup; the lobby button counts down.
    RunWithIo(1.0);
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(CloseNewMissionPopup());
    RunWithIo(3.0);
    EXPECT_EQ(Open<KVDailyBonusPopup>(), nullptr);
    HBDailyBonusButton* button = LobbyButton();
    ASSERT_NE(button, nullptr) << "the lobby has no daily bonus button";
    ASSERT_TRUE(RunUntil([&] { return button->canvasGroup && button->canvasGroup->alpha() == 1; }, 3.0));
    EXPECT_EQ(TextOf(button->timerText).substr(0, 3), "23:") << TextOf(button->timerText);
    EXPECT_TRUE(Tappable(button->gameObject()));

    // A day on the button reads READY, and the next lobby opens the bonus again.
    clock->Advance(kDay);
    ASSERT_TRUE(RunUntil([&] { return TextOf(button->timerText) == "READY"; }, 3.0)) << TextOf(button->timerText);
    ASSERT_TRUE(Shot("05-ready-button"));
    ASSERT_TRUE(Restart());
    popup = PopupShows();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Manager()->bonusUIstate(), DailyBonusUIState::DEFAULT);
    for (int box = 0; box < 3; ++box) EXPECT_FALSE(OpenAt(*popup, box));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 5u);
}

}  // namespace
}  // namespace e2e
