// Multi-graphic buttons (tints, overlays, pressed offsets and scales, the
// project's button defaults) and the gradient fade of gradient buttons.
#include <gtest/gtest.h>

#include <memory>

#include "core/app/AppConfigs.h"
#include "core/app/EffectsConfig.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Text.h"
#include "tests/ui/buttons/ButtonsFixture.h"
#include "ui/widgets/GradientButton.h"
#include "ui/widgets/MultiGraphicButton.h"

namespace buttons_test {
namespace {

using TransformType = EffectsConfig::TransformType;

// Sends hand-made pointer data straight to a button's handlers and reads back colours, positions,
// scales and overlay states, with a gradient's colours and angle treated the same way at the end.
// Effects that apply at once are checked right after the call; fades and animated scales are
// checked after a number of simulated frames, part way and at the end. Make builds the button and
// its two child parts anew on each call. Project-wide defaults reach a button through the shared
// App::config, which the fixture's teardown resets.
class MultiGraphicTest : public ButtonsTest {
protected:
    // A 300 x 200 button with a label and an icon below it; the component is
    // added after the fields are set, as a template does.
    MultiGraphicButton& Make(const std::function<void(MultiGraphicButton&)>& setup = {}) {
        engine::GameObject& go = Box("Button", {300, 200});
        // Activation waits until setup has run, so the button wakes with the test's fields, scales
        // and part lists already in place.
        go.SetActive(false);
        label = &Box("Label", {200, 80}, &go);
        icon = &Box("Icon", {80, 80}, &go);
        // A rest position other than zero shows whether a release restores the part's own position
        // or merely puts it at zero.
        icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 40});
        auto& button = go.AddComponent<MultiGraphicButton>();
        if (setup) setup(button);
        go.SetActive(true);
        Step(1);
        return button;
    }
    // Both are assigned before setup is called, so setup may use them. Each Make call replaces
    // them, and they dangle between the destruction of a button and the next Make.
    engine::GameObject* label = nullptr;
    engine::GameObject* icon = nullptr;
};

TEST_F(MultiGraphicTest, PressedTintCrossFadesOverItsDurationAndDisabledTintsAtOnceWhenInstant) {
    MultiGraphicButton& button = Make([](MultiGraphicButton& b) { b.autoGetTintGraphics = true; });
    ASSERT_EQ(button.tintGraphicsRuntime.size(), 3u) << "its own image and both children";
    auto* face = label->GetComponent<engine::Image>();
    auto data = Pointer();
    button.OnPointerDown(data);
    // 0.07 s is a little over four frames of 1/60 s: part way after two, there after five.
    Step(2);
    const float mid = face->rendererColor().r;
    // Two frames are (2/60) / 0.07, about 0.48 of the fade; a linear fade from 1 to 0.85 would
    // stand near 0.93. The bounds accept anything strictly in between, so the test does not depend
    // on the curve.
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, 0.85f);
    Step(3);
    EXPECT_NEAR(face->rendererColor().r, 0.85f, 1e-4);
    button.OnPointerUp(data);
    Step(5);
    EXPECT_NEAR(face->rendererColor().r, 1.0f, 1e-4) << "released: back to white";
    button.SetInteractable(false);
    Step(5);
    // Green is compared here, with 0.7 as the disabled level; the earlier checks looked at red
    // against 0.85.
    EXPECT_NEAR(face->rendererColor().g, 0.7f, 1e-4);
}

TEST_F(MultiGraphicTest, ExcludedGraphicsAndButtonsWithoutAutoTintStayUntinted) {
    MultiGraphicButton* withExclusion = nullptr;
    withExclusion = &Make([this](MultiGraphicButton& b) {
        b.autoGetTintGraphics = true;
        b.dontTintGraphics.push_back(icon->GetComponent<engine::Image>());
    });
    // The button's own image and the label remain: three graphics less the excluded icon.
    EXPECT_EQ(withExclusion->tintGraphicsRuntime.size(), 2u);
    auto data = Pointer();
    withExclusion->OnPointerDown(data);
    // Six frames are 0.1 s, longer than the 0.07 s fade, so an icon still at 1 was left out and is
    // not merely lagging behind.
    Step(6);
    EXPECT_NEAR(icon->GetComponent<engine::Image>()->rendererColor().r, 1.0f, 1e-6);
    EXPECT_NEAR(label->GetComponent<engine::Image>()->rendererColor().r, 0.85f, 1e-4);
}

// One press case with the movement expected of every listed part. Percentage offsets are a share
// of the button's size times its local scale: 200 x -0.05 x 1 = -10 and 300 x 0.1 x 2 = 60. Pixel
// offsets ignore the scale, so (4, -6) stays (4, -6) at scale 2.
struct OffsetCase {
    TransformType type;
    engine::Vector2 offset;
    engine::Vector3 scale;  // the button's own local scale
    engine::Vector2 pressedDelta;
};

TEST_F(MultiGraphicTest, PressedOffsetsMovePartsAndReleaseBringsThemBack) {
    const OffsetCase cases[] = {
        {TransformType::Percentage, {0, -0.05f}, {1, 1, 1}, {0, -10}},     // 200 high: 10 units down
        {TransformType::Percentage, {0.1f, 0}, {2, 1, 1}, {60, 0}},        // 300 wide at scale 2
        {TransformType::Pixel, {4, -6}, {2, 2, 1}, {4, -6}},              // absolute
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MultiGraphicButton& button = Make([&](MultiGraphicButton& b) {
            b.gameObject().transform().SetLocalScale(c.scale);
            b.offsetTransforms = {label->GetComponent<engine::RectTransform>(),
                                  icon->GetComponent<engine::RectTransform>()};
            b.pressedOffsetType = c.type;
            b.pressedOffset = c.offset;
        });
        auto data = Pointer();
        button.OnPointerDown(data);
        // No frame is stepped between the press and this check, so the offset has to be applied
        // inside the handler itself.
        EXPECT_EQ(label->GetComponent<engine::RectTransform>()->anchoredPosition(), c.pressedDelta);
        // Each part moves from its own rest position; in the first case the icon goes from (0, 40)
        // to (0, 30).
        EXPECT_EQ(icon->GetComponent<engine::RectTransform>()->anchoredPosition(),
                  engine::Vector2(0, 40) + c.pressedDelta);
        button.OnPointerUp(data);
        EXPECT_EQ(label->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(0, 0));
        EXPECT_EQ(icon->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(0, 40));
        // The label and icon are children and go with the button; the next Make call creates new
        // ones.
        engine::Object::DestroyImmediate(&button.gameObject());
    }
}

TEST_F(MultiGraphicTest, ClickDownAndUpEventsAndOverlaysFollowThePointerAndTheDisabledState) {
    int downs = 0, ups = 0;
    MultiGraphicButton& button = Make([this](MultiGraphicButton& b) {
        b.useOverlay = true;
        b.overlays = {label->GetComponent<engine::Image>()};
        b.useOverlayWhenPressed = true;
        b.pressedOverlays = {icon->GetComponent<engine::Image>()};
    });
    button.onClickDown.AddListener([&] { ++downs; });
    button.onClickUp.AddListener([&] { ++ups; });
    // Both overlays must be off once the button is active, before any pointer event has arrived.
    EXPECT_FALSE(label->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(icon->GetComponent<engine::Image>()->enabled());
    auto data = Pointer();
    button.OnPointerDown(data);
    EXPECT_TRUE(icon->GetComponent<engine::Image>()->enabled());
    button.OnPointerUp(data);
    EXPECT_FALSE(icon->GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // Losing interactability switches the disabled overlay on directly, with neither a pointer
    // event nor a frame in between.
    button.SetInteractable(false);
    EXPECT_TRUE(label->GetComponent<engine::Image>()->enabled()) << "the disabled overlay";
}

TEST_F(MultiGraphicTest, EffectDefaultsMakeAButtonWithoutScalingPartsScaleItself) {
    // The defaults must be complete before Make, because the button takes them over as it wakes.
    App::config = std::make_shared<AppConfigs>();
    EffectsConfig& fx = *App::config->effectsConfig;
    fx.overrideButtonPressScales = true;
    fx.buttonScaleTransitionType = EffectsConfig::ScaleTransitionType::Static;
    fx.pressedScale = {0.9f, 0.8f};
    fx.overrideButtonTintGraphics = true;
    fx.buttonPressedTint = engine::Color(0.5f, 0.5f, 0.5f, 1);
    fx.buttonFadeDuration = 0;
    MultiGraphicButton& button = Make([](MultiGraphicButton& b) { b.autoGetTintGraphics = true; });
    // Setup names no scaling parts, so the button's own rect is put in the list; without that the
    // pressed scale would have nothing to act on.
    ASSERT_EQ(button.scalingTransforms.size(), 1u);
    EXPECT_EQ(button.scalingTransforms[0].get(), button.GetComponent<engine::RectTransform>());
    // The override replaces the button's pressedTint field itself, so later tint changes use it as
    // well.
    EXPECT_EQ(button.pressedTint, engine::Color(0.5f, 0.5f, 0.5f, 1));
    auto data = Pointer();
    button.OnPointerDown(data);
    // Only x and y are scaled; z keeps its rest value of 1.
    EXPECT_EQ(button.transform().localScale(), engine::Vector3(0.9f, 0.8f, 1));
    Step(1);
    EXPECT_NEAR(label->GetComponent<engine::Image>()->rendererColor().r, 0.5f, 1e-4);
    button.OnPointerUp(data);
    EXPECT_EQ(button.transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(MultiGraphicTest, AnimatedPressScaleEndsOnTheTargetAndPixelScaleIsAbsolute) {
    MultiGraphicButton& button = Make([this](MultiGraphicButton& b) {
        b.scalingTransforms = {label->GetComponent<engine::RectTransform>()};
        // The scale is set while the button is still inactive, so 2 is what it takes as the
        // label's rest scale.
        label->transform().SetLocalScale({2, 2, 1});
        b.scaleTransitionType = EffectsConfig::ScaleTransitionType::Animated;
        b.pressedScale = {0.5f, 0.5f};
        b.buttonScaleEase = engine::Ease::Linear;
    });
    auto data = Pointer();
    button.OnPointerDown(data);
    Step(3);
    const float mid = label->transform().localScale().x;
    // Pressed is 2 x 0.5 = 1, so three frames in, the scale must lie between 2 and 1. The twelve
    // further frames bring the total to 0.25 s, enough for the animation to finish.
    EXPECT_LT(mid, 2.0f);
    EXPECT_GT(mid, 1.0f);
    Step(12);
    EXPECT_NEAR(label->transform().localScale().x, 1.0f, 1e-4) << "the rest scale times 0.5";
    button.OnPointerUp(data);
    Step(15);
    EXPECT_NEAR(label->transform().localScale().x, 2.0f, 1e-4);

    // Both fields are changed on a live button, so they have to be read at press time. As a pixel
    // scale 0.5 is the result itself, where a percentage would give 2 x 0.5 = 1.
    button.pressedScalingType = TransformType::Pixel;
    button.scaleTransitionType = EffectsConfig::ScaleTransitionType::Static;
    button.OnPointerDown(data);
    EXPECT_EQ(label->transform().localScale(), engine::Vector3(0.5f, 0.5f, 1));
}

TEST_F(MultiGraphicTest, PivotMoveKeepsTheRectangleOnScreen) {
    engine::GameObject& go = Box("Pivoted", {200, 100});
    auto& rect = *go.GetComponent<engine::RectTransform>();
    rect.SetPivot({0, 0});
    rect.SetLocalScale({2, 1, 1});
    Step(1);
    const auto before = rect.GetWorldCorners();
    // Moving the pivot from a corner to the centre shifts the pivot point by 200 x 0.5 x 2 = 200
    // across and 100 x 0.5 x 1 = 50 up in the parent's units. The position must take up that
    // shift, scale included, or the corners would move.
    MultiGraphicButton::SetPivotKeepingScreenPosition(rect, {0.5f, 0.5f});
    const auto after = rect.GetWorldCorners();
    EXPECT_EQ(rect.pivot(), engine::Vector2(0.5f, 0.5f));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3);
    }
}

// ---- gradient buttons ----

class GradientButtonTest : public ButtonsTest {};

TEST_F(GradientButtonTest, FadeEndsOnTheExactTargetAndSelectedKeepsThePreviousTarget) {
    engine::GameObject& go = Box("Gradient", {300, 120});
    go.SetActive(false);
    auto& gradient = go.AddComponent<engine::Gradient>();
    gradient.SetColors({engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)});
    auto& button = go.AddComponent<GradientButton>();
    button.targetGradient = &gradient;
    button.gradient_default = {engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1), 0, true};
    button.gradient_pressed = {engine::Color(0.3f, 0.6f, 0.9f, 1), engine::Color(0.1f, 0.2f, 0.7f, 0.5f), 37.5f, false};
    button.duration = 0.1f;
    go.SetActive(true);
    Step(1);
    auto data = Pointer();
    button.OnPointerDown(data);
    Step(3);
    // Three frames are 0.05 s, half of the 0.1 s duration, so the angle must have left 0 without
    // reaching 37.5.
    EXPECT_GT(gradient.angle(), 0.0f);
    EXPECT_LT(gradient.angle(), 37.5f) << "part way";
    Step(10);
    // Exact comparison is intended: the fade has to finish by storing the target's own values, as
    // an interpolated last step could be off by a rounding error.
    EXPECT_EQ(gradient.color1(), button.gradient_pressed.m_color1);
    EXPECT_EQ(gradient.color2(), button.gradient_pressed.m_color2);
    EXPECT_EQ(gradient.angle(), 37.5f);
    EXPECT_FALSE(gradient.ignoreRatio());
    button.OnPointerUp(data);
    Step(10);
    EXPECT_EQ(gradient.angle(), 37.5f) << "released but selected: the previous target stays";
    // The press left the button selected, and selection holds the pressed gradient after release.
    // Clearing it returns the button to its normal state and starts the fade back to the default.
    events->SetSelectedGameObject(nullptr);
    Step(10);
    EXPECT_EQ(gradient.color1(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(gradient.angle(), 0.0f);
    EXPECT_TRUE(gradient.ignoreRatio());

    const GradientInfo previous{engine::Color(0, 1, 0, 1), engine::Color(0, 1, 0, 1), 5, true};
    // Comparing addresses shows that the very object passed in comes back, not an equal copy, so a
    // caller must keep it alive while using the result.
    EXPECT_EQ(&GradientFade::TargetFor(engine::Selectable::SelectionState::Selected, button.gradient_default,
                                       button.gradient_hover, button.gradient_pressed, button.gradient_disabled,
                                       previous),
              &previous);
}

}  // namespace
}  // namespace buttons_test
