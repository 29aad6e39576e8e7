// The speech-bubble hint's placement and the feature window's overlay.
#include "tests/ui/ftux/FtuxFixture.h"

#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/widgets/ftux/FTUXFeatureWindow.h"
#include "ui/widgets/ftux/FtuxTooltip.h"

namespace ftux_test {
namespace {

// Moves the hint to the screen's edges and middle, then opens the feature window with enable and
// Setup in either order. Reposition takes a screen point, and the resulting bubble is measured
// against its parent's area less the padding. The window works through the fixture's overlay,
// which opens once the window has been both enabled and set up, and closing returns the borrowed
// feature to its row. FeatureWindowTest puts the window under a holder whose active state decides
// when that enable comes.
TEST_F(FtuxTest, TooltipStaysInsideItsAreaAndItsPointerStopsAtFortyPercent) {
    engine::GameObject* go = engine::Templates::Instantiate(FtuxTooltip::kTemplatePath, &canvas->transform());
    ASSERT_NE(go, nullptr);
    auto* tip = go->GetComponent<FtuxTooltip>();
    Step(1);
    const engine::Rect area = tip->parentRectTransform->rect();
    const float width = tip->tooltipRectTransform->size().x;
    struct Case {
        float screenX;  // fraction of the screen width
        bool clampedRight;
        bool clampedLeft;
    };
    // At either screen edge the bubble must stop at the padding on that side; in the middle
    // neither limit applies.
    const Case cases[] = {{1.0f, true, false}, {0.0f, false, true}, {0.5f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenX);
        tip->Reposition({c.screenX * engine::Screen::width(), engine::Screen::height() * 0.5f, 0});
        const engine::Vector2 at = tip->tooltipRectTransform->anchoredPosition();
        const engine::Rect bubble = tip->tooltipRectTransform->rect();
        // The rect's x is the left edge measured from the pivot. A bubble 400 wide with a centred
        // pivot has x = -200, so at position 100 it spans -100 to 300.
        const float right = at.x + bubble.x + bubble.width;
        const float left = at.x + bubble.x;
        EXPECT_LE(right, area.x + area.width - tip->paddingForSpeechBubble.right + 0.01f);
        EXPECT_GE(left, area.x + tip->paddingForSpeechBubble.left - 0.01f);
        const float pointer = tip->bubbleTipImage->GetComponent<engine::RectTransform>()->anchoredPosition().x;
        if (c.clampedRight) {
            EXPECT_NEAR(right, area.x + area.width - tip->paddingForSpeechBubble.right, 0.01f);
            // A clamped bubble cannot follow the target further, so its pointer slides towards the
            // target and stops at 0.4 of the width from the centre. On a bubble 500 wide that is
            // 200, which leaves 50 to the edge.
            EXPECT_NEAR(pointer, 0.4f * width, 0.01f);
        } else if (c.clampedLeft) {
            EXPECT_NEAR(left, area.x + tip->paddingForSpeechBubble.left, 0.01f);
            EXPECT_NEAR(pointer, -0.4f * width, 0.01f);
        } else {
            // An unclamped bubble is centred on the target, so the pointer needs no offset.
            EXPECT_NEAR(pointer, 0, 0.01f);
        }
    }
    // A null handler is accepted: the button still appears with its label.
    tip->SetupButton("OK", nullptr);
    EXPECT_TRUE(tip->button->gameObject().activeSelf());
    EXPECT_EQ(tip->buttonText->text(), "OK");
}

class FeatureWindowTest : public FtuxTest {
protected:
    // The window under a holder that is active or not, so that it wakes only when asked.
    FTUXFeatureWindow& Make(bool active) {
        holder = engine::GameObject::Create<engine::RectTransform>("Holder", canvas);
        // Set before the window is instantiated, because a window created under an inactive holder
        // is not enabled until the holder is.
        holder->SetActive(active);
        engine::GameObject* go = engine::Templates::Instantiate(FTUXFeatureWindow::kTemplatePath, &holder->transform());
        return *go->GetComponent<FTUXFeatureWindow>();
    }
    engine::GameObject* holder = nullptr;
};

TEST_F(FeatureWindowTest, OpensTheOverlayOnEnableAfterSetupAndSpotlightsTheFeature) {
    engine::GameObject& row = Row();
    engine::GameObject& feature = row.transform().Find("B")->gameObject();
    FTUXFeatureWindow& window = Make(true);
    Step(1);
    EXPECT_FALSE(overlay->IsEnabled()) << "an enable before Setup is only remembered";
    EXPECT_TRUE(window.isEnabledCalled);
    // The enable has already happened, so Setup itself opens the overlay within this call.
    window.Setup("Tap here", "GOT IT", {&feature});
    EXPECT_TRUE(overlay->IsEnabled());
    EXPECT_EQ(feature.transform().parent(), overlay->ObjectContainerTrans());
    EXPECT_EQ(window.window->parent(), overlay->ObjectContainerTrans()) << "the panel is spotlighted too";
    EXPECT_EQ(window.description->text(), "Tap here");
    EXPECT_EQ(window.buttonText->text(), "GOT IT");
    ASSERT_EQ(window.ftuxButtons.size(), 1u);

    auto* featureButton = feature.GetComponent<engine::Button>();
    // Taken while the window's listener is attached. Close must lower the count by exactly one and
    // leave other listeners alone.
    const int before = featureButton->onClick().GetRuntimeEventCount();
    window.Close();
    EXPECT_EQ(featureButton->onClick().GetRuntimeEventCount(), before - 1) << "Close removes its listener";
    // The overlay fades out first, so the feature is back in its row only after a short wait.
    RunFor(0.3);
    EXPECT_EQ(feature.transform().parent(), &row.transform());
    EXPECT_FALSE(overlay->IsEnabled());
}

TEST_F(FeatureWindowTest, ShuffleHintShowsOnlyAtTheHintTutorialLevel) {
    const int hintLevel = MetaGameBehavior::Current().HintTutorialLevel();
    struct Case {
        int level;
        bool shuffle;
    };
    // The levels on both sides are tried, so a rule such as "from this level on" would fail as
    // well.
    const Case cases[] = {{hintLevel, true}, {hintLevel + 1, false}, {hintLevel - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        FTUXFeatureWindow& window = Make(false);
        // No feature is given, so the hint choice is tested without any borrowed element.
        window.Setup("Shuffle", "OK", {});
        EXPECT_EQ(window.shuffleFtux->activeSelf(), c.shuffle);
        EXPECT_FALSE(window.pickerHintFtux->activeSelf());
        EXPECT_FALSE(overlay->IsEnabled()) << "not enabled yet";
        holder->SetActive(true);
        EXPECT_TRUE(overlay->IsEnabled()) << "an enable after Setup opens it at once";
        // Closing at once sends the window's panel home before the holder is destroyed. Left on
        // the overlay, the panel would outlive this case and reach the next one.
        overlay->CloseOverlay(true, nullptr);
        engine::DestroyImmediate(holder);
    }
}

}  // namespace
}  // namespace ftux_test
