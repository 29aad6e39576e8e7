// The answer routine's sounds, input blocker and spent life, and the music of
// the decision after each question screen.
#include <memory>
#include <string>

#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "engine/ui/RectTransform.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"
#include "tests/support/NotificationRecords.h"

namespace controller_test {
namespace {

class LifeListener : public engine::Behaviour {
public:
    // OnExtraLifeUsed is dispatched by name, so a test has to register this handler before it adds
    // the listener as an observer.
    void OnExtraLifeUsed(const Notification&) { ++heard; }
    int heard = 0;
};

// A server handler whose clock the test sets.
class ClockedServer : public ServerHandler {
public:
    // The time is stored together with the unscaled moment it was set, so the two fields describe
    // the same instant; setting one without the other would leave them out of step.
    void SetServerNow(engine::DateTime now) {
        _serverTime = now;
        _lastServerTimeUpate = engine::Time::unscaledTimeAsDouble();
    }
};

class SoundAndBlockerTest : public QuizFlowTest {
protected:
    // Builds on the quiz fixture: an audio root with sound and music children, then the input
    // blocker, then a canvas holding the real gameplay screen. Tests reach the last three through
    // the fields below.
    void SetUp() override {
        QuizFlowTest::SetUp();
        auto* root = engine::GameObject::Create("Audio");
        auto& audio = root->AddComponent<KVAudioController>();
        auto definition = std::make_shared<KVAudioDefinition>();
        // Every general slot up to kGeneralClipCount gets a clip, so no index in that range is
        // left empty.
        for (int i = 0; i < KVAudioDefinition::kGeneralClipCount; ++i)
            definition->generalClips.push_back(engine::AudioClip::Silent("general" + std::to_string(i), 0.1f));
        // Each clip carries its id as its name, which lets Played look a sound up by that id.
        for (const char* id : {"ZBLQuestionCorrect", "ZBLQuestionIncorrect"})
            definition->gameSpecificClips.push_back({id, {engine::AudioClip::Silent(id, 0.1f)}});
        // The music clips last 120 seconds, far longer than a test runs, so a music source that
        // falls silent has been stopped and did not just reach its end.
        definition->menuMusic = {engine::AudioClip::Silent("menu", 120)};
        definition->gameplayMusic = {engine::AudioClip::Silent("gameplay", 120)};
        audio.definition = definition;
        auto* soundObject = engine::GameObject::Create("Sound", root);
        soundObject->AddComponent<engine::AudioSource>();
        audio.sound = &soundObject->AddComponent<KVSoundController>();
        auto* musicObject = engine::GameObject::Create("Music", root);
        music = &musicObject->AddComponent<KVMusicController>();
        music->source = &musicObject->AddComponent<engine::AudioSource>();
        music->definition = definition;
        audio.music = music;

        auto* blockerObject = engine::GameObject::Create<engine::RectTransform>("Blocker");
        // The image is switched off before the blocker is added, so a case does not begin with a
        // visible blocking image.
        blockerObject->AddComponent<engine::Image>().SetEnabled(false);
        blocker = &blockerObject->AddComponent<ZBLScreenBlocker>();

        auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        screen = engine::Templates::Instantiate(ZBLGameplayUI::kTemplatePath, &canvas->transform())
                     ->GetComponent<ZBLGameplayUI>();
        // One step lets the new components start. Clearing the history afterwards keeps sounds
        // made during setup out of the counts.
        Step(1);
        engine::AudioSystem::ClearHistory();
    }
    // Counts exact clip name matches since the last ClearHistory, so a caller clears the history
    // before the action it measures.
    static int Played(const std::string& id) {
        int n = 0;
        for (const auto& record : engine::AudioSystem::history())
            if (record.clip == id) ++n;
        return n;
    }
    // The current type only says which music was chosen; the source must also be playing for the
    // answer to be true.
    bool GameplayMusicPlays() const {
        return music->CurrentType() == MusicType::Gameplay && music->source && music->source->isPlaying();
    }

    KVMusicController* music = nullptr;
    ZBLScreenBlocker* blocker = nullptr;
    ZBLGameplayUI* screen = nullptr;
};

// Plays one quiz for each kind of answer. A right or wrong answer must play its own sound exactly
// once and not the other, while a time-out plays neither; the blocking and the hiding are the same
// for all three.
TEST_F(SoundAndBlockerTest, EachAnswerPlaysItsSoundAndBlocksInputForTheWait) {
    struct Case {
        const char* name;
        int answer;  // 0 right, 1 wrong, 2 time-out
        int correctSounds;
        int incorrectSounds;
    };
    const Case cases[] = {
        {"right", 0, 1, 0},
        {"wrong", 1, 0, 1},
        {"time-out", 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZBLQuizProgress& quiz = Begin();
        engine::AudioSystem::ClearHistory();
        After(3);
        // A time-out goes through the same OnAnswerClicked call, with "!" as its answer.
        const std::string answer = c.answer == 0 ? Right(quiz) : c.answer == 1 ? Wrong(quiz) : "!";
        ASSERT_TRUE(screen && screen->gameplayCanvasGroup);
        // The screen is made fully visible first, so the alpha of 0 at the end can only come from
        // the answer routine hiding it.
        screen->SetGameplayAlpha(true);
        controller->OnAnswerClicked(answer);
        Step(1);
        EXPECT_EQ(Played("ZBLQuestionCorrect"), c.correctSounds);
        EXPECT_EQ(Played("ZBLQuestionIncorrect"), c.incorrectSounds);
        EXPECT_TRUE(blocker->IsBlocking());
        // The two runs bracket the end of the wait: input is still blocked just after 1.35 seconds
        // and free by about 1.65, and the question screen disappears within the same 0.3 second
        // window.
        RunFor(1.35);
        EXPECT_TRUE(blocker->IsBlocking()) << "still waiting";
        EXPECT_FLOAT_EQ(screen->gameplayCanvasGroup->alpha(), 1);
        RunFor(0.3);
        EXPECT_FALSE(blocker->IsBlocking());
        EXPECT_FLOAT_EQ(screen->gameplayCanvasGroup->alpha(), 0) << "the question screen is hidden";
        // Lets the rest of the routine play out before the next case begins a new quiz.
        RunFor(1);
    }
}

TEST_F(SoundAndBlockerTest, WrongAnswerSpendsTheFreeLifeAtTheServerTime) {
    auto& listener = Make<LifeListener>("Listener");
    NotificationCenter::RegisterHandler<LifeListener>("OnExtraLifeUsed", &LifeListener::OnExtraLifeUsed);
    NotificationCenter::DefaultCenter()->AddObserver(&listener, "OnExtraLifeUsed");
    // The server's clock runs two hours behind the device's.
    auto& server = Make<ClockedServer>("ServerHandler");
    // With the device at 10:00, a life stamped 8:00 falls due at 8:15, which has passed, so the
    // post below asks for 0 seconds. A stamp of 10:00 would fall due at 10:15 and ask for 900.
    const engine::DateTime serverNow(2026, 3, 4, 8, 0, 0, engine::DateTimeKind::Utc);
    server.SetServerNow(serverNow);
    Step(1);
    // The stamp is only meaningful if the lookup finds this server, so the test stops here when it
    // does not.
    ASSERT_EQ(ServerHandler::Existing(), &server);
    ASSERT_TRUE(Save().freeLifeAvailable());
    ZBLQuizProgress& quiz = Begin();
    Answer(Wrong(quiz));
    EXPECT_EQ(listener.heard, 1);
    // The spent life is also recorded on the question it saved, the first one answered.
    EXPECT_EQ(quiz.previousQuestions[0].extraLivesUsed, 1);
    const auto posts = hbtest::PostsOf(NotificationType::ZBL_EXTRA_LIFE);
    ASSERT_EQ(posts.size(), 1u);
    // Stamped with the server's time, two hours behind the device: already due
    // by the device's clock (a device stamp would be 15 minutes ahead).
    EXPECT_EQ(posts[0].seconds, "0");

    // The next wrong answer has no life left to spend.
    controller->ConcludeQuestionComplete();
    controller->StartQuiz();
    Answer(Wrong(quiz));
    // The count stays at 1, so the second wrong answer raised no notification and went to the loss
    // popup instead.
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(probe->Types().back(), "ZBLLossAversionPopup");
    // The default center is reached through a static call, so the observer is taken off before the
    // test ends.
    NotificationCenter::DefaultCenter()->RemoveObserver(&listener, "OnExtraLifeUsed");
}

TEST_F(SoundAndBlockerTest, MusicStartsWithTheFirstQuestionAndFadesAtTheEnd) {
    struct Case {
        const char* name;
        bool outOfQuestions;
    };
    for (const Case& c : {Case{"out of questions", true}, Case{"the quiz is lost", false}}) {
        SCOPED_TRACE(c.name);
        // The out-of-questions case leaves this map filled, so each case empties it to have
        // questions to draw again.
        Save().GetSubCatProgress("Animals").seenQuestions.clear();
        Save().setCurrentAvailableCategories({"Animals"});
        controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
        ZBLQuizProgress& quiz = *controller->currentGame;
        // The intro's START.
        controller->ConcludeQuestionComplete();
        // The music is checked a while after START and before StartQuiz, so it belongs to the
        // decision and not to the quiz start.
        RunFor(2.5);
        EXPECT_TRUE(GameplayMusicPlays());
        controller->StartQuiz();
        if (c.outOfQuestions) {
            Answer(Right(quiz));
            auto& progress = Save().GetSubCatProgress("Animals");
            progress.seenQuestions.clear();
            // A single entry holding the full question count marks the category as used up, so the
            // next decision finds no question to show.
            progress.seenQuestions[0] = static_cast<int>(quiz.myData->QuestionCount());
        } else {
            // The free life is spent beforehand; otherwise the wrong answer would use it and the
            // quiz would go on.
            Save().UseFreeLife(engine::WallClock::UtcNow());
            Answer(Wrong(quiz));
        }
        // Earlier popups are dropped, so the list compared below holds just what this decision
        // requested.
        probe->requests.clear();
        controller->ConcludeQuestionComplete();
        EXPECT_EQ(probe->Types(), (std::vector<std::string>{c.outOfQuestions ? "ZBLOutOfQuestionsPopup"
                                                                             : "ZBLLevelCompleteV2"}));
        // Checked with no time passed since the decision: a hard stop would already fail here,
        // while a fade is over within the 1.5 seconds that follow.
        EXPECT_TRUE(music->source->isPlaying()) << "fading, not cut";
        RunFor(1.5);
        EXPECT_FALSE(music->source->isPlaying());
        // Puts back the free life that the lost quiz used up.
        Save().AddFreeLife(false);
    }
}

}  // namespace
}  // namespace controller_test
