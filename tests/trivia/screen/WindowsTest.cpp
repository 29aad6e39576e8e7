// The question screen's windows: the trivia titles' how-to-play window with
// its extra-life page, and the between-question window the confetti advances.
#include "core/app/KVHowToPlayPopup.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/trivia/screen/ScreenFixture.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLHowToPlayPage5Description.h"
#include "ui/widgets/UGUIPageDisplay.h"

namespace screen_test {
namespace {

// With the window queues, so windows open and the controller opens its own.
class WindowsTest : public ScreenTest {
protected:
    bool WithWindowQueues() const override { return true; }
};

TEST_F(WindowsTest, HowToPlayOfTheTriviaTitlesEndsOnTheExtraLifePage) {
    struct Case {
        Kavelin::GameNames game;
        size_t pages;
        // The religious edition has its own window: extra lives are its third
        // page, with the edition's cool-down (its own tests check that page).
        bool endsOnExtraLives;
    };
    const Case cases[] = {{Kavelin::GameNames::Zorbalee, 5, true},
                          {Kavelin::GameNames::Halvesta, 5, false},
                          {Kavelin::GameNames::Ombrisa, 3, false}};
    for (const Case& c : cases) {
        const std::string name(Kavelin::NameOf(c.game));
        SCOPED_TRACE(name);
        App::SetGame(c.game);
        App::config = AppConfigs::LoadForTitle(name);
        auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVHowToPlayPopup>(false);
        ASSERT_NE(popup, nullptr);
        for (int i = 0; i < 120 && !popup->gameObject().activeInHierarchy(); ++i) Step(1);
        ASSERT_TRUE(popup->pageDisplay);
        ASSERT_EQ(popup->pageDisplay->pages.size(), c.pages);
        EXPECT_EQ(popup->pageDisplay->pageDots.size(), c.pages);
        popup->OpenToPageIndex(static_cast<int>(c.pages) - 1);
        Step(2);
        engine::GameObject& last = *popup->pageDisplay->pages.back();
        EXPECT_TRUE(last.activeSelf());
        auto* description = last.GetComponent<ZBLHowToPlayPage5Description>();
        EXPECT_EQ(description != nullptr, c.endsOnExtraLives);
        if (description) {
            EXPECT_EQ(description->text->text(),
                      "Use an Extra Life if you get a question wrong. Get a free Extra Life every 15 minutes.");
            SaveShot("how_to_play_page5_" + name);
        }
        engine::Ref<KVHowToPlayPopup> ref(popup);
        popup->CloseWindow();
        RunFor(1);
        ASSERT_FALSE(ref && ref->gameObject().activeInHierarchy());
    }
}

TEST_F(WindowsTest, ConfettiPressesTheBetweenQuestionWindowsButtonAfterFivePlainSeconds) {
    controller->currentGame = Quiz();
    auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQuestionComplete>(false);
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 120 && !window->gameObject().activeInHierarchy(); ++i) Step(1);
    ASSERT_TRUE(window->gameObject().activeInHierarchy());
    engine::Ref<ZBLQuestionComplete> ref(window);
    const int starts = screen->gameplayStarts;
    screen->ShowConfettiParticles(window);
    EXPECT_TRUE(screen->confettiParticles->gameObject().activeSelf());
    // A stopped game clock does not hold the advance back.
    engine::Time::SetTimeScale(0);
    RunFor(4.9);
    EXPECT_EQ(screen->gameplayStarts, starts);
    EXPECT_TRUE(ref && ref->gameObject().activeInHierarchy());
    RunFor(0.2);
    engine::Time::SetTimeScale(1);
    // The window's button went on with the quiz (its first question here) and closed it.
    EXPECT_EQ(screen->gameplayStarts, starts + 1);
    RunFor(1);
    EXPECT_FALSE(ref && ref->gameObject().activeInHierarchy());
    EXPECT_FALSE(log().Contains("Level complete is already shown"));
}

}  // namespace
}  // namespace screen_test
