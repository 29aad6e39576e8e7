// The message popup: how a set-up fills it, how answers, collects, the close
// button and the back action close it or keep it open, and the main window
// queue that shows one window at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace {

using engine::Decimal;
using engine::TextAnchor;

// Opens the real popup through the game's window queue and answers it by taps or direct calls.
// Open() shows it and waits until it is active, Setup() fills it with callbacks, and those write
// to clicks and closes, which the tests then read. A callback's return value decides whether the
// popup closes. A closed window is gone after the next step, so tests that outlive it hold a Ref
// and step once before asking. The last tests cover the order of waiting windows and a rendered
// frame.
class MessagePopupTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        // Wipes stored preferences, so nothing saved by an earlier test is carried into this one.
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        // The screenshot test relies on this size: its pixel ranges lie on either side of the
        // middle at x = 270.
        engine::Screen::SetSize(540, 960);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // A bare window, registered under the prefab path and later asked for by its last part
        // alone. It serves as a second window that can wait behind the popup.
        engine::Templates::Register("Prefabs/Windows/PlainWindow", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<MXRWindow>();
        });
        JNXWindowQueueController::BuildSceneContent();
        Step(1);
    }
    void TearDown() override {
        // The engine goes down first, while the platform it was set up with is still installed.
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    KVMessagePopup& Open() {
        KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
        EXPECT_NE(popup, nullptr);
        // Ten frames are about 0.167 s, just over the delay.
        Step(10);  // a new head activates after 0.15 s
        return *popup;
    }
    // The answer callbacks of both slots: record the click, answer `close`.
    std::vector<KVMessagePopup::ButtonCallback> Answers(bool close) {
        return {[this, close] {
                    clicks.push_back(0);
                    return close;
                },
                [this, close] {
                    clicks.push_back(1);
                    return close;
                }};
    }
    // The defaults describe a plain question: an amount of MinusOne means there is nothing to
    // collect, both answers are shown and there is no close button. The close action only counts,
    // so a test can tell whether it ran and how often.
    void Setup(KVMessagePopup& p, bool close, const Decimal& amount = Decimal::MinusOne,
               const std::string& type = "credits", bool showClose = false, std::vector<bool> shown = {true, true}) {
        p.SetupMessage("HELLO", "A message", shown, {"YES", "NO"}, showClose, Answers(close), amount, type,
                       TextAnchor::MiddleCenter, [this] { ++closes; }, false);
    }
    // Taps a part of whichever window is current, by its path below the panel, so a popup that is
    // not the shown window cannot be hit. The result tells whether the tap reached its target, not
    // whether the window reacted.
    bool Tap(const std::string& child) {
        MXRWindow* shown = monolith::Current();
        EXPECT_NE(shown, nullptr);
        if (!shown) return false;
        auto r = engine::testing::Tap(shown->transform().GetPath() + "/Panel/" + child);
        EXPECT_TRUE(r.reachedTarget()) << r.error << " " << r.hitPath;
        return r.reachedTarget();
    }

    std::vector<int> clicks;
    int closes = 0;
};

TEST_F(MessagePopupTest, TemplateWiresEveryPart) {
    KVMessagePopup& p = Open();
    ASSERT_TRUE(p.title);
    ASSERT_TRUE(p.message);
    ASSERT_TRUE(p.close_button);
    ASSERT_EQ(p.response_buttons.size(), 2u);
    ASSERT_EQ(p.response_buttons_text.size(), 2u);
    EXPECT_TRUE(p.collectGroup && p.collectIcon && p.collectText);
    EXPECT_EQ(p.showCollectAmount, Decimal::MinusOne);
    // -1 stands for "no answer clicked".
    EXPECT_EQ(p.dialogClickedIndex, -1);
    EXPECT_EQ(monolith::Current(), &p);
}

TEST_F(MessagePopupTest, SetupFillsTextsButtonsAndTheCloseButton) {
    KVMessagePopup& p = Open();
    Setup(p, true, Decimal::MinusOne, "credits", true);
    EXPECT_EQ(p.title->text(), "HELLO");
    EXPECT_TRUE(p.title->gameObject().parent()->activeSelf());
    EXPECT_EQ(p.message->text(), "A message");
    EXPECT_EQ(p.message->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(p.response_buttons_text[0]->text(), "YES");
    EXPECT_EQ(p.response_buttons_text[1]->text(), "NO");
    EXPECT_TRUE(p.close_button->gameObject().activeSelf());
    EXPECT_FALSE(p.collectGroup->activeSelf());
    // Two answers share the row symmetrically.
    float left = p.response_buttons[0]->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    float right = p.response_buttons[1]->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    EXPECT_LT(left, 0);
    EXPECT_FLOAT_EQ(left, -right);

    // A single answer sits in the middle; an empty title hides the banner.
    p.SetupMessage("", "Just this", {true, false}, {"OK", "NULL"}, false, {}, Decimal::MinusOne, "credits",
                   TextAnchor::UpperLeft, nullptr, false);
    // The banner is the title's parent object, so hiding it takes the title along.
    EXPECT_FALSE(p.title->gameObject().parent()->activeSelf());
    // The same popup is set up a second time, so the first layout has to be undone: the remaining
    // answer moves from its place on the left to the middle, and the second button and the close
    // button go away.
    EXPECT_FLOAT_EQ(p.response_buttons[0]->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0);
    EXPECT_FALSE(p.response_buttons[1]->gameObject().activeSelf());
    EXPECT_FALSE(p.close_button->gameObject().activeSelf());
    EXPECT_EQ(p.message->alignment(), TextAnchor::UpperLeft);
}

struct AnswerCase {
    bool callbackCloses;
    int slot;
};

TEST_F(MessagePopupTest, AnswerClosesOnlyWhenItsCallbackSaysSo) {
    const AnswerCase cases[] = {{true, 0}, {true, 1}, {false, 0}, {false, 1}};
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.callbackCloses) + "/" + std::to_string(c.slot));
        // Both records are shared by the four cases and must be emptied before each.
        clicks.clear();
        closes = 0;
        KVMessagePopup& p = Open();
        engine::Ref<KVMessagePopup> ref(&p);
        Setup(p, c.callbackCloses);
        Step(1);
        ASSERT_TRUE(Tap("Button" + std::to_string(c.slot)));
        EXPECT_EQ(clicks, (std::vector<int>{c.slot}));
        // The index is back at -1 after the answer, whether or not the callback let the popup
        // close.
        EXPECT_EQ(p.dialogClickedIndex, -1);
        Step(1);
        EXPECT_EQ(static_cast<bool>(ref), !c.callbackCloses);
        EXPECT_EQ(closes, c.callbackCloses ? 1 : 0) << "the close action runs when it closes";
        // A popup that stayed open is closed by hand. Otherwise the next Open() would return this
        // same window, as asking for the shown type gives the shown one.
        if (ref) ref->Close();
        Step(1);
    }
}

TEST_F(MessagePopupTest, CloseButtonRunsTheCloseActionAndClosesWithoutAnAnswer) {
    KVMessagePopup& p = Open();
    engine::Ref<KVMessagePopup> ref(&p);
    // The callbacks would refuse to close. The popup still goes, since the close button does not
    // ask them.
    Setup(p, false, Decimal::MinusOne, "credits", true);
    Step(1);
    ASSERT_TRUE(Tap("CloseButton"));
    Step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(monolith::Current(), nullptr);
}

TEST_F(MessagePopupTest, CoinCollectGoesThroughOnceThenTheAnswerIsAPlainOne) {
    KVMessagePopup& p = Open();
    // The callbacks answer false, so the popup stays open and can take a second click.
    Setup(p, false, Decimal(300), "credits");
    EXPECT_TRUE(p.collectGroup->activeSelf());
    EXPECT_EQ(p.collectText->text(), "+300");
    p.OnDialogClick(0);
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    EXPECT_FALSE(p.response_buttons[0]->interactable());
    // Collecting sets the amount back to MinusOne, which is what turns the next click into a plain
    // answer.
    EXPECT_EQ(p.showCollectAmount, Decimal::MinusOne);
    p.OnDialogClick(1);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
    EXPECT_TRUE(p.response_buttons[1]->interactable()) << "a plain answer leaves its button alone";
}

TEST_F(MessagePopupTest, GemCollectShowsTheGemAndAnswersWhenItsAnimationEnds) {
    KVMessagePopup& p = Open();
    engine::Ref<KVMessagePopup> ref(&p);
    Setup(p, true, Decimal(50), "gems");
    EXPECT_EQ(p.collectIcon->spriteName(), "shape/gem");
    EXPECT_EQ(p.collectText->text(), "+50");
    p.OnDialogClick(0);
    EXPECT_TRUE(clicks.empty()) << "the answer waits for the gem animation";
    // Eight seconds is an upper bound for the gem animation; the answer comes at some point within
    // it and, being true, closes the popup.
    RunFor(8);
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    EXPECT_FALSE(ref);
}

TEST_F(MessagePopupTest, PetCardsWithoutAnAmountKeepTheCollectAndAnswerDirectly) {
    KVMessagePopup& p = Open();
    // Zero is not MinusOne, so the collect group is shown. Yet there is nothing to hand out, so
    // the click answers at once and the button stays usable.
    Setup(p, false, Decimal(0), "pet_cards");
    EXPECT_TRUE(p.collectGroup->activeSelf());
    p.OnDialogClick(1);
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    EXPECT_TRUE(p.response_buttons[1]->interactable());
}

TEST_F(MessagePopupTest, BackActionClosesThroughTheCloseButtonOrTheFirstAnswer) {
    KVMessagePopup& p = Open();
    engine::Ref<KVMessagePopup> ref(&p);
    Setup(p, false);
    // Back counts as a click on the first answer here; its callback returns false, so the popup
    // stays.
    p.HandleBackPressed();
    EXPECT_EQ(clicks, (std::vector<int>{0})) << "no close button: the first answer decides";
    Step(1);
    EXPECT_TRUE(ref);
    Setup(p, false, Decimal::MinusOne, "credits", true);
    p.HandleBackPressed();
    Step(1);
    EXPECT_FALSE(ref) << "with a close button the back key closes";
    // Still the one click from before: closing through the close button asks no answer.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MessagePopupTest, MainQueueShowsOneWindowAtATimeAndReturnsTheShownOne) {
    KVMessagePopup& p = Open();
    engine::Ref<KVMessagePopup> popup(&p);
    MXRWindow* plain = MetaGameBehavior::Current().ShowUGUIMonolith("PlainWindow", false);
    ASSERT_NE(plain, nullptr);
    engine::Ref<MXRWindow> waiting(plain);
    EXPECT_FALSE(plain->gameObject().activeInHierarchy()) << "waits while the popup shows";
    EXPECT_EQ(&Open(), &p) << "asking for the shown type gives the shown window";
    // The popup and the waiting window; asking for the popup again added none.
    EXPECT_EQ(monolith::Count(), 2);
    EXPECT_EQ(MetaGameBehavior::Current().ShowUGUIMonolith("NoSuchWindow", false), nullptr);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "MXRWindowManager: Could Not GetWindow for type NoSuchWindow!!"));

    Setup(p, true);
    p.OnDialogClick(0);
    Step(1);
    EXPECT_FALSE(popup);
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->gameObject().activeInHierarchy()) << "activates 0.15 s after it became the head";
    // Nine frames are 0.15 s, counted from the step in which the popup went and this window became
    // the head.
    Step(9);
    EXPECT_TRUE(waiting->gameObject().activeInHierarchy());
    EXPECT_EQ(monolith::Current(), waiting.get());
    EXPECT_EQ(waiting->MyQueueName(), "queue_main");
    waiting->CloseWindow();
    Step(1);
    EXPECT_EQ(monolith::Count(), 0);
}

TEST_F(MessagePopupTest, ShowNextPutsTheWindowAtTheFrontOfTheWaitingOnes) {
    engine::Templates::Register("Prefabs/Windows/OtherWindow", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<MXRWindow>();
    });
    KVMessagePopup& p = Open();
    // Queued first and without priority. The next window is asked for with true and so goes ahead
    // of it, but still behind the popup that is already showing.
    MetaGameBehavior::Current().ShowUGUIMonolith("PlainWindow", false);
    MXRWindow* other = MetaGameBehavior::Current().ShowUGUIMonolith("OtherWindow", true);
    p.CloseWindow();
    Step(1);
    EXPECT_EQ(monolith::Current(), other);
}

TEST_F(MessagePopupTest, TwoAnswerScreenshot) {
    KVMessagePopup& p = Open();
    p.SetupMessage("INTERNET REQUIRED",
                   "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and "
                   "try again!",
                   {true, true}, {"RETRY", "LATER"}, true, Answers(true), Decimal::MinusOne, "credits",
                   TextAnchor::MiddleCenter, nullptr, false);
    engine::render::OffscreenRenderer renderer;
    // The renderer is a local object, so it is taken off the UI system again below, before it goes
    // out of scope.
    engine::UiSystem::SetRenderer(&renderer);
    Step(1);
    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/message_popup_two_answers.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    engine::render::Image frame = renderer.Capture();
    engine::UiSystem::SetRenderer(nullptr);
    // Green answer left of the middle, orange one right of it, on the same row.
    auto find = [&](int x0, int x1, auto match) {
        // Looks through a band of 200 rows, at every second column, and stops at the first pixel
        // that matches. Searching a band instead of one point leaves room for small shifts of the
        // layout.
        for (int y = 560; y < 760; ++y)
            for (int x = x0; x < x1; x += 2)
                if (match(frame.GetPixel(x, y))) return true;
        return false;
    };
    // The two ranges stop 10 pixels short of the middle at 270, so neither button can be found on
    // the wrong side.
    EXPECT_TRUE(find(60, 260, [](engine::Color c) { return c.g > 0.55f && c.r < 0.35f; }));
    EXPECT_TRUE(find(280, 480, [](engine::Color c) { return c.r > 0.75f && c.g > 0.35f && c.g < 0.6f && c.b < 0.3f; }));
}

}  // namespace
