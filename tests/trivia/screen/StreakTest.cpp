// The answer streak's widgets: the view that always shows 0 (with "MAX" at a
// cap of 0), its message, its particles, its touch area choosing between a
// window and a flyout, and the popup.
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/TweenCoinsText.h"
#include "engine/json/Json.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/trivia/screen/ScreenFixture.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLStreakManager.h"
#include "trivia/quiz/ZBLStreakParticle.h"
#include "trivia/quiz/ZBLStreakPopup.h"
#include "trivia/quiz/ZBLStreakStatView.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/windows/JNXWindowManager.h"

namespace screen_test {
namespace {

// Adds a streak manager and window queues to the screen fixture. Views are made on demand by each
// test, because several tests change the cap or the stored streak before a view exists.
class StreakTest : public ScreenTest {
protected:
    bool WithWindowQueues() const override { return true; }
    void SetUp() override {
        // The base must come first: it prepares the scene in which the manager is created.
        ScreenTest::SetUp();
        // The game object owns the component; the fixture keeps a plain pointer to it.
        manager = &engine::GameObject::Create("ZBLStreakManager")->AddComponent<ZBLStreakManager>();
    }
    // Each call instantiates another view under the canvas, so a test that loops destroys the old
    // one itself.
    ZBLStreakStatView& View() {
        engine::GameObject* go = engine::Templates::Instantiate(ZBLStreakStatView::kTemplatePath, &canvas->transform());
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<ZBLStreakStatView>();
    }
    static std::string Shown(ZBLStreakStatView& view) { return view.getText()->getCoinText()->text(); }
    static JNXWindowManager* Queue(const char* name) {
        return JNXWindowQueueController::Instance()->GetWindowManagerForQueue(name);
    }
    // Returns null both when the queue does not exist and when it holds no streak popup, so
    // callers can use it to check for absence as well as presence.
    static ZBLStreakPopup* PopupIn(const char* queue) {
        JNXWindowManager* m = Queue(queue);
        MXRWindow* w = m ? m->IsWindowInQueue(WindowTypeName<ZBLStreakPopup>()) : nullptr;
        return dynamic_cast<ZBLStreakPopup*>(w);
    }
    ZBLStreakManager* manager = nullptr;
};

// The stored streak has no influence on the text. "MAX" depends on the shown 0 reaching the cap,
// so a stored 20 at a cap of 20 still reads plain "0", while a cap of 0 reads "0 MAX" for a stored
// 7 too.
TEST_F(StreakTest, ViewShowsZeroWhateverIsStoredAndMaxOnlyAtACapOfZero) {
    struct Case {
        int maxStreak;
        int stored;
        std::string shown;
    };
    const Case cases[] = {{20, 0, "0"}, {20, 15, "0"}, {20, 20, "0"}, {0, 0, "0 MAX"}, {0, 7, "0 MAX"}};
    for (const Case& c : cases) {
        // Cap and streak are set before the view is built, so its first text already reflects
        // them.
        App::GetGameSpecificEcon<ZBLEcon>()->maxStreak = c.maxStreak;
        manager->setCurrentStreak(c.stored);
        ZBLStreakStatView& view = View();
        SCOPED_TRACE(std::to_string(c.maxStreak) + "/" + std::to_string(c.stored));
        EXPECT_EQ(Shown(view), c.shown);
        // An animated refresh lands on the same text.
        view.UpdateBalance(false);
        // Gives the animated count time to settle before the text is read.
        RunFor(1);
        EXPECT_EQ(Shown(view), c.shown);
        EXPECT_EQ(view.GetCountUpBalance(), engine::Decimal(0));
        // The next case builds its own view; this one goes first so that two never react to the
        // same update.
        engine::Destroy(&view.gameObject());
        Step(1);
    }
}

// With its currency set to none, the view depends on the streak message for refreshes, and credits
// added to the player leave it unmoved.
TEST_F(StreakTest, ViewFollowsNoWalletAndHidesItsCrossoutWhenEnabled) {
    ZBLStreakStatView& view = View();
    EXPECT_EQ(view.getMyCurrency(), CurrencyType::none);
    EXPECT_EQ(view.GetBalanceUpdateNotificationName(), "OnZBLStreakUpdate");
    ASSERT_TRUE(view.textCrossout);
    EXPECT_FALSE(view.textCrossout->activeSelf());
    view.SetTextCrossout();
    EXPECT_TRUE(view.textCrossout->activeSelf());
    // Switching off and on again runs the enable step, which hides a crossout that was showing.
    view.gameObject().SetActive(false);
    view.gameObject().SetActive(true);
    EXPECT_FALSE(view.textCrossout->activeSelf());
    // Coins arriving do not move it.
    App::player->AddCredits(250, "test", "", nullptr, false);
    RunFor(1);
    EXPECT_FALSE(view.IsPunching());
    EXPECT_EQ(Shown(view), "0");
}

// The animate entry may be a bool or text. True and "True" animate; "yes", a missing key and a
// missing table all count as false instead of failing.
TEST_F(StreakTest, MessageAnimatesOnlyWhenItsTableReadsTrue) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::Json> data;
        bool animated;
    };
    const Case cases[] = {
        {"no data", nullptr, false},
        {"bool true", std::make_shared<engine::Json>(engine::Json{{"animate", true}}), true},
        {"bool false", std::make_shared<engine::Json>(engine::Json{{"animate", false}}), false},
        {"text True", std::make_shared<engine::Json>(engine::Json{{"animate", "True"}}), true},
        {"text yes", std::make_shared<engine::Json>(engine::Json{{"animate", "yes"}}), false},
        {"no key", std::make_shared<engine::Json>(engine::Json::object()), false},
    };
    ZBLStreakStatView& view = View();
    for (const Case& c : cases) {
        NotificationCenter::DefaultCenter()->PostNotification(manager, ZBLStreakManager::kUpdateMessage, c.data);
        // Read before any frame runs, so the view must react while the message is being posted.
        EXPECT_EQ(view.IsPunching(), c.animated) << c.name;
        // Lets a punch die down, or the next case would see it still running.
        RunFor(1);
        EXPECT_EQ(Shown(view), "0") << c.name;
    }
}

// Adding 10 three times gives 10, 20 and again 20, since the sum is clamped to the cap. The
// preference really holds 20, yet getCurrentStreak returns 0, and both the view and the popup show
// that 0.
TEST_F(StreakTest, DebugStreaksStopAtTheCapWhileViewAndPopupStillShowZero) {
    ZBLStreakStatView& view = View();
    EXPECT_EQ(manager->AddHackedStreaks(10), 10);
    EXPECT_EQ(manager->AddHackedStreaks(10), 20);
    EXPECT_EQ(manager->AddHackedStreaks(10), 20);
    EXPECT_EQ(CPlayerPrefs::GetInt("zblStreak"), 20);
    EXPECT_EQ(manager->getCurrentStreak(), 0);
    EXPECT_EQ(Shown(view), "0");
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLStreakPopup>(false);
    ASSERT_NE(popup, nullptr);
    // The popup opens through its queue, so it needs a few frames before it is active.
    Step(12);
    ASSERT_TRUE(popup->gameObject().activeInHierarchy());
    EXPECT_EQ(popup->streakText->text(), "0");
}

// The particles announce their arrival after statViewDelay, and the view punches in response.
// Checking 0.1 s before that moment and 0.05 s after it ties the punch to the arrival and not to
// the launch.
TEST_F(StreakTest, StreakParticlesTellTheStreakViewsWhenTheyArrive) {
    ZBLStreakStatView& view = View();
    auto* go = engine::Templates::Instantiate(CurrencyTemplates::PathFor("", "Anim_GoldCurrency_Particles"),
                                              &canvas->transform());
    ASSERT_NE(go, nullptr);
    // The streak's emitter: the star look, its own message.
    auto* star = go->GetComponent<CurrencyParticles>();
    auto& particles = go->AddComponent<ZBLStreakParticle>();
    // The streak component borrows the emitters of the currency component on the same object, so
    // both share one trail and one burst.
    particles.trailParticles = star->trailParticles;
    particles.burstParticles = star->burstParticles;
    EXPECT_EQ(particles.GetBalanceUpdateNotifiicationName(), "OnZBLStreakUpdate");
    EXPECT_EQ(particles.PlayParticles({0, 0, 0}, 3, true), CurrencyParticles::PlayResult::Played);
    RunFor(particles.statViewDelay - 0.1);
    EXPECT_FALSE(view.IsPunching());
    RunFor(0.15);
    EXPECT_TRUE(view.IsPunching());
}

// The main queue is preferred. If a window already occupies it, the popup goes to the flyout queue
// so that it need not wait behind that window. Each case also checks that the other queue did not
// receive a copy.
TEST_F(StreakTest, TouchAreaOpensAFlyoutWhileTheMainQueueIsBusyElseAWindow) {
    struct Case {
        bool busy;
        const char* opensIn;
        const char* notIn;
    };
    const Case cases[] = {{false, "queue_main", "queue_flyout"}, {true, "queue_flyout", "queue_main"}};
    for (const Case& c : cases) {
        ZBLStreakStatView& view = View();
        view.SetInteractable(true);
        // Any window will do here; its only job is to occupy the main queue.
        if (c.busy) MetaGameBehavior::Current().ShowUGUIMonolith("KVHowToPlayPopup", false);
        view.touchArea->onClick().Invoke();
        SCOPED_TRACE(c.opensIn);
        ZBLStreakPopup* popup = PopupIn(c.opensIn);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(PopupIn(c.notIn), nullptr);
        // Shown, it reads 0 and its close button closes it.
        for (int i = 0; i < 240 && !popup->gameObject().activeInHierarchy(); ++i) Step(1);
        ASSERT_TRUE(popup->gameObject().activeInHierarchy());
        EXPECT_EQ(popup->streakText->text(), "0");
        // Closing may destroy the popup, so it is followed through a Ref from here on and not
        // through the plain pointer.
        engine::Ref<ZBLStreakPopup> ref(popup);
        popup->closeButton->onClick().Invoke();
        RunFor(1);
        // Either outcome counts as closed: the object is gone, or it still exists but is inactive.
        EXPECT_TRUE(!ref || !ref->gameObject().activeInHierarchy());
        EXPECT_EQ(PopupIn(c.opensIn), nullptr);
        // Removes the window that kept the queue busy, so it does not outlive the case.
        if (c.busy) Queue("queue_main")->CloseAllWindows();
        RunFor(1);
        engine::Destroy(&view.gameObject());
        Step(1);
    }
}

TEST_F(StreakTest, StreakWidgetsScreenshot) {
    // A cap of 0 brings out the longer "0 MAX" text, and it must be set before the view is made.
    App::GetGameSpecificEcon<ZBLEcon>()->maxStreak = 0;
    ZBLStreakStatView& view = View();
    view.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 700});
    // Enlarged and moved up so that the small widget is easy to judge in the picture.
    view.transform().SetLocalScale({2, 2, 1});
    SaveShot("streak_view");
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLStreakPopup>(false);
    ASSERT_NE(popup, nullptr);
    RunFor(1);
    SaveShot("streak_popup_and_view");
    EXPECT_EQ(Shown(view), "0 MAX");
}

}  // namespace
}  // namespace screen_test
