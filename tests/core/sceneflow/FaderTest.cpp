// Scene-load requests and the screen faders: cover, load, uncover; refused and
// dropped requests; the background copy; the older fader; the canvas-group fade.
#include <gtest/gtest.h>

#include <functional>

#include "core/app/SceneDictator.h"
#include "core/app/WordApp.h"
#include "core/util/CUtils.h"
#include "core/util/ScreenFader.h"
#include "core/util/ScreenFaderV2.h"
#include "core/util/UGUIFadeCanvasGroup.h"
#include "engine/input/TestInput.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/core/sceneflow/SceneFlowFixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::Time;

// Runs scene changes in simulated time and checks the faders, the scene list and the event record
// frame by frame. FaderTest's SetUp loads scene A, instantiates the ScreenFaderV2 template if
// WithFader() agrees, and clears the record, so a test sees just its own loads. A test then makes
// a request, steps frames, and compares the fader's flags, its canvas group and Loaded().
// NoFaderTest keeps the scenes without that fader, and GroupFadeTest extends it for
// UGUIFadeCanvasGroup.
constexpr double kFrame = 1.0 / 60.0;

class FaderTest : public sceneflow_test::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        RegisterPlainScene("A");
        RegisterPlainScene("B");
        RegisterPlainScene("NoBackground", false);
        SceneManager::RegisterScene("CanvasBackground", [](engine::Scene&) {
            GameObject* canvas = GameObject::Create<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            GameObject* bg = GameObject::Create<engine::RectTransform>("OwnCanvasBackground", canvas);
            bg->AddComponent<engine::Canvas>();
            bg->AddComponent<engine::Image>();
            bg->SetTag("background_image");
        });
        SceneManager::LoadScene("A");
        Step(1);
        // gtest calls SetUp on the finished object, so NoFaderTest's override decides here. Its
        // fader stays null, and Alpha(), Covers() and Idle(), which go through it, must not be
        // called from its tests.
        if (WithFader()) {
            GameObject* made = engine::Templates::Instantiate(ScreenFaderV2::kTemplatePath);
            engine::DontDestroyOnLoad(made);
            Step(1);
            fader = ScreenFaderV2::instance.get();
        }
        events.clear();
    }
    virtual bool WithFader() const { return true; }

    // Steps frames until `done` holds (or `limit` seconds pass); the time it held.
    double StepUntil(const std::function<bool()>& done, double limit = 3.0) {
        // The predicate runs once before each frame, so one with side effects takes one sample per
        // frame, and no frame passes if it already holds. A timeout is not reported: the time
        // comes back either way, and callers must check the state themselves.
        double end = Time::timeAsDouble() + limit;
        while (!done() && Time::timeAsDouble() < end) Step(1);
        return Time::timeAsDouble();
    }
    float Alpha() const { return fader->canvasGroup->alpha(); }
    // The object is part of the fader's cover.
    bool Covers(const GameObject* object) const {
        for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &fader->gameObject()) return true;
        return false;
    }
    bool Idle() const { return !fader->isFading && !fader->isLoadingScene; }
    int LoadCount(const std::string& name) const {
        int n = 0;
        for (const auto& s : Loaded()) n += s == name;
        return n;
    }

    ScreenFaderV2* fader = nullptr;
};

TEST_F(FaderTest, CoversLoadsTheOnlySceneAndUncovers) {
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(CUtils::IsLoadingScene());
    const double start = Time::timeAsDouble();
    CUtils::FadeAndLoadScene("B");

    // Input is blocked from the first frame: the cover takes the tap.
    EXPECT_TRUE(fader->isFading);
    EXPECT_TRUE(fader->canvasGroup->blocksRaycasts());
    EXPECT_TRUE(fader->canvasGroup->interactable());
    engine::testing::TapResult tap = engine::testing::TapAt({540, 960});
    ASSERT_TRUE(tap.hit);
    EXPECT_TRUE(Covers(tap.hit.get())) << tap.hitPath;
    // A second request meanwhile is dropped.
    CUtils::FadeAndLoadScene("A");

    // Samples go in over both waits, cover and uncover, so even a single frame with
    // IsLoadingScene() false in between fails the loop below.
    std::vector<bool> loadingEachFrame;
    double covered = StepUntil([&] {
        loadingEachFrame.push_back(CUtils::IsLoadingScene());
        return Alpha() >= 1.0f;
    });
    // Polling sees the end up to a frame late, hence the tolerance. A fade of 0.2 s is 12 frames
    // at 60 a second, so 11 to 13 pass; the 1e-6 absorbs rounding.
    EXPECT_NEAR(covered - start, ScreenFaderV2::kFadeTime, kFrame + 1e-6);
    EXPECT_EQ(Find("loaded", "B"), nullptr);  // nothing loads while covering

    double idle = StepUntil([&] {
        loadingEachFrame.push_back(CUtils::IsLoadingScene());
        return Idle();
    });
    const auto* loaded = Find("loaded", "B");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->mode, engine::LoadSceneMode::Single);
    EXPECT_GE(loaded->time, covered);
    EXPECT_NE(Find("unloaded", "A"), nullptr);
    // Uncovering takes 0.2 s from the load.
    EXPECT_NEAR(idle - loaded->time, ScreenFaderV2::kFadeTime, kFrame + 1e-6);
    // The predicate takes its sample before it tests Idle(), so the last entry is already false
    // and would fail the loop.
    loadingEachFrame.pop_back();  // the frame it went idle
    for (bool loading : loadingEachFrame) EXPECT_TRUE(loading);
    EXPECT_FALSE(CUtils::IsLoadingScene());

    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(fader->canvasGroup->blocksRaycasts());
    EXPECT_FALSE(fader->canvasGroup->interactable());
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(ActiveScene(), "B");
    EXPECT_TRUE(ScreenFaderV2::instance);  // the fader outlived the scene it covered
}

TEST_F(FaderTest, BootstrapNamesAreRefused) {
    CUtils::FadeAndLoadScene("Bootstrap_Neon");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "CUtils.FadeAndLoadScene(int) attempting to load invalid scene index Bootstrap_Neon. "
                               "Please use a valid scene index."));
    EXPECT_TRUE(Idle());
    // Longer than a cover plus an uncover, 0.4 s together, so a load that was only delayed would
    // show up too.
    RunFor(1.0);
    EXPECT_TRUE(Loaded().empty());
    EXPECT_EQ(Alpha(), 0.0f);
}

struct ReloadCase {
    const char* name;
    const char* active;
    bool themesOn;
    Themes theme;
    const char* expected;
};

TEST_F(FaderTest, ReloadTakesTheNameBeforeTheFirstUnderscoreAndTheTheme) {
    for (const char* name : {"GameScene_Halloween", "GameScene_Neon", "GameScene"}) RegisterPlainScene(name);
    // GameScene_Halloween is cut at its first underscore to GameScene, then _Neon is added for the
    // current theme, giving GameScene_Neon. With themes off or None nothing is added.
    const ReloadCase table[] = {
        {"another theme's scene", "GameScene_Halloween", true, Themes::Neon, "GameScene_Neon"},
        {"themes off", "GameScene_Halloween", false, Themes::None, "GameScene"},
        {"theme None", "GameScene_Neon", true, Themes::None, "GameScene"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // Restarts the engine for each row. The base SetUp is called, not FaderTest's, so no fader
        // is instantiated and one Step is enough for the reload; the fader member must not be used
        // from here on.
        StopEngine();
        SceneFlowTest::SetUp();
        for (const char* name : {"GameScene_Halloween", "GameScene_Neon", "GameScene"}) RegisterPlainScene(name);
        if (c.themesOn) UseTheme(c.theme);
        SceneManager::LoadScene(c.active);
        Step(1);
        events.clear();
        MetaGameBehavior::Current().ReloadScene(false);
        Step(1);
        EXPECT_EQ(Loaded(), (std::vector<std::string>{c.expected}));
    }
}

TEST_F(FaderTest, TwoGotoSceneCallsInOneFrameLoadOnce) {
    // The first call sets the fader busy before any frame runs, so the two after it are dropped.
    // The repeated B checks against a double load, the A against a later request taking over.
    fader->GotoScene("B");
    fader->GotoScene("B");
    fader->GotoScene("A");
    RunFor(1.0);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(Idle());
}

TEST_F(FaderTest, AnImmediateLoadStillUncovers) {
    // FadeOut by itself leaves the screen covered with input blocked. A load that arrives then
    // must still bring the uncover, or the new scene would stay hidden and untouchable.
    fader->FadeOut(nullptr);
    RunFor(0.5);
    ASSERT_EQ(Alpha(), 1.0f);
    ASSERT_TRUE(fader->canvasGroup->blocksRaycasts());
    CUtils::LoadSceneImmediate("B");
    RunFor(0.5);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(fader->canvasGroup->blocksRaycasts());
}

TEST_F(FaderTest, FadeInDuringFadeOutDoesNothing) {
    int outDone = 0, inDone = 0;
    fader->FadeOut([&] { ++outDone; });
    Step(3);
    // An ignored call loses its callback as well, so code that waits for it would never continue.
    fader->FadeIn([&] { ++inDone; });
    // Adding 100 marks this callback: if it ran, outDone would read 101 or 100, not 1.
    fader->FadeOut([&] { outDone += 100; });  // likewise ignored
    RunFor(1.0);
    EXPECT_EQ(outDone, 1);
    EXPECT_EQ(inDone, 0);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(fader->canvasGroup->blocksRaycasts());
}

TEST_F(FaderTest, BackgroundCopyIsReplacedOnEachChange) {
    fader->GotoScene("B");
    ASSERT_TRUE(fader->backgroundCopy);
    // A Ref tests false once its object is destroyed, which lets the check after the next change
    // see the old copy go.
    engine::Ref<GameObject> first = fader->backgroundCopy;
    // The copy is of the scene being left: going from A to B shows A's background on the cover.
    EXPECT_EQ(first->name(), "Background_A(Clone)");
    EXPECT_EQ(first->tag(), "Untagged");
    EXPECT_EQ(first->transform().parent(), fader->backgroundSlot.get());
    EXPECT_TRUE(Covers(first.get()));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("background_image").size(), 1u);  // the scene's own
    RunFor(1.0);
    ASSERT_EQ(ActiveScene(), "B");

    fader->GotoScene("CanvasBackground");
    Step(1);
    EXPECT_FALSE(first);  // the old copy went
    ASSERT_TRUE(fader->backgroundCopy);
    EXPECT_EQ(fader->backgroundCopy->name(), "Background_B(Clone)");
    RunFor(1.0);
    ASSERT_EQ(ActiveScene(), "CanvasBackground");

    // A background with its own canvas is copied without it.
    fader->GotoScene("A");
    ASSERT_TRUE(fader->backgroundCopy);
    EXPECT_EQ(fader->backgroundCopy->name(), "OwnCanvasBackground(Clone)");
    EXPECT_EQ(fader->backgroundCopy->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(fader->backgroundCopy->GetComponent<engine::Image>(), nullptr);
}

TEST_F(FaderTest, SceneWithoutTaggedBackgroundFadesAnyway) {
    SceneManager::LoadScene("NoBackground");
    RunFor(0.5);
    ASSERT_TRUE(Idle());
    fader->GotoScene("B");
    EXPECT_FALSE(fader->backgroundCopy);
    EXPECT_TRUE(fader->isFading);
    RunFor(1.0);
    EXPECT_EQ(ActiveScene(), "B");
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(FaderTest, UnknownSceneUncoversAgain) {
    fader->GotoScene("Nowhere");
    RunFor(1.0);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(fader->canvasGroup->blocksRaycasts());
    EXPECT_EQ(ActiveScene(), "A");
    EXPECT_GE(LogCount("Nowhere"), 1);
}

class NoFaderTest : public FaderTest {
protected:
    bool WithFader() const override { return false; }
};

TEST_F(NoFaderTest, LoadIsImmediateAndTimed) {
    RunFor(0.5);
    const float now = Time::time();
    CUtils::FadeAndLoadScene("B");
    EXPECT_EQ(App::sceneStartedLoading, now);
    EXPECT_FALSE(CUtils::IsLoadingScene());
    Step(1);
    ASSERT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(events[1].mode, engine::LoadSceneMode::Single);  // [0] is A's unload
}

TEST_F(NoFaderTest, MetaBehaviourLoadsThemedScenes) {
    UseTheme(Themes::Neon);
    SceneManager::RegisterScene("Minigame_Neon", [](engine::Scene&) {});
    MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
    Step(1);
    // Here the kind's own name takes the theme, Minigame_Neon, whereas Bootstrapper::SceneNameFor
    // gives minigame_framework with no suffix.
    MetaGameBehavior::Current().LoadScene(SceneType::Minigame, false);  // at once, by the value's name
    Step(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game_Neon", "Minigame_Neon"}));
}

// ---- the older fader ----

TEST_F(NoFaderTest, OlderFaderFadesItsImage) {
    GameObject* go = GameObject::Create<engine::RectTransform>("OldFader");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<engine::Canvas>();
    auto& image = go->AddComponent<engine::Image>();
    image.SetSprite("shape/circle");
    image.SetColor(engine::Color::black().WithAlpha(0));
    image.SetEnabled(false);
    auto& old = go->AddComponent<ScreenFader>();
    ASSERT_EQ(ScreenFader::instance.get(), &old);

    old.GotoScene("B");
    EXPECT_TRUE(image.enabled());
    // Two frames past the fade time the image must be opaque with the uncover not yet lowering it;
    // a longer run would read a falling alpha.
    RunFor(ScreenFader::kFadeTime + 2 * kFrame);
    EXPECT_EQ(image.color().a, 1.0f);
    StepUntil([&] { return !old.isFading && !old.isLoadingScene && !image.enabled(); });
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(image.hasSprite());  // dropped as the uncover began
    EXPECT_EQ(image.color().a, 0.0f);
    EXPECT_FALSE(image.enabled());
}

// ---- the canvas-group fade ----

class GroupFadeTest : public NoFaderTest {
protected:
    // An inactive object with the group and the fade, set up by `configure`,
    // then activated.
    UGUIFadeCanvasGroup& Make(const std::function<void(UGUIFadeCanvasGroup&)>& configure) {
        GameObject* go = GameObject::Create<engine::RectTransform>("Faded");
        // Inactive while the components go on, so the fade's enable step runs only after configure
        // has set its fields, not with their defaults.
        go->SetActive(false);
        group = &go->AddComponent<engine::CanvasGroup>();
        // Fully opaque, unlike the default start of 0, so a fade that begins shows at once as a
        // drop and one that does not leaves 1.
        group->SetAlpha(1);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        auto& fade = go->AddComponent<UGUIFadeCanvasGroup>();
        configure(fade);
        go->SetActive(true);
        return fade;
    }
    engine::CanvasGroup* group = nullptr;
};

struct RunOnceCase {
    const char* name;
    bool runOnce;
    float alphaAfterRepeat;  // after a re-enable and a scene load
};

TEST_F(GroupFadeTest, RunOnceFadesOnlyOnTheFirstEnable) {
    // 0.3 is the alpha set by hand before the repeat, so it survives where nothing runs; 1.0 is
    // the end of a second fade.
    const RunOnceCase table[] = {{"runOnce", true, 0.3f}, {"every time", false, 1.0f}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        StopEngine();
        SetUp();
        SceneDictator::Instance();
        SceneManager::RegisterScene("Extra", [](engine::Scene&) {});
        UGUIFadeCanvasGroup& fade = Make([&](UGUIFadeCanvasGroup& f) {
            f.runOnce = c.runOnce;
            f.alwaysRunOnSceneLoad = true;
            f.duration = 0.5f;
        });
        EXPECT_EQ(group->alpha(), 0.0f);  // fadeFrom at once
        RunFor(0.25);
        // Half of 0.5 s gives 0.5. A frame moves the alpha by 1/30, so the tolerance of 0.05
        // allows one and a half frames.
        EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);  // at constant speed
        RunFor(0.5);
        EXPECT_EQ(group->alpha(), 1.0f);

        group->SetAlpha(0.3f);
        fade.gameObject().SetActive(false);
        fade.gameObject().SetActive(true);
        // The second trigger after the re-enable: alwaysRunOnSceneLoad is set in both rows, and
        // runOnce has to win over it.
        SceneManager::LoadSceneAsync("Extra", engine::LoadSceneMode::Additive);
        if (c.runOnce) {
            EXPECT_EQ(group->alpha(), 0.3f);
        }
        RunFor(1.0);
        EXPECT_EQ(group->alpha(), c.alphaAfterRepeat);
    }
}

TEST_F(GroupFadeTest, DelayShowsTheStartAtOnceAndFadesLater) {
    Make([](UGUIFadeCanvasGroup& f) {
        f.delay = 2;
        f.duration = 1;
        f.fadeFrom = 0.2f;
        f.fadeTo = 0.8f;
        f.setInterativeOnComplete = true;
        f.setBlockRayCastOnComplete = true;
    });
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    RunFor(1.95);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    // 2.50 s in all, 0.5 s into the fade: 0.2 + 0.5 * 0.6 = 0.5. The next run ends at 3.10 s, past
    // the end at 3 s, when both input flags are due.
    RunFor(0.55);  // half-way through the fade
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_FALSE(group->interactable());
    RunFor(0.6);
    EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(GroupFadeTest, DeferredStartFadesOnTheEventAndLaterSceneLoads) {
    SceneDictator::Instance();
    SceneManager::RegisterScene("Extra", [](engine::Scene&) {});
    Make([](UGUIFadeCanvasGroup& f) {
        f.runOnEnable = false;
        f.doOnDeferredDataReady = true;
        f.duration = 0.1f;
    });
    SceneManager::LoadSceneAsync("Extra", engine::LoadSceneMode::Additive);
    RunFor(0.5);
    EXPECT_EQ(group->alpha(), 1.0f);  // untouched: neither enabled-run nor fired yet
    group->SetAlpha(0.4f);
    WordApp::DeferredGameUIReadyEvent.Invoke();
    EXPECT_EQ(group->alpha(), 0.0f);
    RunFor(0.5);
    EXPECT_EQ(group->alpha(), 1.0f);

    WordApp::deferredEventHasFired = true;
    group->SetAlpha(0.4f);
    // Extra has to go first, or IsLoaded below would be true at once for the old load.
    SceneManager::UnloadSceneAsync("Extra");
    RunFor(0.2);
    SceneManager::LoadSceneAsync("Extra", engine::LoadSceneMode::Additive);
    // Stops on the frame the scene arrives: the fade lasts 0.1 s, six frames, and a fixed longer
    // run could miss the alpha at 0.
    StepUntil([] { return SceneManager::IsLoaded("Extra"); });
    EXPECT_EQ(group->alpha(), 0.0f);
}

}  // namespace
