/*
 * Follows a video question from preparation to the answer reveal, and saves pictures of the
 * question screen in several states. The video tests set the player's static prepare delay and
 * clip length, start a quiz with an address, and check that the reveal begins once, whether the
 * clip ends, fails, is slow or gets stuck. The picture tests store the latest shot and count
 * pixels near an expected colour in a band of rows.
 */
#include "core/util/DateTimeCheat.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/trivia/screen/ScreenFixture.h"

namespace screen_test {
namespace {

// The delay and length are static to the player and would leak into later tests, so TearDown puts
// both back.
class VideoQuestionTest : public ScreenTest {
protected:
    void TearDown() override {
        engine::VideoPlayer::SetPrepareDelay(0.1);
        engine::VideoPlayer::SetDefaultLength(10);
        ScreenTest::TearDown();
    }
    std::shared_ptr<ZBLQuizProgress> VideoQuiz(const std::string& address) {
        auto quiz = Quiz();
        // The address must be set before StartGameplay, which chooses the layout and begins
        // preparing the clip.
        quiz->currentQuestionData->videoURL = address;
        screen->StartGameplay(quiz);
        return quiz;
    }
    engine::Button& VideoButton() { return *screen->questionVideo->GetComponent<engine::Button>(); }
    bool PlayGroupShown() const { return screen->questionVideoPlayGroup->activeSelf(); }
    // Asks the text's parent, since the text's own active flag does not change when its parent is
    // hidden.
    bool TextShown() const { return screen->questionVideoText->gameObject().parent()->activeSelf(); }
};

// The clip goes through three stages: preparing, with the play group hidden and the button dead;
// ready, waiting for the player; and playing, with the prompt replaced by the question. Its end
// brings the play controls back for a replay and starts the reveal.
TEST_F(VideoQuestionTest, PreparedVideoWaitsForPlayAndItsEndStartsTheRevealOnce) {
    engine::VideoPlayer::SetDefaultLength(4);
    VideoQuiz("https://videos.example/clip.mp4");
    EXPECT_FALSE(PlayGroupShown());
    EXPECT_FALSE(VideoButton().interactable());
    EXPECT_FALSE(Blocking());
    RunFor(0.5);
    EXPECT_TRUE(screen->questionVideo->isPrepared());
    EXPECT_TRUE(PlayGroupShown());
    EXPECT_TRUE(TextShown());
    EXPECT_TRUE(VideoButton().interactable());
    EXPECT_EQ(screen->questionVideo->time(), 0);
    RunFor(10);
    EXPECT_EQ(Played("Show Answer Option"), 0);  // nothing happens before play

    VideoButton().onClick().Invoke();
    EXPECT_TRUE(screen->questionVideo->isPlaying());
    EXPECT_FALSE(PlayGroupShown());
    EXPECT_FALSE(VideoButton().interactable());
    EXPECT_EQ(screen->questionVideoText->text(), "Which animal sleeps standing up?");
    // Just past the 4 s clip, so its end has been handled.
    RunFor(4.2);
    EXPECT_TRUE(PlayGroupShown());
    EXPECT_TRUE(VideoButton().interactable());
    // The reveal needs its usual 3.75 s to start the last button, and a little more to start the
    // game.
    RunFor(4.5);
    EXPECT_EQ(Played("Show Answer Option"), 4);
    EXPECT_TRUE(screen->gameStarted);
    // A late end (a replay) starts nothing.
    screen->OnVideoEnded();
    RunFor(5);
    EXPECT_EQ(Played("Show Answer Option"), 4);
    // The watchdog would fire one second after the clip's length, at 5 s; this wait goes well
    // beyond that, so a normal end must have cancelled it.
    EXPECT_FALSE(log().Contains("Playing Video Failed to Complete."));
}

// A missing clip reports an error, and a slow one is given up after 3 s. Both end the same way:
// question text shown, no play controls, and a normal reveal.
TEST_F(VideoQuestionTest, FailedOrSlowPreparationShowsTheTextAndReveals) {
    struct Case {
        std::string address;
        double prepareDelay;
        const char* logged;
    };
    const Case cases[] = {
        {"videos/no_such_clip.mp4", 0.1, "ZBLGameplayUI: video question error"},
        {"https://videos.example/slow.mp4", 5, "ZBLGameplayUI: video question error 3 second Timeout Reached."},
    };
    for (const Case& c : cases) {
        engine::VideoPlayer::SetPrepareDelay(c.prepareDelay);
        // Both cases share the start of their message, so old entries must not satisfy the next
        // check.
        log().Clear();
        engine::AudioSystem::ClearHistory();
        VideoQuiz(c.address);
        SCOPED_TRACE(c.address);
        RunFor(2.5);
        if (c.prepareDelay > 3) {
            EXPECT_FALSE(log().Contains(c.logged));
        }
        RunFor(1);
        EXPECT_TRUE(log().Contains(c.logged));
        EXPECT_EQ(screen->questionVideoText->text(), "Which animal sleeps standing up?");
        EXPECT_TRUE(TextShown());
        EXPECT_FALSE(PlayGroupShown());
        EXPECT_FALSE(VideoButton().interactable());
        RunFor(4.5);
        // The slow clip becomes ready at 5 s, within the wait above. Four sounds show that its
        // late arrival did not start a second reveal.
        EXPECT_EQ(Played("Show Answer Option"), 4);
        RunFor(5);
    }
}

// With a 2 s clip the watchdog is due 3 s after play: silent at 2.8 s, logged by 3.2 s. The reveal
// then follows as if the clip had ended.
TEST_F(VideoQuestionTest, WatchdogRevealsAVideoThatNeverEnds) {
    engine::VideoPlayer::SetDefaultLength(2);
    VideoQuiz("https://videos.example/clip.mp4");
    RunFor(0.5);
    VideoButton().onClick().Invoke();
    screen->questionVideo->Pause();  // stuck: no end arrives
    RunFor(2.8);
    EXPECT_FALSE(log().Contains("Playing Video Failed to Complete."));
    RunFor(0.4);  // length + 1 s
    EXPECT_TRUE(log().Contains("ZBLGameplayUI: video question error Playing Video Failed to Complete."));
    RunFor(4.5);
    EXPECT_EQ(Played("Show Answer Option"), 4);
}

// Renders the screen in four states to the test output for review.
class QuestionScreenShotTest : public ScreenTest {
protected:
    // Keeps the saved picture in frame, which Near reads, so a shot has to be taken before pixels
    // are counted.
    void Shoot(const std::string& name) { frame = SaveShot("question_screen_" + name); }
    // Pixels near `rgb` in the rows from y0 to y1 (fractions of the height).
    int Near(uint32_t rgb, float y0, float y1) const { return hbtest::PixelsNear(frame, rgb, y0, y1, 24); }
    engine::render::Image frame;
};

TEST_F(QuestionScreenShotTest, TextQuestionRevealed) {
    auto quiz = Revealed();
    Shoot("text_revealed");
    // The four pink answer buttons fill the lower half.
    EXPECT_GT(Near(0xF75DFF, 0.5f, 0.95f), 2000);
}

TEST_F(QuestionScreenShotTest, PictureQuestion) {
    auto quiz = Quiz("World Geography");
    quiz->currentQuestionData->imageSp = engine::render::SpriteCache::Default().Get("shape/star");
    quiz->currentQuestionData->question = "Which shape is shown?";
    quiz->currentQuestionData->answer = "Star";
    quiz->currentQuestionData->incorrectAnswers = {"Circle", "Heart", "Square"};
    // The active list has to name the new answers, because a button whose answer is missing from
    // it fades out.
    quiz->currentGameplayState->activeButtons = {"Circle", "Heart", "Square", "Star"};
    // Four earlier questions make this the last one, which brings up the chest and the final
    // border.
    for (int i = 0; i < 4; ++i) quiz->previousQuestions.emplace_back();
    quiz->myChest = ChestType::Golden;
    screen->StartGameplay(quiz);
    RunFor(4.5);
    Shoot("picture");
    EXPECT_TRUE(screen->gameplayChestDisplay->gameObject().activeInHierarchy());
}

TEST_F(QuestionScreenShotTest, AnsweredRightAndWrong) {
    struct Case {
        const char* name;
        const char* pick;
        uint32_t banner;
    };
    const Case cases[] = {{"answered_right", "Horse", 0x39C88C}, {"answered_wrong", "Owl", 0xF0506E}};
    for (const Case& c : cases) {
        auto quiz = Revealed();
        ButtonOf(c.pick).OnButtonClicked();
        // By now the banner has finished fading in, so its colour is at full strength in the
        // picture.
        RunFor(0.4);
        Shoot(c.name);
        // The banner's colour in the band between the question and the answers.
        EXPECT_GT(Near(c.banner, 0.42f, 0.5f), 500) << c.name;
        // Lets what follows an answer play out before the next question starts on the same screen.
        RunFor(6);
    }
}

}  // namespace
}  // namespace screen_test
