// The message popup's presets, short set-up arrays, answers without
// callbacks, the currency collects and the back action.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/ui/buttons/WindowStage.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace stage_test {
namespace {

using engine::Decimal;

// Puts a KVMessagePopup on the window stage and checks what each kind of set-up leaves on its
// widgets and what a click or the back key then does. Open gives a test its popup, and Answer
// makes callbacks that write into the shared clicks list, so the list tells which answers ran and
// in what order. Where a test expects the popup to close, it holds an engine::Ref and steps the
// stage before asking whether the popup is still there. The collect tests add a currency amount to
// the set-up, which changes when the answer runs. The last test renders the popup and searches the
// pixels for its answer button.
class PopupTest : public WindowStageTest {
protected:
    // The result is a plain reference, good only while the popup lives. A test that may close it
    // takes an engine::Ref first and asks that afterwards.
    KVMessagePopup& Open() {
        auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
        EXPECT_NE(popup, nullptr);
        Activate();
        return *popup;
    }
    // The callback's return value decides whether the popup closes: true closes it, false keeps it
    // open. It captures the fixture, so it may not be called after the test ends.
    KVMessagePopup::ButtonCallback Answer(int index, bool close) {
        return [this, index, close] {
            clicks.push_back(index);
            return close;
        };
    }
    static bool BackActionOf(const KVMessagePopup& p) { return p.BackActionRegistered(); }
    // Indexes in the order the callbacks ran. It starts empty for each test, but a loop inside one
    // test has to clear it itself.
    std::vector<int> clicks;
};

TEST_F(PopupTest, InternetRequiredShowsOneOkAndNoCloseButton) {
    KVMessagePopup& p = Open();
    p.SetupInternetRequired({Answer(0, true)});
    EXPECT_EQ(p.title->text(), "INTERNET REQUIRED");
    EXPECT_EQ(p.message->text(),
              "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try "
              "again!");
    EXPECT_TRUE(p.response_buttons[0]->gameObject().activeSelf());
    EXPECT_EQ(p.response_buttons_text[0]->text(), "OK");
    EXPECT_FALSE(p.response_buttons[1]->gameObject().activeSelf());
    EXPECT_FALSE(p.close_button->gameObject().activeSelf());
    EXPECT_EQ(p.showCollectType, "credits");
    EXPECT_TRUE(BackActionOf(p));

    // Taken while the popup is alive, because p can no longer be used once the steps below have
    // let it go.
    engine::Ref<KVMessagePopup> ref(&p);
    p.HandleBackPressed();
    EXPECT_EQ(clicks, (std::vector<int>{0})) << "no close button: the back key asks the first answer";
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, PurchaseFailWithoutTextsShowsTheKeys) {
    KVMessagePopup& p = Open();
    p.SetupPurchaseFail({});
    EXPECT_EQ(p.title->text(), "purchase_failed_upper");
    EXPECT_EQ(p.message->text(), "purchase_failed_explanation");
    EXPECT_EQ(p.response_buttons_text[0]->text(), "OK");
    // The second caption is filled in although its button stays hidden, so a caption says nothing
    // about whether its button shows.
    EXPECT_EQ(p.response_buttons_text[1]->text(), "NO");
    EXPECT_FALSE(p.response_buttons[1]->gameObject().activeSelf());
}

TEST_F(PopupTest, ShortArraysHideButtonsAndEmptyTheirCaptions) {
    // The two lists may differ in length. With two shown flags and one caption the second button
    // is visible but blank; with three captions the extra one does not disturb the first two.
    const struct {
        std::vector<bool> shown;
        std::vector<std::string> captions;
        bool secondShown;
        const char* secondCaption;
    } cases[] = {
        {{true}, {"YES"}, false, ""},
        {{true, true}, {"YES"}, true, ""},
        {{}, {}, false, ""},
        {{true, true}, {"YES", "NO", "EXTRA"}, true, "NO"},
    };
    // One popup serves all rows, so each set-up must overwrite the one before: row two shows the
    // second button, and row three, with both lists empty, has to hide it again.
    KVMessagePopup& p = Open();
    for (const auto& c : cases) {
        // Ten times the flags plus the captions gives each row its own number in a failure: 11,
        // 21, 0 and 23.
        SCOPED_TRACE(c.shown.size() * 10 + c.captions.size());
        // An amount of MinusOne makes this a plain message with nothing to collect.
        p.SetupMessage("T", "M", c.shown, c.captions, false, {}, Decimal::MinusOne, "credits",
                       engine::TextAnchor::MiddleCenter, nullptr, false);
        EXPECT_EQ(p.response_buttons[1]->gameObject().activeSelf(), c.secondShown);
        EXPECT_EQ(p.response_buttons_text[1]->text(), c.secondCaption);
    }
}

TEST_F(PopupTest, EmptyTitleHidesItsContainer) {
    KVMessagePopup& p = Open();
    p.SetupMessage("", "M", {true, false}, {"OK", ""}, false, {}, Decimal::MinusOne, "credits",
                   engine::TextAnchor::MiddleCenter, nullptr, false);
    // Hiding is done on the title's parent, so the title's own active flag stays true and cannot
    // tell whether the title is visible.
    EXPECT_FALSE(p.title->gameObject().parent()->activeSelf());
    EXPECT_TRUE(p.title->gameObject().activeSelf());
    // Setting the same popup up again with a title must bring the container back.
    p.SetupMessage("BACK", "M", {true, false}, {"OK", ""}, false, {}, Decimal::MinusOne, "credits",
                   engine::TextAnchor::MiddleCenter, nullptr, false);
    EXPECT_TRUE(p.title->gameObject().parent()->activeSelf());
}

TEST_F(PopupTest, AnswersCloseByTheirCallbackOrWhenTheyHaveNone) {
    const struct {
        const char* name;
        int callbacks;  // how many answers have a callback
        bool closes;    // what the callbacks answer
        int clicked;
        bool open;      // still open after the click
    } cases[] = {
        {"false keeps it open", 2, false, 0, true},
        {"true closes", 2, true, 1, false},
        {"no callbacks: any answer closes", 0, false, 1, false},
        {"an index without its callback closes", 1, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        // Each row needs its own popup, since most rows close theirs.
        KVMessagePopup& p = Open();
        engine::Ref<KVMessagePopup> ref(&p);
        std::vector<KVMessagePopup::ButtonCallback> callbacks;
        // Callbacks go to the first answers only. In the last row answer 0 has one that would keep
        // the popup open, but answer 1 is clicked, has none, and so closes it.
        for (int i = 0; i < c.callbacks; ++i) callbacks.push_back(Answer(i, c.closes));
        int closed = 0;
        p.SetupMessage("T", "M", {true, true}, {"A", "B"}, false, callbacks, Decimal::MinusOne, "credits",
                       engine::TextAnchor::MiddleCenter, [&] { ++closed; }, false);
        p.OnDialogClick(c.clicked);
        // The clicked index is back at -1 whether or not the popup closes. It is read before the
        // steps, which may destroy the popup.
        EXPECT_EQ(p.dialogClickedIndex, -1);
        Step(2);
        EXPECT_EQ(static_cast<bool>(ref), c.open);
        // The close callback runs exactly once for a closed popup and not at all for one kept
        // open.
        EXPECT_EQ(closed, c.open ? 0 : 1);
        // The row that stays open is closed here, while the counter its close callback refers to
        // still exists, and so that no popup is left for the next row.
        if (ref) {
            ref->Close();
            Step(2);
        }
    }
}

TEST_F(PopupTest, DisablingDropsCallbacksAndTheBackAction) {
    KVMessagePopup& p = Open();
    p.SetupMessage("T", "M", {true, true}, {"A", "B"}, false, {Answer(0, false)}, Decimal::MinusOne, "credits",
                   engine::TextAnchor::MiddleCenter, nullptr, false);
    // Set by hand to something other than -1, so that the reset on disabling can be seen.
    p.dialogClickedIndex = 1;
    ASSERT_TRUE(BackActionOf(p));
    // Lets the popup outlive being disabled, as its fields are read afterwards.
    p.SetDontDestroyOnDisable(true);
    p.gameObject().SetActive(false);
    EXPECT_TRUE(p.current_button_callbacks.empty());
    EXPECT_EQ(p.dialogClickedIndex, -1);
    EXPECT_FALSE(BackActionOf(p));
}

TEST_F(PopupTest, GemCollectCountsUpAndClosesWhenTheAnimationEnds) {
    App::player->gems = 100;
    KVMessagePopup& p = Open();
    engine::Ref<KVMessagePopup> ref(&p);
    ASSERT_TRUE(p.gemsCollectAnimation);
    EXPECT_FALSE(p.gemsCollectAnimation->gameObject().activeSelf()) << "hidden until a gem collect";
    p.SetupMessage("GEMS", "M", {true, false}, {"COLLECT", ""}, false, {Answer(0, true), Answer(1, true)},
                   Decimal(50), "gems", engine::TextAnchor::MiddleCenter, nullptr, false);
    EXPECT_FALSE(BackActionOf(p)) << "a collect registers no back action";
    // With gems to collect, the click starts the animation and holds back the answer's callback
    // until it ends.
    p.OnDialogClick(0);
    EXPECT_FALSE(p.response_buttons[0]->interactable());
    // The amount is used up by the click, so the same gems cannot be collected by another one.
    EXPECT_EQ(p.showCollectAmount, Decimal::MinusOne);
    ASSERT_TRUE(p.gemsCollectAnimation->StatView);
    CurrencyStatView& view = *p.gemsCollectAnimation->StatView;
    EXPECT_FALSE(view.autoUpdate);
    // The target is the starting balance plus the collect: 100 + 50 = 150. The view does not
    // update itself meanwhile.
    EXPECT_EQ(view.artificalTargetBalance, Decimal(150));
    // Two steps are enough for an ordinary close, so a popup still open here is being held by the
    // animation.
    Step(2);
    EXPECT_TRUE(ref) << "open while the gems fly";
    EXPECT_TRUE(clicks.empty());
    // Long enough for the animation to finish. Callback 0 then runs, returns true and closes the
    // popup.
    RunFor(8);
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, SecondClickAfterAGemCollectIsAPlainAnswer) {
    KVMessagePopup& p = Open();
    p.SetupMessage("GEMS", "M", {true, true}, {"A", "B"}, false, {Answer(0, false), Answer(1, false)}, Decimal(50),
                   "gems", engine::TextAnchor::MiddleCenter, nullptr, false);
    p.OnDialogClick(0);
    // The first click took the amount and its callback is still waiting, so this one is answered
    // at once and the list holds 1 alone.
    p.OnDialogClick(1);
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    EXPECT_TRUE(p.response_buttons[1]->interactable());
}

TEST_F(PopupTest, CoinCollectMakesItsAnimationAndClosesAtOnce) {
    KVMessagePopup& p = Open();
    engine::Ref<KVMessagePopup> ref(&p);
    EXPECT_FALSE(p.coinCollectAnimation) << "made on demand";
    p.SetupMessage("COINS", "M", {true, false}, {"COLLECT", ""}, false, {Answer(0, true)}, Decimal(300), "credits",
                   engine::TextAnchor::MiddleCenter, nullptr, false);
    // The animation is made by the set-up, before any click.
    ASSERT_TRUE(p.coinCollectAnimation);
    engine::GameObject& coins = p.coinCollectAnimation->gameObject();
    EXPECT_EQ(coins.name(), "GridCoinCollectAnimationInstantiator");
    EXPECT_EQ(coins.transform().parent(), &p.transform());
    EXPECT_EQ(coins.transform().GetSiblingIndex(), p.transform().childCount() - 1)
        << "the popup's last child";
    EXPECT_FALSE(p.coinCollectAnimation->enabledByDefault);
    EXPECT_TRUE(p.coinCollectAnimation->created());
    // Unlike gems, coins do not delay the answer: the callback has already run when the click
    // returns.
    p.OnDialogClick(0);
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, PetCardsWithoutAmountKeepTheAnimationsAndAnswerDirectly) {
    KVMessagePopup& p = Open();
    // Switched on by hand, to show that a pet card set-up leaves the gem animation as it finds it.
    p.gemsCollectAnimation->gameObject().SetActive(true);
    // An amount of 0 falls between the two other cases: it is not MinusOne, so no back action is
    // registered, yet there is nothing to animate, so the click answers directly.
    p.SetupMessage("CARDS", "M", {true, false}, {"OK", ""}, false, {Answer(0, false)}, Decimal(0), "pet_cards",
                   engine::TextAnchor::MiddleCenter, nullptr, false);
    EXPECT_TRUE(p.gemsCollectAnimation->gameObject().activeSelf());
    EXPECT_FALSE(BackActionOf(p));
    p.OnDialogClick(0);
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    EXPECT_TRUE(p.response_buttons[0]->interactable());

    // A plain message hides the gem animation again.
    p.SetupMessage("T", "M", {true, false}, {"OK", ""}, false, {}, Decimal::MinusOne, "credits",
                   engine::TextAnchor::MiddleCenter, nullptr, false);
    EXPECT_FALSE(p.gemsCollectAnimation->gameObject().activeSelf());
    EXPECT_TRUE(BackActionOf(p));
}

TEST_F(PopupTest, InternetRequiredScreenshot) {
    KVMessagePopup& p = Open();
    p.SetupInternetRequired({});
    engine::render::OffscreenRenderer renderer;
    engine::UiSystem::SetRenderer(&renderer);
    // The frames have to run after the renderer is attached, or there would be nothing to capture.
    Step(30);
    const std::string path = std::string(HB_BINARY_DIR) + "/screenshots/internet_required.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    engine::render::Image frame = renderer.Capture();
    engine::UiSystem::SetRenderer(nullptr);
    // One green answer in the middle of the bottom row, none left or right of it.
    auto greenIn = [&](int x0, int x1) {
        // Looks at rows 560 to 759 and every second column from x0 up to, but not including, x1.
        // One matching pixel is enough.
        for (int y = 560; y < 760; ++y)
            for (int x = x0; x < x1; x += 2) {
                engine::Color c = frame.GetPixel(x, y);
                // Asking for low red as well as high green keeps white and other pale pixels from
                // counting as green.
                if (c.g > 0.55f && c.r < 0.35f) return true;
            }
        return false;
    };
    EXPECT_TRUE(greenIn(240, 300));
    // This range and the next mirror each other about column 270, the middle of the range that
    // must be green.
    EXPECT_FALSE(greenIn(20, 150));
    EXPECT_FALSE(greenIn(390, 520));
}

}  // namespace
}  // namespace stage_test
