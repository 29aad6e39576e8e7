// The two windows after a wrong answer, from their templates: the free life's
// continue, and the loss-aversion purchase or refusal.
#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/quiz/ZBLLossAversionPopup.h"

namespace controller_test {
namespace {

class LifePopupsTest : public QuizFlowTest {
protected:
    void SetUp() override {
        QuizFlowTest::SetUp();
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
        if (!freeLife) Save().UseFreeLife(engine::WallClock::UtcNow());
        ZBLQuizProgress& quiz = Begin();
        Answer(Wrong(quiz));
        probe->requests.clear();
        return quiz;
    }
    void Shoot(const std::string& name) { hbtest::SaveScreenshot(engine(), name, 3); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(LifePopupsTest, FreeLifeContinuesWithTheReplacementQuestion) {
    ZBLQuizProgress& quiz = MissFirst(true);
    ASSERT_EQ(quiz.previousQuestions.back().extraLivesUsed, 1);
    const int slot = quiz.quizProgressIndex;
    auto& popup = Instantiate<ZBLExtraLifePopup>(ZBLExtraLifePopup::kTemplatePath);
    engine::Ref<ZBLExtraLifePopup> ref(&popup);
    Shoot("extra_life_popup");
    popup.continueButton->Press();
    Step(30);
    EXPECT_FALSE(quiz.quizCompleted);
    EXPECT_EQ(quiz.quizProgressIndex, slot) << "the replacement keeps the slot";
    EXPECT_FALSE(quiz.currentGameplayState->hasSelectedAnswer());
    EXPECT_FALSE(ref && ref->isActiveAndEnabled());
}

TEST_F(LifePopupsTest, LossAversionBuysALifeOrEndsTheQuiz) {
    struct Case {
        const char* name;
        bool keepPlaying;
        int gems;
        int gemsAfter;
        bool completed;
        std::vector<std::string> windows;
        bool popupStays;
    };
    const Case cases[] = {
        {"keep playing with enough gems", true, 60, 10, false, {}, false},
        {"keep playing short of gems", true, 49, 49, false, {"KVStoreProxy"}, true},
        {"no thanks", false, 60, 60, true, {"ZBLLevelCompleteV2"}, false},
    };
    bool shot = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Save().AddFreeLife(false);
        ZBLQuizProgress& quiz = MissFirst(false);
        App::player->gems = c.gems;
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Unknown;
        auto& popup = Instantiate<ZBLLossAversionPopup>(ZBLLossAversionPopup::kTemplatePath);
        engine::Ref<ZBLLossAversionPopup> ref(&popup);
        ASSERT_TRUE(popup.costText);
        EXPECT_EQ(popup.costText->text(), "50");
        if (!shot) Shoot("loss_aversion_popup");
        shot = true;
        (c.keepPlaying ? popup.keepPlayingButton : popup.noThanksButton)->Press();
        Step(30);
        EXPECT_EQ(App::player->gems, c.gemsAfter);
        EXPECT_EQ(quiz.quizCompleted, c.completed);
        EXPECT_EQ(probe->Types(), c.windows);
        EXPECT_EQ(ref && ref->isActiveAndEnabled(), c.popupStays);
        if (c.popupStays) {
            EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::zbl_loss_aversion);
            engine::Destroy(&popup.gameObject());
        }
        if (c.keepPlaying && !c.popupStays) {
            EXPECT_TRUE(quiz.previousQuestions.back().extraLifePurchased);
            EXPECT_EQ(quiz.previousQuestions.back().extraLivesUsed, 1);
        }
        RunFor(3);
    }
}

}  // namespace
}  // namespace controller_test
