#pragma once
// The guess-the-answers game scene with its screen, on a 540 x 960 device:
// taps land on the widgets through the event system, as a player's would,
// and the screen can be photographed under the build's screenshots folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Image.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/Screenshots.h"
#include "tests/titles/answers/GameplayFixture.h"
#include "titles/answers/CVNAnswerBoard.h"
#include "titles/answers/CVNGameplayUIController.h"
#include "titles/answers/CVNGuessWidgets.h"
#include "titles/answers/CVNKeyboard.h"
#include "ui/themes/ThemesHandler.h"

namespace answers_test {

class ScreenTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        engine::Screen::SetSize(540, 960);
    }

    // Stages the scene and checks that the screen came with it.
    CVNGameplayUIController& StageScreen(const char* questions = kQuestions) {
        // The taps' event system and the themes (the gem view's look), which the
        // app's managers bring along.
        engine::GameObject* input = engine::GameObject::Create("EventSystem");
        input->AddComponent<engine::EventSystem>();
        engine::DontDestroyOnLoad(input);
        engine::GameObject* themes = engine::GameObject::Create("Themes");
        themes->AddComponent<ThemesHandler>();
        engine::DontDestroyOnLoad(themes);
        game = &Stage(questions);
        CVNGameplayUIController* ui = CVNGameplayUIController::Instance();
        EXPECT_NE(ui, nullptr) << "the game scene has no screen";
        screen = ui;
        return *ui;
    }
    // Past the round opening: the banner, the box numbers and the round badge.
    void SkipOpening() { RunFor(3.4); }

    // Runs until round `n` (from 1) is being played, at most `limit` seconds.
    ::testing::AssertionResult RunUntilRound(size_t n, double limit = 10) {
        const double end = engine::Time::timeAsDouble() + limit;
        while (engine::Time::timeAsDouble() < end) {
            if (game->currentGame && game->currentGame->currentPhase && game->currentGame->pastPhases.size() == n - 1)
                return ::testing::AssertionSuccess();
            Step();
        }
        return ::testing::AssertionFailure() << "round " << n << " never started";
    }

    // A tap at the centre of `go`, which must reach it (or a child of it).
    ::testing::AssertionResult Tap(const engine::GameObject& go) {
        engine::UiSystem::UpdateLayoutAndOrder();
        engine::Vector2 centre;
        if (!engine::testing::ScreenCenter(go, centre))
            return ::testing::AssertionFailure() << go.name() << " has no place on screen";
        const engine::testing::TapResult r = engine::testing::TapAt(centre);
        Step();
        const engine::GameObject* clicked = r.clicked.get();
        if (!r.delivered || !clicked ||
            !(clicked->transform().IsChildOf(&go.transform()) || go.transform().IsChildOf(&clicked->transform())))
            return ::testing::AssertionFailure() << "the tap on " << go.name() << " (" << r.error << ") hit "
                                                 << (r.hitPath.empty() ? "<nothing>" : r.hitPath) << " and clicked "
                                                 << (r.clickedPath.empty() ? "<nothing>" : r.clickedPath);
        return ::testing::AssertionSuccess();
    }
    CVNKeyButton* Key(char c) const {
        auto it = screen->keyBoard->keyboardKeys.find(c);
        return it == screen->keyBoard->keyboardKeys.end() ? nullptr : it->second.get();
    }
    // Types `word` on the keyboard, key by key.
    ::testing::AssertionResult TapWord(const std::string& word) {
        for (char c : word) {
            CVNKeyButton* key = Key(c);
            if (!key) return ::testing::AssertionFailure() << "no key for '" << c << "'";
            if (auto tapped = Tap(key->gameObject()); !tapped) return tapped;
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TapSubmit() { return Tap(screen->buttonSubmit->gameObject()); }

    CVNAnswerDisplay& Box(size_t i) const { return *screen->myAnswerDisplays.at(i); }
    static bool Covered(const CVNAnswerDisplay& box) { return box.cover->gameObject().activeSelf(); }
    static std::string Text(const engine::Text* t) { return t ? t->text() : std::string(); }
    int ShownBigXs() const {
        int n = 0;
        for (const auto& sign : screen->GuessesRemainingIndicator->animaSigns) n += sign && sign->activeSelf();
        return n;
    }
    int SmallXs() const { return screen->GuessesRemainingIndicator->ShownSmallSigns(); }
    float PlayAreaAlpha() const { return screen->gameplayGroup->alpha(); }
    // The board slot that shows `spelling` (upper case) once open.
    int BoxShowing(const std::string& spelling) const {
        for (size_t i = 0; i < screen->myAnswerDisplays.size(); ++i)
            if (Text(Box(i).answerText.get()) == spelling && !Covered(Box(i))) return static_cast<int>(i);
        return -1;
    }

    // Photographs the screen as "answers-screen/<name>" and checks it is no blank frame.
    ::testing::AssertionResult Shot(const std::string& name) {
        const engine::render::Image frame = hbtest::SaveScreenshot(engine(), "answers-screen/" + name);
        if (frame.width == 0 || frame.height == 0) return ::testing::AssertionFailure() << name << " is empty";
        const uint8_t* first = frame.at(0, 0);
        int differing = 0;
        for (int y = 0; y < frame.height; y += 8)
            for (int x = 0; x < frame.width; x += 8) {
                const uint8_t* px = frame.at(x, y);
                differing += px[0] != first[0] || px[1] != first[1] || px[2] != first[2];
            }
        if (differing < 100) return ::testing::AssertionFailure() << name << " is a blank frame";
        if (!std::filesystem::exists(hbtest::ScreenshotPath("answers-screen/" + name)))
            return ::testing::AssertionFailure() << name << " was not written";
        return ::testing::AssertionSuccess();
    }

    CVNGameplayController* game = nullptr;
    CVNGameplayUIController* screen = nullptr;
};

}  // namespace answers_test
