// The page display: dots or counter, clamped paging, the single-page look,
// forced and unforced page changes; the size-change helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/ui/buttons/ButtonsFixture.h"
#include "ui/widgets/SetPreferredHeight.h"
#include "ui/widgets/UGUIDimensionChangeDetector.h"
#include "ui/widgets/UGUIPageDisplay.h"

namespace buttons_test {
namespace {

// Runs the page display through its paging rules over page objects made in the scene, then checks
// two small size helpers. Make assembles the display under an inactive host, so that pages, dot
// limit, counter and callback are all in place before activation, and then steps two frames. The
// callback appends the reported indices to `changes`. Activation reports a page as well, so the
// tests that compare reports clear that list just before the action they measure.
class PageDisplayTest : public ButtonsTest {
protected:
    // A display built with its controls over `count` page objects.
    UGUIPageDisplay& Make(int count, bool withCounter, bool hideControls = false, int maxDots = 4) {
        // The host is the display's own object and the parent of its pages, so destroying or
        // switching off the display takes the pages with it.
        engine::GameObject& host = Box("Pages", {900, 900});
        // Enabling selects page 0 and reports it, so the host stays off until the fields below are
        // set; otherwise the display would start without its pages or its callback.
        host.SetActive(false);
        std::vector<engine::Ref<engine::GameObject>> pages;
        for (int i = 0; i < count; ++i) pages.push_back(&Box("Page" + std::to_string(i), {800, 600}, &host));
        UGUIPageDisplay& display = UGUIPageDisplay::Build(host, 40);
        display.pages = pages;
        display.maxPageDots = maxDots;
        display.hideControlls = hideControls;
        if (!withCounter) {
            // The label is destroyed at once and the reference cleared, which leaves the display
            // without a counter. It then has to use dots even above the limit: 5 pages show 5 dots
            // with maxPageDots at 4.
            engine::Object::DestroyImmediate(&display.pageNumbering->gameObject());
            display.pageNumbering = nullptr;
        }
        display.PageIndexChanged = [this](int index) { changes.push_back(index); };
        host.SetActive(true);
        Step(2);
        return display;
    }
    static int ShownDots(const UGUIPageDisplay& d) {
        int shown = 0;
        // A dot counts only if its parents are active too, so a hidden dot grid gives 0 whatever
        // the state of the single dots.
        for (const auto& dot : d.pageDots)
            if (dot && dot->gameObject().activeInHierarchy()) ++shown;
        return shown;
    }
    std::vector<int> changes;
};

TEST_F(PageDisplayTest, DotsOrCounterByPageCount) {
    // Page indices start at 0 while the counter starts at 1 and pads to two digits, so index 2 of
    // 5 reads "03/05". The dots column is compared only in rows where the counter is hidden.
    const struct {
        int pages;
        bool counter;
        int page;
        bool counterShown;
        const char* counterText;
        int dots;
    } cases[] = {
        {5, true, 2, true, "03/05", 0},  // more pages than dots: the counter
        {5, false, 2, false, "", 5},     // no counter text: five dots
        {4, true, 3, false, "", 4},      // as many pages as dots
        {12, true, 11, true, "12/12", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + (c.counter ? " with counter" : ""));
        UGUIPageDisplay& d = Make(c.pages, c.counter);
        d.SetPage(c.page, false);
        EXPECT_EQ(d.currentPageIndex, c.page);
        if (c.counter) {
            EXPECT_EQ(d.pageNumbering->gameObject().activeInHierarchy(), c.counterShown);
            if (c.counterShown) {
                EXPECT_EQ(d.pageNumbering->text(), c.counterText);
            }
        }
        EXPECT_EQ(d.dotGridTransform->gameObject().activeInHierarchy(), !c.counterShown);
        if (!c.counterShown) {
            EXPECT_EQ(ShownDots(d), c.dots);
            for (int i = 0; i < c.pages; ++i) {
                EXPECT_EQ(d.pages[i]->activeSelf(), i == c.page) << "page " << i;
                // The current page's dot is the one that cannot be pressed.
                EXPECT_EQ(d.pageDots[i]->interactable(), i != c.page) << "dot " << i;
            }
        }
        // Each case builds a new host with the same name, so the old one goes first; `d` must not
        // be used after this line.
        engine::Object::DestroyImmediate(&d.gameObject());
        changes.clear();
    }
}

TEST_F(PageDisplayTest, ArrowsClampAtTheEndsAndReportOnlyRealChanges) {
    UGUIPageDisplay& d = Make(3, true);
    changes.clear();
    EXPECT_FALSE(d.button_left->interactable());
    // Two presses lead from page 0 over 1 to 2, the last of three pages, where the right arrow
    // switches off.
    d.button_right->Press();
    d.button_right->Press();
    EXPECT_EQ(d.currentPageIndex, 2);
    EXPECT_FALSE(d.button_right->interactable());
    EXPECT_TRUE(d.button_left->interactable());
    // Calling PageRight directly goes past the disabled button and reaches the clamp itself. The
    // index stays 2 and no third entry joins {1, 2}.
    d.PageRight();
    EXPECT_EQ(d.currentPageIndex, 2) << "clamped to the last page";
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    d.pageDots[0]->Press();
    EXPECT_EQ(d.currentPageIndex, 0) << "a dot goes to its page";
    EXPECT_EQ(changes.back(), 0);
}

TEST_F(PageDisplayTest, ForceDecidesWhetherTheSamePageIsReported) {
    UGUIPageDisplay& d = Make(4, true);
    d.SetPage(2, false);
    changes.clear();
    // Page 2 is already showing, so the unforced call stays silent, while the forced one below
    // reports 2 again although the index does not change.
    d.SetPage(2, false);
    EXPECT_TRUE(changes.empty());
    d.SetPage(2, true);
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(PageDisplayTest, OnePageWithHiddenControlsShowsNoDotAndNoArrows) {
    UGUIPageDisplay& d = Make(1, true, true);
    // The single page's dot is hidden and both arrows are off, yet the group around them stays
    // active.
    EXPECT_EQ(ShownDots(d), 0);
    EXPECT_FALSE(d.button_left->gameObject().activeInHierarchy());
    EXPECT_FALSE(d.button_right->gameObject().activeInHierarchy());
    EXPECT_TRUE(d.dotControlGroup->gameObject().activeInHierarchy()) << "the row itself comes back";
}

TEST_F(PageDisplayTest, EnablingGoesBackToTheFirstPageAndLoadRebuilds) {
    UGUIPageDisplay& d = Make(3, false);
    d.SetPage(2, false);
    // Switching the object off and on runs enabling again: the display leaves page 2, returns to
    // page 0 and reports it exactly once.
    d.gameObject().SetActive(false);
    changes.clear();
    d.gameObject().SetActive(true);
    EXPECT_EQ(d.currentPageIndex, 0);
    EXPECT_EQ(changes, (std::vector<int>{0}));

    std::vector<engine::Ref<engine::GameObject>> fresh;
    for (int i = 0; i < 2; ++i) fresh.push_back(&Box("Fresh" + std::to_string(i), {10, 10}, &d.gameObject()));
    // Load replaces three pages with two, and the dots are counted one frame later, when two must
    // be left. The first new page is shown without a SetPage call.
    d.Load(fresh);
    Step(1);
    EXPECT_EQ(ShownDots(d), 2);
    EXPECT_TRUE(fresh[0]->activeSelf());
    EXPECT_FALSE(fresh[1]->activeSelf());
}

TEST_F(PageDisplayTest, SizeChangesAreReportedAndTheLayoutMatchesTheCanvasHeight) {
    engine::GameObject& go = Box("Sized", {100, 100});
    int changed = 0;
    auto& detector = go.AddComponent<UGUIDimensionChangeDetector>();
    detector.OnDimensionChange = [&] { ++changed; };
    go.GetComponent<engine::RectTransform>()->SetSizeDelta({120, 100});
    // A lower bound, because the number of notices for one resize is not part of the rule.
    EXPECT_GE(changed, 1);

    engine::GameObject& tall = Box("Tall", {100, 100});
    tall.SetActive(false);
    auto& element = tall.AddComponent<engine::LayoutElement>();
    auto& match = tall.AddComponent<SetPreferredHeight>();
    match.matchCanvasHeight = true;
    match.heightOffset = -100;
    tall.SetActive(true);
    Step(1);
    // The height is read from the canvas, since the scaler decides it, and must be positive for
    // the comparison to mean something. With the offset of -100, a canvas 1000 units high would
    // give a minimum height of 900.
    const float canvasHeight = canvas->GetComponent<engine::RectTransform>()->size().y;
    ASSERT_GT(canvasHeight, 0);
    EXPECT_FLOAT_EQ(element.minHeight(), canvasHeight - 100);
}

}  // namespace
}  // namespace buttons_test
