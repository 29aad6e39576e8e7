#pragma once
// The phrase title's game scene with its real screen, on a 540 x 960 device:
// the scene's pieces made in name order, taps landing on the widgets through
// the event system as a player's would, a stars manager recording its
// credits, the title's behaviour recording window requests with their times,
// and screenshots under the build's screenshots folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/Localization.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Unicode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/RecordingTracker.h"
#include "tests/support/Screenshots.h"
#include "tests/titles/phrase/PhraseLoopFixture.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/ui/OMBAnswerDisplay.h"
#include "titles/phrase/ui/OMBGameplayPanels.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "titles/phrase/ui/OMBKeyboard.h"
#include "titles/phrase/ui/OMBPowerupButton.h"
#include "ui/themes/ThemesHandler.h"

namespace phrase_test {

// The title's behaviour, also noting when each window was asked for.
class TimedMeta : public PhraseMeta {
public:
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override {
        times.push_back(engine::Time::unscaledTimeAsDouble());
        if (realWindows.count(type)) {
            requests.push_back(type);
            MXRWindow* window = OMBMetaGameBehavior::ShowUGUIMonolith(type, showNext);
            lastWindow = window;
            return window;
        }
        return PhraseMeta::ShowUGUIMonolith(type, showNext);
    }
    // When `type` was last asked for; negative when never.
    double AskedAt(const std::string& type) const {
        for (size_t i = requests.size(); i-- > 0;)
            if (requests[i] == type && i < times.size()) return times[i];
        return -1;
    }
    std::set<std::string> realWindows;
    std::vector<double> times;
};

class PhraseScreenTest : public PhraseTest {
protected:
    void SetUp() override {
        PhraseTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Screen::SetSize(540, 960);
        engine::Random::InitState(20261229);
        TrackerManager::Instance()->addTracker(&tracker);
        meta = std::make_shared<TimedMeta>();
        App::myBehavior->metaGameBehavior = meta;
        App::player->credits = 1000;
        App::player->gems = 500;
        SetLanguage("en");
        engine::DontDestroyOnLoad(&Localization::instance()->gameObject());
        // The taps' event system, the themes and the stars manager, which the
        // app's managers bring along.
        engine::GameObject* input = engine::GameObject::Create("EventSystem");
        input->AddComponent<engine::EventSystem>();
        engine::DontDestroyOnLoad(input);
        engine::GameObject* themes = engine::GameObject::Create("Themes");
        themes->AddComponent<ThemesHandler>();
        engine::DontDestroyOnLoad(themes);
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        stars = &managers->AddComponent<RecordingStars>();
        engine::DontDestroyOnLoad(managers);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
        PhraseTest::TearDown();
    }

    // Loads the game scene for a player on `level` and runs until its level
    // started: a new level, or with `resume` the saved one.
    OMBGameplayUIController& Stage(int level, bool resume = false) {
        SetPlayerLevel(level);
        if (!resume) {
            CPlayerPrefs::DeleteKey("OMBGPSen");
            CPlayerPrefs::DeleteKey("OMBGPSCHEST");
        }
        engine::SceneManager::LoadScene("Game");
        Step(3);
        game = OMBGameplayController::Instance();
        screen = OMBGameplayUIController::Instance();
        EXPECT_NE(game, nullptr) << "the title's game scene has no controller";
        EXPECT_NE(screen, nullptr) << "the title's game scene has no screen";
        return *screen;
    }
    OMBGameplayState& State() { return *game->currentGame; }

    // A tap at the centre of `go`, which must reach it (or a child of it).
    ::testing::AssertionResult Tap(const engine::GameObject& go) {
        engine::UiSystem::UpdateLayoutAndOrder();
        engine::Vector2 centre;
        if (!engine::testing::ScreenCenter(go, centre))
            return ::testing::AssertionFailure() << go.name() << " has no place on screen";
        const std::string name = go.name();
        const engine::testing::TapResult r = engine::testing::TapAt(centre);
        // Checked before the frame runs: a tapped window may close and go with it.
        const engine::GameObject* clicked = r.clicked.get();
        const bool reached = r.delivered && clicked &&
                             (clicked->transform().IsChildOf(&go.transform()) || go.transform().IsChildOf(&clicked->transform()));
        Step();
        if (!reached)
            return ::testing::AssertionFailure() << "the tap on " << name << " (" << r.error << ") hit "
                                                 << (r.hitPath.empty() ? "<nothing>" : r.hitPath) << " and clicked "
                                                 << (r.clickedPath.empty() ? "<nothing>" : r.clickedPath);
        return ::testing::AssertionSuccess();
    }
    OMBKeyButton* Key(char32_t c) const { return screen->keyBoard->Key(c); }
    ::testing::AssertionResult TapKey(char32_t c) {
        OMBKeyButton* key = Key(c);
        if (!key) return ::testing::AssertionFailure() << "no key " << static_cast<int>(c);
        return Tap(key->gameObject());
    }
    ::testing::AssertionResult TapKeys(const std::string& keys) {
        for (char32_t c : engine::Utf8ToUtf32(keys))
            if (auto tapped = TapKey(c); !tapped) return tapped;
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TapSolve() { return Tap(screen->buttonSolve->gameObject()); }
    // Taps, on the keyboard, the right letter of every blank slot in order.
    ::testing::AssertionResult TapMissingLetters() {
        OMBGameplayState& s = State();
        for (size_t i = 0; i < s.phraseSlotState.size(); ++i)
            if (s.phraseSlotState[i] == OMBLetterSlotState::Blank)
                if (auto tapped = TapKey(s.phraseSlotCorrectValueNormalized()[i]); !tapped) return tapped;
        return ::testing::AssertionSuccess();
    }

    std::string Shown() { return engine::Utf32ToUtf8(State().GetCurrentDisplayString()); }
    std::vector<std::string> TileTexts() const {
        std::vector<std::string> out;
        for (const auto& tile : screen->answerDisplay->spawnedTiles) out.push_back(tile ? tile->ShownText() : "?");
        return out;
    }
    static std::string Text(const engine::Text* t) { return t ? t->text() : std::string(); }
    // Stages a level whose phrase is `phrase` at every player level.
    OMBGameplayUIController& StageWith(int level, const std::string& phrase, const std::string& clue = "CLUE") {
        std::string lines;
        for (int i = 1; i <= 40; ++i)
            lines += "P" + std::to_string(i) + "\t" + std::to_string(i) + "\t" + clue + "\t" + phrase + "\n";
        WriteLevels("en", lines);
        return Stage(level);
    }
    // Counts the messages named `name` from now on.
    MessageCounter& Listen(const std::string& name) {
        NotificationCenter::RegisterHandler<MessageCounter>(name, &MessageCounter::Heard);
        auto& counter = engine::GameObject::Create("Listener " + name)->AddComponent<MessageCounter>();
        engine::DontDestroyOnLoad(&counter.gameObject());
        NotificationCenter::DefaultCenter()->AddObserver(&counter, name);
        return counter;
    }
    static bool Shows(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool Shows(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    // Photographs the screen as "phrase-screen/<name>" and checks it is no blank frame.
    ::testing::AssertionResult Shot(const std::string& name) {
        const engine::render::Image frame = hbtest::SaveScreenshot(engine(), "phrase-screen/" + name);
        if (frame.width == 0 || frame.height == 0) return ::testing::AssertionFailure() << name << " is empty";
        const uint8_t* first = frame.at(0, 0);
        int differing = 0;
        for (int y = 0; y < frame.height; y += 8)
            for (int x = 0; x < frame.width; x += 8) {
                const uint8_t* px = frame.at(x, y);
                differing += px[0] != first[0] || px[1] != first[1] || px[2] != first[2];
            }
        if (differing < 100) return ::testing::AssertionFailure() << name << " is a blank frame";
        if (!std::filesystem::exists(hbtest::ScreenshotPath("phrase-screen/" + name)))
            return ::testing::AssertionFailure() << name << " was not written";
        return ::testing::AssertionSuccess();
    }

    hbtest::RecordingTracker tracker;
    std::shared_ptr<TimedMeta> meta;
    RecordingStars* stars = nullptr;
    OMBGameplayController* game = nullptr;
    OMBGameplayUIController* screen = nullptr;
};

// The same scene on the shipped level files and art.
class PhraseShippedScreenTest : public PhraseScreenTest {
protected:
    bool UseRealContent() const override { return true; }
};

}  // namespace phrase_test
