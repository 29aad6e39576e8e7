// The two windows after a wrong answer, from their templates: the free life's
// continue, and the loss-aversion purchase or refusal.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "store/screens/GameStoreManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLStreakManager.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/widgets/KVConnectionlessPopupButton.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/quiz/ZBLLossAversionPopup.h"

namespace controller_test {
namespace {

// Plays a wrong answer through the quiz controller and then works the window that follows it,
// built from its template under a 1080 by 1920 canvas. MissFirst decides the branch: a free life
// still available is used up by the answer, while one spent beforehand leaves the miss to the
// purchase window. The tests press the windows' buttons and read the effect from the quiz, the
// save, the player's gems and the window requests held by the probe. Those requests are cleared
// after the miss, so the lists hold only what came later.
class LifePopupsTest : public QuizFlowTest {
protected:
    void SetUp() override {
        QuizFlowTest::SetUp();
        UseQuestionScreenArt();
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
    }
    template <class T>
    T& Instantiate(const char* path) {
        T* w = engine::Templates::Instantiate(path, &canvas->transform())->GetComponent<T>();
        EXPECT_NE(w, nullptr);
        Step(2);
        return *w;
    }
    // A wrong answer to the first question, with or without the free life.
    ZBLQuizProgress& MissFirst(bool freeLife) {
        // Has to come before the answer, because a life still available would be used for the
        // miss.
        if (!freeLife) Save().UseFreeLife(engine::WallClock::UtcNow());
        ZBLQuizProgress& quiz = Begin();
        Answer(Wrong(quiz));
        probe->requests.clear();
        return quiz;
    }
    void Shoot(const std::string& name) { hbtest::SaveScreenshot(engine(), name, 3); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(LifePopupsTest, FreeLifeContinuesThroughTheBetweenQuestionScreen) {
    ZBLQuizProgress& quiz = MissFirst(true);
    ASSERT_EQ(quiz.previousQuestions.back().extraLivesUsed, 1);
    const int slot = quiz.quizProgressIndex;
    auto& popup = Instantiate<ZBLExtraLifePopup>(ZBLExtraLifePopup::kTemplatePath);
    // The two calls differ in both arguments. The tag of the first one stays, and the basic form
    // is the one showing after both.
    popup.Init(true, AdEntryTag::ad_seen_rewarded_video_extra_life_button_incorrect_answer);
    popup.Init(false, AdEntryTag::unknown);
    EXPECT_EQ(popup.myTag, AdEntryTag::ad_seen_rewarded_video_extra_life_button_incorrect_answer)
        << "the first tag is kept";
    EXPECT_FALSE(popup.rewardedVideoPopup->activeSelf()) << "the video form never shows";
    EXPECT_TRUE(popup.basicPopup->activeSelf());
    // The countdown shows at once, before its first 10-frame refresh.
    ASSERT_TRUE(popup.timerText);
    EXPECT_TRUE(popup.timerText->isActiveAndEnabled());
    EXPECT_EQ(popup.timerText->text(), "Next Extra Life Ready: 15:00");
    engine::Ref<ZBLExtraLifePopup> ref(&popup);
    Shoot("extra_life_popup");
    popup.OGContinueButton->Press();
    EXPECT_EQ(probe->Types(), std::vector<std::string>{"ZBLQuestionComplete"});
    // Checked before any frame runs: the press both requests the next window and starts the
    // transition, while this one stays open.
    EXPECT_TRUE(popup.animator->GetCurrentAnimatorStateInfo(0).IsName("ExtraLifeTransition"));
    // The two runs end at 0.5 and 1.5 times the transition's length, one on each side of its end.
    RunFor(ZBLExtraLifePopup::kTransitionSeconds * 0.5);
    EXPECT_TRUE(ref && ref->isActiveAndEnabled()) << "the transition is still playing";
    RunFor(ZBLExtraLifePopup::kTransitionSeconds);
    EXPECT_FALSE(ref && ref->isActiveAndEnabled()) << "the transition's end closes it";
    // The between-question screen's button hands the quiz back.
    controller->ConcludeQuestionComplete();
    // The life covered the miss, so the quiz goes on with an unanswered question in place of the
    // missed one.
    EXPECT_FALSE(quiz.quizCompleted);
    EXPECT_EQ(quiz.quizProgressIndex, slot) << "the replacement keeps the slot";
    EXPECT_FALSE(quiz.currentGameplayState->hasSelectedAnswer());
}

TEST_F(LifePopupsTest, TimerCountsDownToTheNextFreeLife) {
    struct Case {
        double elapsed;  // seconds since the free life was spent
        int cooldown;    // minutes
        const char* shown;
    };
    // The time left is the cooldown minutes times 60 less the elapsed seconds: 900 - 1 = 899 gives
    // 14:59, and 3660 - 59 = 3601 gives 01:00:01. The hours field is there from 3600 seconds on
    // and isn't wrapped at a day, so 90000 seconds read 25:00:00.
    const Case cases[] = {
        {1, 15, "Next Extra Life Ready: 14:59"},
        {0, 60, "Next Extra Life Ready: 01:00:00"},
        {59, 61, "Next Extra Life Ready: 01:00:01"},
        {0, 25 * 60, "Next Extra Life Ready: 25:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Econ().extraLifeCoolDown = c.cooldown;
        Save().UseFreeLife(engine::WallClock::UtcNow());
        After(c.elapsed);
        auto& popup = Instantiate<ZBLExtraLifePopup>(ZBLExtraLifePopup::kTemplatePath);
        Step(ZBLExtraLifePopup::kTimerFrames + 1);
        EXPECT_EQ(popup.timerText->text(), c.shown);
        EXPECT_EQ(popup.buttonText->text(), "EARN EXTRA LIFE");
        engine::Destroy(&popup.gameObject());
        Step(1);
    }
    // Once a life is free again the timer hides and stops.
    Econ().extraLifeCoolDown = 15;
    Save().UseFreeLife(engine::WallClock::UtcNow());
    auto& popup = Instantiate<ZBLExtraLifePopup>(ZBLExtraLifePopup::kTemplatePath);
    Step(ZBLExtraLifePopup::kTimerFrames + 1);
    EXPECT_TRUE(popup.timerText->gameObject().activeSelf());
    // This is 901 seconds, one past the 15 minute cooldown; the frames that follow let the timer
    // notice it.
    After(15 * 60 + 1);
    Step(ZBLExtraLifePopup::kTimerFrames + 1);
    EXPECT_FALSE(popup.timerText->gameObject().activeSelf());
}

TEST_F(LifePopupsTest, LossAversionBuysALifeOrEndsTheQuiz) {
    struct Case {
        const char* name;
        bool keepPlaying;
        int gems;
        int gemsAfter;
        bool completed;
        std::vector<std::string> windows;
        int particles;
    };
    // The cost is 50. With 60 gems 10 are left, with 50 the purchase still goes through and leaves
    // 0, and 49 buys nothing and leads to the store with the quiz still open. Refusing keeps the
    // gems and completes the quiz.
    const Case cases[] = {
        {"keep playing with enough gems", true, 60, 10, false, {"ZBLQuestionComplete"}, 50},
        {"keep playing with exactly the cost", true, 50, 0, false, {"ZBLQuestionComplete"}, 50},
        {"keep playing short of gems", true, 49, 49, false, {"KVStoreProxy"}, 0},
        {"no thanks", false, 60, 60, true, {"ZBLLevelCompleteV2"}, 0},
    };
    bool shot = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with a life available, which MissFirst then spends, so the cooldown left
        // by a purchase in an earlier row plays no part.
        Save().AddFreeLife(false);
        ZBLQuizProgress& quiz = MissFirst(false);
        quiz.myChest = ChestType::Silver;
        App::player->gems = c.gems;
        // This is static, so it is reset to keep a value from an earlier row from passing the
        // check further down.
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Unknown;
        // The default of -7 stands for a missing key, so the comparison after the press would also
        // notice a key newly written as 0.
        const int streak = CPlayerPrefs::GetInt(ZBLStreakManager::kPrefKey, -7);
        auto& popup = Instantiate<ZBLLossAversionPopup>(ZBLLossAversionPopup::kTemplatePath);
        engine::Ref<ZBLLossAversionPopup> ref(&popup);
        ASSERT_TRUE(popup.costText);
        EXPECT_EQ(popup.costText->text(), "50");
        EXPECT_EQ(popup.chestImage->spriteName(), popup.silverChest);
        if (!shot) {
            Shoot("loss_aversion_popup");
            EXPECT_FALSE(engine::render::SpriteCache::Default().IsMissing(popup.chestImage->spriteName()))
                << "the chest picture is missing";
        }
        shot = true;
        const bool hasGemView = popup.gcAnim && popup.gcAnim->StatView;
        (c.keepPlaying ? popup.continueButton : popup.exitQuizButton)->Press();
        // The most gems in flight at once, until the flight ends (within its watchdog).
        int emitted = 0;
        // All 540 frames run in every row. The Ref is tested in each one because the window can
        // close while the loop is going, and then the highest count seen so far remains.
        for (int frame = 0; frame < 60 * 9; ++frame) {
            CurrencyParticles* particles = ref ? popup.gcAnim->GetParticles() : nullptr;
            if (particles && particles->trailParticles)
                emitted = std::max(emitted, particles->trailParticles->particleCount());
            Step(1);
        }
        EXPECT_EQ(App::player->gems, c.gemsAfter);
        EXPECT_EQ(quiz.quizCompleted, c.completed);
        EXPECT_EQ(probe->Types(), c.windows);
        EXPECT_FALSE(ref && ref->isActiveAndEnabled()) << "it closes in every branch";
        // None of the branches may touch the stored streak, not even the refusal that completes
        // the quiz.
        EXPECT_EQ(CPlayerPrefs::GetInt(ZBLStreakManager::kPrefKey, -7), streak);
        // The gem view needs the theme's stat view; where it exists, one gem flies per gem spent.
        if (c.particles && hasGemView) {
            EXPECT_EQ(emitted, c.particles);
        }
        if (c.windows == std::vector<std::string>{"KVStoreProxy"}) {
            EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::zbl_loss_aversion);
            auto* store = probe->Last<KVStoreProxy>("KVStoreProxy");
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->oocFlow);
            // Closing the store without buying offers the choice again.
            ASSERT_TRUE(store->onClose);
            store->onClose();
            EXPECT_EQ(probe->Types().back(), "ZBLLossAversionPopup");
        }
        // Both conditions together pick the two paid rows: the row short of gems also keeps
        // playing, but has no particles.
        if (c.keepPlaying && c.particles) {
            EXPECT_TRUE(quiz.previousQuestions.back().extraLifePurchased);
            EXPECT_EQ(quiz.previousQuestions.back().extraLivesUsed, 1);
            EXPECT_FALSE(Save().freeLifeAvailable()) << "a bought life restarts the cooldown";
        }
        RunFor(3);
    }
}

TEST_F(LifePopupsTest, GemViewStoreButtonOpensTheStoreWithoutTheOutOfGemsForm) {
    MissFirst(false);
    auto& popup = Instantiate<ZBLLossAversionPopup>(ZBLLossAversionPopup::kTemplatePath);
    engine::Ref<ZBLLossAversionPopup> ref(&popup);
    popup.gcAnim->Create();
    Step(3);
    // With the theme's gem view its store button is rewired to the popup.
    engine::Button* store = popup.gcAnim->StatView ? popup.gcAnim->StatView->getStoreButton() : nullptr;
    if (store) {
        EXPECT_TRUE(store->gameObject().activeSelf());
        // With this component gone, the opening below comes from the button's own click listener.
        EXPECT_EQ(store->gameObject().GetComponent<KVConnectionlessPopupButton>(), nullptr);
        store->onClick().Invoke();
    } else {
        // Without the gem view the handler is called directly, so the checks below apply to both
        // setups.
        popup.OnGemStoreButtonClicked();
    }
    Step(2);
    EXPECT_EQ(probe->Types(), std::vector<std::string>{"KVStoreProxy"});
    auto* proxy = probe->Last<KVStoreProxy>("KVStoreProxy");
    ASSERT_NE(proxy, nullptr);
    // Going to the store by choice leaves the flag unset, unlike being short of gems in the test
    // above.
    EXPECT_FALSE(proxy->oocFlow);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
    EXPECT_FALSE(ref && ref->isActiveAndEnabled());
}

}  // namespace
}  // namespace controller_test
