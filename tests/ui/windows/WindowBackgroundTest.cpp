// Backgrounds behind a queue's windows and the windows' transition elements.
#include "tests/ui/windows/WindowsFixture.h"

#include "ui/windows/MXRWindow.h"

namespace windows_test {
namespace {

float CanvasAlpha(KVWindowBackgroundHandler& bg) { return bg.alphaCanvas->alpha(); }
// A reference that is empty counts as off, so an object that was not created passes a check for
// off just like an inactive one.
bool On(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

// Follows the shared canvas alpha through three changes: from nothing to a background it fades in,
// from one background to the next it stays at 1, and from the last one to nothing it fades out.
// The vignette window waits in the queue behind the first, so it has no effect until the close.
TEST_F(WindowsTest, DarkenFadesInThenVignetteSwapsAtOnceThenTheLastCloseFadesOut) {
    engine::Ref<DarkenWindow> dark = Show<DarkenWindow>();
    Show<VignetteWindow>();
    KVWindowBackgroundHandler& bg = Background();
    EXPECT_EQ(bg.currentState, BgType::DARKEN);
    EXPECT_TRUE(bg.alphaCanvas->gameObject().activeSelf());
    EXPECT_TRUE(On(bg.bg_darken));
    EXPECT_FLOAT_EQ(CanvasAlpha(bg), 0);
    // A step is 1/60 s, so this is halfway through the 0.3 s fade. The bounds are wide so that the
    // check does not depend on the exact curve.
    Step(9);  // 0.15 s
    EXPECT_GT(CanvasAlpha(bg), 0.2f);
    EXPECT_LT(CanvasAlpha(bg), 0.8f);
    Step(10);  // past 0.3 s
    EXPECT_FLOAT_EQ(CanvasAlpha(bg), 1);

    dark->CloseWindow();
    // The next window's background replaces this one within the same call.
    EXPECT_EQ(bg.currentState, BgType::VIGNETTE);
    EXPECT_TRUE(On(bg.bg_vignette));
    EXPECT_FALSE(On(bg.bg_darken));
    // The alpha must not dip here, or the scene behind the windows would flash through between two
    // of them.
    EXPECT_FLOAT_EQ(CanvasAlpha(bg), 1);

    RunActivation();
    Main().CloseCurrentWindow();
    // The state changes in the call that closes the last window, while the picture needs its
    // canvas active until the fade ends. Code that reads currentState therefore sees UNBLOCKED
    // before the screen is clear.
    EXPECT_EQ(bg.currentState, BgType::UNBLOCKED);
    Step(9);
    EXPECT_GT(CanvasAlpha(bg), 0.2f) << "fading out";
    EXPECT_TRUE(bg.alphaCanvas->gameObject().activeSelf());
    Step(10);
    EXPECT_FLOAT_EQ(CanvasAlpha(bg), 0);
    for (const auto* o : {&bg.bg_darken, &bg.bg_vignette, &bg.bg_vignette_dark, &bg.bg_blurred}) EXPECT_FALSE(On(*o));
    EXPECT_FALSE(bg.alphaCanvas->gameObject().activeSelf());
}

// A window without a background setting gets DARKEN, at an opacity taken from the current
// MetaGameBehavior. The second half changes the opacity directly and shows that the image is
// switched back on when it rises above 0.
TEST_F(WindowsTest, AWindowWithoutSettingDarkensAtTheTitlesAlpha) {
    Show<PlainWindow>();
    KVWindowBackgroundHandler& bg = Background();
    EXPECT_EQ(bg.currentState, BgType::DARKEN);
    auto* image = bg.bg_darken->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->color().a, MetaGameBehavior::Current().WindowManagerBackgroundAlpha());
    EXPECT_TRUE(image->enabled());
    bg.SetDarkenedBackgroundAlpha(0);
    EXPECT_FALSE(image->enabled()) << "alpha 0 switches the image off";
    bg.SetDarkenedBackgroundAlpha(0.5f);
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
}

// With one render target each blur setting has its own replacement: BLUR_EXCLUSIVE becomes
// EXCLUSIVE and BLUR_TRANSLUCENT becomes DARKEN. Listeners of onWindowOpened must get the same
// exclusive flag whether or not the blur could be shown.
TEST_F(WindowsTest, BlurFallsBackOnASingleRenderTargetAndStillCountsAsExclusive) {
    struct Case {
        int renderTargets;
        BgType setting;
        BgType shown;
        bool exclusive;
    };
    const Case cases[] = {
        {8, BgType::BLUR_EXCLUSIVE, BgType::BLUR_EXCLUSIVE, true},
        {1, BgType::BLUR_EXCLUSIVE, BgType::EXCLUSIVE, true},
        {1, BgType::BLUR_TRANSLUCENT, BgType::DARKEN, false},
        {8, BgType::BLUR_TRANSLUCENT, BgType::BLUR_TRANSLUCENT, false},
        {8, BgType::INVISIBLE, BgType::INVISIBLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.renderTargets) + " targets, setting " + std::to_string(int(c.setting)));
        // Set before the window is shown, since the choice between blur and its replacement is
        // made then. The count is global, which is why it is put back after the loop.
        engine::SystemInfo::SetSupportedRenderTargetCount(c.renderTargets);
        engine::Ref<BlurWindow> w = MetaGameBehavior::Current().ShowUGUIMonolith<BlurWindow>(false);
        ASSERT_TRUE(w);
        // The setting is read when the window becomes the head; close it and
        // show it again with the setting of this case.
        w->dontDestroyOnDisable = true;
        Main().CloseAllWindows();
        w->GetComponent<MXRWindowSetting>()->backgroundType = c.setting;
        std::vector<bool> opened;
        // Added after the first showing was closed, so just the second one is recorded. The
        // callback refers to the local vector and has to be removed before the pass ends.
        const int token = Main().queue().onWindowOpened.Add([&](bool exclusive) { opened.push_back(exclusive); });
        // 20 steps are 0.33 s, enough for the 0.3 s fade of the previous background to finish.
        Step(20);
        ASSERT_EQ(Show<BlurWindow>(), w.get());
        EXPECT_EQ(Background().currentState, c.shown);
        EXPECT_EQ(opened, (std::vector<bool>{c.exclusive}));
        Main().queue().onWindowOpened.Remove(token);
        Main().CloseAllWindows();
        Step(20);
    }
    engine::SystemInfo::SetSupportedRenderTargetCount(engine::SystemInfo::kDefaultRenderTargets);
}

// Drives the handler directly, without a queue or windows. One setting object is reused and its
// type changed for each row, so each row also checks that the objects of the row before are
// switched off.
TEST_F(WindowsTest, BackgroundObjectsFollowTheStateTable) {
    struct Row {
        BgType state;
        bool darken, vignette, dark, blurred, canvas;
    };
    // INVISIBLE shows no picture but keeps the canvas active, unlike UNBLOCKED. UNBLOCKED comes
    // last so that there is a background to close.
    const Row rows[] = {
        {BgType::DARKEN, true, false, false, false, true},
        {BgType::VIGNETTE, false, true, false, false, true},
        {BgType::VIGNETTE_DARK, false, false, true, false, true},
        {BgType::INVISIBLE, false, false, false, false, true},
        {BgType::BLUR_TRANSLUCENT, false, false, false, true, true},
        {BgType::BLUR_EXCLUSIVE, false, false, false, true, true},
        {BgType::UNBLOCKED, false, false, false, false, false},
    };
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("Bg");
    KVWindowBackgroundHandler& bg = KVWindowBackgroundHandler::Build(*root);
    MXRWindowSetting& setting = root->AddComponent<MXRWindowSetting>();
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.state));
        setting.backgroundType = r.state;
        // Not reached through a window's setting but by closing the backgrounds.
        if (r.state == BgType::UNBLOCKED)
            bg.CloseBackgrounds();
        else
            bg.HandleWindowShowing(&setting);
        Step(20);
        EXPECT_EQ(bg.currentState, r.state);
        EXPECT_EQ(On(bg.bg_darken), r.darken);
        EXPECT_EQ(On(bg.bg_vignette), r.vignette);
        EXPECT_EQ(On(bg.bg_vignette_dark), r.dark);
        EXPECT_EQ(On(bg.bg_blurred), r.blurred);
        EXPECT_EQ(bg.alphaCanvas->gameObject().activeSelf(), r.canvas);
    }
    // EXCLUSIVE keeps what was on and holds the canvas at alpha 0.
    setting.backgroundType = BgType::VIGNETTE;
    bg.HandleWindowShowing(&setting);
    Step(20);
    setting.backgroundType = BgType::EXCLUSIVE;
    bg.HandleWindowShowing(&setting);
    Step(20);
    EXPECT_TRUE(On(bg.bg_vignette));
    EXPECT_TRUE(bg.alphaCanvas->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bg.alphaCanvas->alpha(), 0);
}

// A transition element on its own window object, shown through the main queue.
class TransitionTest : public WindowsTest {
protected:
    // Shows a TransitionWindow, cuts it down to one element and returns that element after its
    // entrance. The values are set between Show and RunActivation, so they are in place before the
    // entrance runs. The 60 steps are one second, longer than the 0.5 s entrance.
    engine::Ref<WindowTransitionTween> Element(WindowTransitionTween::Direction direction, bool opposite,
                                               float portion = 1) {
        engine::Ref<TransitionWindow> w = Show<TransitionWindow>();
        auto parts = w->gameObject().GetComponentsInChildren<WindowTransitionTween>(true);
        // With one element left, the exit seen by a test is that element's own.
        for (size_t i = 1; i < parts.size(); ++i) engine::DestroyImmediate(&parts[i]->gameObject());
        WindowTransitionTween* part = parts[0];
        part->enterDirection = direction;
        part->outOppsiteDirection = opposite;
        part->offsetPortion = portion;
        part->Fade = false;
        w->dontDestroyOnDisable = true;  // kept, so the element can be looked at after the exit
        RunActivation();
        Step(60);
        return part;
    }
};

// An element set to leave on the opposite side does so while another window is up, and otherwise
// leaves on the side it came from. The other window is in the fly-out queue, so the count has to
// reach beyond the main queue.
TEST_F(TransitionTest, OppositeExitOnlyWhileMoreThanOneWindowIsUp) {
    struct Case {
        const char* name;
        WindowTransitionTween::Direction in;
        bool otherWindowUp;
        float expectedSignX;
        float expectedSignY;
    };
    using D = WindowTransitionTween::Direction;
    // The signs follow the UI axes, with x to the right and y upwards. An exit ends two screen
    // sizes from home: on a 1080 wide screen, leaving right ends at x = 2160 and leaving left at
    // -2160. A sign of 0 leaves that axis unchecked.
    const Case cases[] = {
        {"left, two windows: leaves right", D::Left, true, 1, 0},
        {"left, one window: leaves left", D::Left, false, -1, 0},
        {"up, two windows: leaves down", D::Up, true, 0, -1},
        {"down, one window: leaves down", D::Down, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<WindowTransitionTween> part = Element(c.in, true);
        ASSERT_TRUE(part);
        EXPECT_NEAR(part->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0, 0.01f) << "entered home";
        if (c.otherWindowUp) MetaGameBehavior::Current().ShowUGUIFlyOut<PlainWindow>(false);
        part->GetComponentInParent<MXRWindow>()->CloseWindow();
        Step(30);
        const engine::Vector2 at = part->GetComponent<engine::RectTransform>()->anchoredPosition();
        if (c.expectedSignX != 0) {
            EXPECT_FLOAT_EQ(at.x, c.expectedSignX * 2 * engine::Screen::width());
        }
        if (c.expectedSignY != 0) {
            EXPECT_FLOAT_EQ(at.y, c.expectedSignY * 2 * engine::Screen::height());
        }
        // A fly-out left open would count as the second window in the next case, which may expect
        // one.
        if (JNXWindowManager* flyouts = controller->GetWindowManagerForQueue("queue_flyout")) flyouts->CloseAllWindows();
        Step(2);
    }
}

TEST_F(TransitionTest, ScaleExitShrinksByThePortion) {
    for (float portion : {1.0f, 0.5f}) {
        SCOPED_TRACE(portion);
        engine::Ref<WindowTransitionTween> part = Element(WindowTransitionTween::Direction::Scale, false, portion);
        EXPECT_FLOAT_EQ(part->transform().localScale().x, 1);
        part->GetComponentInParent<MXRWindow>()->CloseWindow();
        Step(30);
        EXPECT_NEAR(part->transform().localScale().x, 0.95f * (1 - portion), 1e-5f);
        Step(2);
    }
}

// With nothing to animate, the window must be inactive when CloseWindow returns, since no step
// follows. The pointer stays usable because Element keeps the window from being destroyed.
TEST_F(TransitionTest, NoneWithoutFadeCompletesItsExitAtOnce) {
    engine::Ref<WindowTransitionTween> part = Element(WindowTransitionTween::Direction::None, false);
    MXRWindow* window = part->GetComponentInParent<MXRWindow>();
    window->CloseWindow();
    EXPECT_FALSE(window->gameObject().activeSelf());
}

// With the override on, the popup values come from the effects record; with it off, the element
// keeps its own. OutBack is the same in both sets, so that check has one expected value for both
// passes.
TEST_F(TransitionTest, EffectsConfigReplacesThePopupValuesOnlyWhenItOverrides) {
    App::created = true;
    App::config = std::make_shared<AppConfigs>();
    for (bool overrides : {true, false}) {
        SCOPED_TRACE(overrides);
        // Changed before Element shows the window, as the element has its final values by the time
        // it is returned.
        App::config->effectsConfig->overridePopupTransitions = overrides;
        engine::Ref<WindowTransitionTween> part = Element(WindowTransitionTween::Direction::Scale, false);
        EXPECT_EQ(part->easeInDuration, overrides ? 0.3f : 0.5f);
        EXPECT_EQ(part->easeOutDuration, overrides ? 0.2f : 0.3f);
        EXPECT_EQ(part->easeInType, engine::Ease::OutBack);
        EXPECT_EQ(part->easeOutType, overrides ? engine::Ease::InCubic : engine::Ease::InBack);
        EXPECT_EQ(part->easeInFromScale.x, overrides ? 0.7f : 0.95f);
        EXPECT_EQ(part->easeOutToScale.x, overrides ? 0.0f : 0.95f);
        MXRWindow::CloseWindow(&part->GetComponentInParent<MXRWindow>()->gameObject(), true, false);
        Step(30);
    }
}

}  // namespace
}  // namespace windows_test
