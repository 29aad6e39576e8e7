// Flyouts (their timeline, the ways they end early, the flyout queue moving
// on), the in-game banner, the flyout proxy, stacking a window on a
// level-complete window, and the how-to-play window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/KVHowToPlayPopup.h"
#include "engine/input/TestInput.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "tests/ui/buttons/WindowStage.h"
#include "ui/widgets/UGUIPageDisplay.h"
#include "ui/windows/KVGameSceneFlyoutProxy.h"
#include "ui/windows/KVGameplayMessage.h"
#include "ui/windows/KVMessageFlyout.h"
#include "ui/windows/LevelCompletePopup.h"
#include "HbTestPaths.h"

namespace stage_test {
namespace {

class FlyoutTest : public WindowStageTest {
protected:
    template <class F>
    F* Flyout(const std::string& text, float seconds = 3) {
        // Only asks the queue for the flyout; the callback raises started once the flyout begins
        // to run, after the queue has activated it. On null the setup is skipped and null goes
        // back for the caller to assert on.
        F* flyout = MetaGameBehavior::Current().ShowUGUIFlyOut<F>(false);
        EXPECT_NE(flyout, nullptr);
        if (flyout) flyout->SetupMessage(text, seconds, [this] { ++started; });
        return flyout;
    }
    // Steps until the window shows (its queue activates it); false after two seconds.
    bool UntilShown(MXRWindow& w) {
        for (int i = 0; i < 120; ++i) {
            if (w.gameObject().activeInHierarchy()) return true;
            Step(1);
        }
        return false;
    }
    // The local height of the sliding panel: kHiddenY while off screen, 0 when fully in.
    static float PanelY(const KVMessageFlyout& f) { return f.flyoutParent->transform().localPosition().y; }
    int started = 0;
};

TEST_F(FlyoutTest, TimelineWaitsSlidesInShowsSlidesOutAndWaits) {
    KVMessageFlyout* f = Flyout<KVMessageFlyout>("Nice streak!", 1);
    ASSERT_NE(f, nullptr);
    // The flyout is destroyed during the test. The Ref then turns false, while the raw pointer f
    // would dangle, so the loop checks the Ref before it uses f.
    engine::Ref<KVMessageFlyout> ref(f);
    EXPECT_EQ(PanelY(*f), KVMessageFlyout::kHiddenY) << "starts off screen";
    EXPECT_EQ(f->flyoutText->text(), "Nice streak!");
    EXPECT_EQ(f->flyoutBackText->text(), "Nice streak!");
    ASSERT_TRUE(UntilShown(*f));
    Step(1);  // its first frame
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(f->playingAnimation);
    // Times from the first frame, each checked a little inside its phase.
    const struct {
        float at;
        float minY, maxY;
        bool showing;
    } points[] = {
        {0.25f, 440, 440, false},  // waiting
        {0.40f, 1, 439, true},     // sliding in
        {0.55f, 0, 0, true},       // shown
        {1.45f, 0, 0, true},       // still shown: 0.5 + 1 s
        {1.60f, 1, 439, true},     // sliding out
        {1.75f, 440, 440, true},   // out, the last wait
    };
    float now = 0;
    // The panel rests at 0 from 0.5 to 1.5 s. While it slides, heights from 1 to 439 are accepted,
    // so the easing curve is free. The showing flag is not the same as being in view: it is still
    // true at 1.75 s, when the panel is out again.
    for (const auto& p : points) {
        SCOPED_TRACE(p.at);
        // RunFor takes a span, so a turn runs only the difference to the last point: 0.25, then
        // 0.15, 0.15 and 0.9.
        RunFor(p.at - now);
        now = p.at;
        ASSERT_TRUE(ref);
        ASSERT_TRUE(f->gameObject().activeInHierarchy());
        EXPECT_GE(PanelY(*f), p.minY - 1e-3f);
        EXPECT_LE(PanelY(*f), p.maxY + 1e-3f);
        EXPECT_EQ(f->showing, p.showing);
    }
    RunFor(2.1f - now);
    EXPECT_TRUE(!ref || !ref->gameObject().activeInHierarchy()) << "finished after the last 0.3 s";
    Step(2);
    EXPECT_FALSE(ref) << "a closed flyout is destroyed";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "KVMessageFlyout"));
}

TEST_F(FlyoutTest, TouchEndsItAndTheQueueShowsTheNextFlyout) {
    KVMessageFlyout* first = Flyout<KVMessageFlyout>("First");
    KVMessageFlyoutAlt* second = Flyout<KVMessageFlyoutAlt>("Second");
    ASSERT_TRUE(first && second);
    engine::Ref<KVMessageFlyout> firstRef(first);
    ASSERT_TRUE(UntilShown(*first));
    EXPECT_FALSE(second->gameObject().activeInHierarchy());
    // By 0.8 s the panel has slid in and, with the default of 3 s, would stay until 3.5 s, so an
    // end now comes from the tap and not from the timeline.
    RunFor(0.8f);
    auto tap = engine::testing::Tap(first->flyoutParent->transform().GetPath());
    ASSERT_TRUE(tap.found) << tap.error;
    Step(2);
    // Either outcome counts as ended: already destroyed, or still there but inactive.
    EXPECT_FALSE(firstRef && firstRef->gameObject().activeInHierarchy());
    ASSERT_TRUE(UntilShown(*second));
    Step(1);
    EXPECT_TRUE(second->playingAnimation);
    EXPECT_EQ(second->flyoutText->text(), "Second");
}

TEST_F(FlyoutTest, CrowdedMainQueueOrLevelCompletionEndItAtOnce) {
    // These two windows crowd the main queue; the flyout finds them on its first frame and ends
    // without running its timeline.
    MetaGameBehavior::Current().ShowUGUIMonolith("KVDailyBonusPopup", false);
    MetaGameBehavior::Current().ShowUGUIMonolith("KVReviewPopup", false);
    KVMessageFlyout* f = Flyout<KVMessageFlyout>("Crowded");
    engine::Ref<KVMessageFlyout> ref(f);
    ASSERT_TRUE(UntilShown(*f));
    Step(2);
    EXPECT_FALSE(ref && ref->gameObject().activeInHierarchy()) << "finished on its first frame";

    // Empties the main queue; otherwise the second flyout would end on its first frame as well and
    // prove nothing about level completion.
    Queue(monolith::kQueueName)->CloseAllWindows();
    Step(2);
    KVMessageFlyout* g = Flyout<KVMessageFlyout>("Level");
    engine::Ref<KVMessageFlyout> gRef(g);
    ASSERT_TRUE(UntilShown(*g));
    Step(3);
    ASSERT_TRUE(g->gameObject().activeInHierarchy());
    g->OnBeforeLevelComplete();
    EXPECT_FALSE(g->gameObject().activeSelf());
}

TEST_F(FlyoutTest, GameplayMessageShowsOneAtATime) {
    engine::GameObject* go = engine::Templates::Instantiate(KVGameplayMessage::kTemplatePath, &canvas->transform());
    ASSERT_NE(go, nullptr);
    Step(1);
    auto* banner = go->GetComponent<KVGameplayMessage>();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->message_group->activeSelf());
    EXPECT_EQ(banner->message_canvas_group->alpha(), 0);
    EXPECT_TRUE(banner->ShowMessage("Three more words!", true, 7));
    EXPECT_TRUE(banner->message_group->activeSelf());
    EXPECT_TRUE(banner->letterNoObj->activeSelf());
    EXPECT_EQ(banner->letterNoText->text(), "7");
    // False tells the caller that the message was refused, here because the first one is still
    // showing.
    EXPECT_FALSE(banner->ShowMessage("Other", false, 1));
    EXPECT_EQ(banner->message_text->text(), "Three more words!") << "the refused message changes nothing";
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(banner->message_canvas_group->alpha(), 1);
    // 0.4 + 3.3 = 3.7 s after the call the banner is still up; the next 0.6 s bring it to 4.3 s,
    // past the end of the message.
    RunFor(3.3f);
    EXPECT_TRUE(banner->isMessageShowing) << "3.5 s after the fade-in";
    RunFor(0.6f);
    EXPECT_FALSE(banner->isMessageShowing);
    EXPECT_FALSE(banner->message_group->activeSelf());
    // A message without a number must switch off the number object that the first one used, and
    // its 0 is not shown.
    EXPECT_TRUE(banner->ShowMessage("Again", false, 0));
    EXPECT_FALSE(banner->letterNoObj->activeSelf());
}

TEST_F(FlyoutTest, ProxyRunsItsCallbackWheneverShownAndCloses) {
    auto* proxy = MetaGameBehavior::Current().ShowUGUIFlyOut<KVGameSceneFlyoutProxy>(false);
    ASSERT_NE(proxy, nullptr);
    int shown = 0;
    // Set before the queue shows the proxy: the callback runs on being shown, so one set later
    // would miss this showing.
    proxy->setCallback([&] { ++shown; });
    ASSERT_TRUE(UntilShown(*proxy));
    EXPECT_EQ(shown, 1);
    proxy->Close();
    EXPECT_FALSE(proxy->gameObject().activeSelf());
}

TEST_F(FlyoutTest, StackedWindowComesBackToTheLevelCompleteWindow) {
    auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<KVLevelCompletePopup>(false);
    ASSERT_NE(window, nullptr);
    engine::Ref<KVLevelCompletePopup> ref(window);
    Activate();
    auto* level = window->GetComponent<LevelCompletePopup>();
    ASSERT_NE(level, nullptr);
    // Goes through the real button, which also leaves the menu linked to the level-complete
    // window; the next test calls the method directly and gets no link.
    auto tap = engine::testing::Tap(window->transform().GetPath() + "/Buttons/StackButton");
    ASSERT_TRUE(tap.reachedTarget()) << tap.error << " " << tap.hitPath;
    Step(1);
    ASSERT_TRUE(ref) << "kept while it steps aside";
    EXPECT_FALSE(window->gameObject().activeSelf());
    Activate();
    auto* menu = dynamic_cast<KVFeatureMenu*>(monolith::Current());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->levelCompletePopup.get(), level);

    menu->CloseWindow();
    Step(1);
    ASSERT_FALSE(Order().empty());
    EXPECT_EQ(Order().front(), window->gameObject().name()) << "back at the head of its queue";
    Activate();
    EXPECT_EQ(monolith::Current(), window);
    // Being kept lasts for the one trip aside. Were it still in force, the close below would leave
    // the window alive and inactive.
    EXPECT_FALSE(window->DontDestroyOnDisable());
    window->CloseWindow();
    Step(2);
    EXPECT_FALSE(ref) << "destroyed on its own next close";
}

TEST_F(FlyoutTest, StackedWindowWithoutMenuIsReturned) {
    auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<KVLevelCompletePopup>(false);
    Activate();
    auto* level = window->GetComponent<LevelCompletePopup>();
    KVFeatureMenu* menu = level->OpenStackingMonolithGetWindow<KVFeatureMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->levelCompletePopup) << "no menu link this way";
}

TEST_F(FlyoutTest, HowToPlaySecondPageScreenshot) {
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVHowToPlayPopup>(false);
    ASSERT_NE(popup, nullptr);
    Activate();
    ASSERT_TRUE(popup->pageDisplay);
    // The trivia titles' window has two pages more than the shared one.
    EXPECT_EQ(popup->pageDisplay->pages.size(), 5u);
    popup->OpenToPageIndex(1);
    EXPECT_EQ(popup->pageDisplay->currentPageIndex, 1);
    // With 5 pages the last index is 4, so 9 becomes 4.
    popup->OpenToPageIndex(9);
    EXPECT_EQ(popup->pageDisplay->currentPageIndex, 4) << "clamped";
    // Index 1 again, the second page, for the picture and the dot checks; the clamping check had
    // left the last page open.
    popup->OpenToPageIndex(1);
    engine::render::OffscreenRenderer renderer;
    engine::UiSystem::SetRenderer(&renderer);
    // These frames run with the renderer attached, so the page is drawn before the picture is
    // taken.
    Step(30);
    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/how_to_play_page2.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    engine::UiSystem::SetRenderer(nullptr);
    EXPECT_EQ(popup->pageDisplay->pageDots.size(), 5u);
    // The dot of the open page takes no presses, as it would lead to the page already showing.
    EXPECT_FALSE(popup->pageDisplay->pageDots[1]->interactable());
    EXPECT_TRUE(popup->pageDisplay->pages[1]->activeSelf());
}

}  // namespace
}  // namespace stage_test
