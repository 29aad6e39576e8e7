// The three-favourites popup over the fixture's question bank.
#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "core/util/WidgetStyle.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/quiz/ZBLCategoryPreferencesPopup.h"

namespace controller_test {
namespace {

// Opens the popup under a canvas of its own and offers a way to read a chip's drawn state. The
// chips are made from the parser's sub-categories, so the test compares against that bank and not
// against names of its own.
class CategoryPreferencesTest : public QuizClockTest {
protected:
    ZBLCategoryPreferencesPopup& Open() {
        auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
        auto* popup = engine::Templates::Instantiate(ZBLCategoryPreferencesPopup::kTemplatePath, &canvas->transform())
                          ->GetComponent<ZBLCategoryPreferencesPopup>();
        EXPECT_NE(popup, nullptr);
        // The test reads chip widths, positions and the button state straight after Open, so the
        // frames they need are run here.
        Step(2);
        return *popup;
    }
    // Judges a chip by its background colour and not by its selected flag, because the two part
    // company: a fourth chip has the flag on while it is still drawn off.
    static bool ShownOn(const ZBLCategoryPreferencesItem& chip) {
        return chip.backgroundImage->color() == WidgetStyle::Hex(0x3FB56B);
    }
};

TEST_F(CategoryPreferencesTest, ExactlyThreeChipsMakePlayUsable) {
    ZBLCategoryPreferencesPopup& popup = Open();
    std::vector<std::string> bank;
    // Joins the sub-categories of each primary in the parser's own iteration order, which is also
    // the order the chips must have.
    for (const auto& [primary, subs] : parser->getAllSubCategories()) bank.insert(bank.end(), subs.begin(), subs.end());
    // The test taps index 3, so fewer than four names would run past the end.
    ASSERT_GE(bank.size(), 4u);
    ASSERT_EQ(popup.preferenceItems.size(), bank.size());
    for (size_t i = 0; i < bank.size(); ++i) {
        EXPECT_EQ(popup.preferenceItems[i]->category, bank[i]) << "the bank's order";
        // The width is 40 units for each byte of the name: "Animals" has 7, which gives 280.
        EXPECT_FLOAT_EQ(popup.preferenceItems[i]->myElement->minWidth(), 40.0f * static_cast<float>(bank[i].size()));
    }
    auto chip = [&](int i) -> ZBLCategoryPreferencesItem& { return *popup.preferenceItems[i]; };
    auto tap = [&](int i) { chip(i).myButton->Press(); };

    EXPECT_FALSE(popup.playButton->interactable());
    tap(0);
    tap(1);
    EXPECT_FALSE(popup.playButton->interactable());
    tap(2);
    EXPECT_TRUE(popup.playButton->interactable());
    // The list follows the order of the taps, here 0, 1, 2.
    EXPECT_EQ(popup.selectedCategories, (std::vector<std::string>{bank[0], bank[1], bank[2]}));
    hbtest::SaveScreenshot(engine(), "category_preferences", 3);
    // The chips wrap in rows inside their area, left to right, none over another.
    auto* area = dynamic_cast<engine::RectTransform*>(popup.selectionObjectParent.get());
    ASSERT_NE(area, nullptr);
    const float areaWidth = area->sizeDelta().x;
    const engine::RectTransform* previous = nullptr;
    for (const auto& item : popup.preferenceItems) {
        auto* rect = item->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << item->category;
        EXPECT_GE(rect->anchoredPosition().x, 0.0f) << item->category;
        // Half a unit of slack absorbs float rounding in the right edge.
        EXPECT_LE(rect->anchoredPosition().x + rect->sizeDelta().x, areaWidth + 0.5f) << item->category;
        // An equal y means the same row. There the chip's left edge may touch the previous chip's
        // right edge but not cross it.
        if (previous && previous->anchoredPosition().y == rect->anchoredPosition().y) {
            EXPECT_GE(rect->anchoredPosition().x, previous->anchoredPosition().x + previous->sizeDelta().x)
                << item->category;
        } else if (previous) {
            // Positions fall as rows go down, so a new row must lie a full chip height lower, less
            // the slack. With a previous y of 0 and a height of 60, y must be under -59.5.
            EXPECT_LT(rect->anchoredPosition().y, previous->anchoredPosition().y - rect->sizeDelta().y + 0.5f)
                << item->category << " starts a row below the last";
        }
        previous = rect;
    }

    // A fourth chip: its flag turns on, it stays shown off, nothing is chosen.
    tap(3);
    EXPECT_TRUE(chip(3).selected);
    EXPECT_FALSE(ShownOn(chip(3)));
    EXPECT_EQ(popup.selectedCategories.size(), 3u);
    // The next tap only clears its flag.
    tap(3);
    EXPECT_FALSE(chip(3).selected);
    EXPECT_EQ(popup.selectedCategories.size(), 3u);
    EXPECT_TRUE(popup.playButton->interactable());

    // Switching one of the three off makes PLAY unusable; the fourth then fits.
    tap(1);
    // Only chips 0 and 2 are chosen now, one short of three.
    EXPECT_FALSE(popup.playButton->interactable());
    EXPECT_FALSE(ShownOn(chip(1)));
    tap(3);
    EXPECT_TRUE(ShownOn(chip(3)));
    EXPECT_TRUE(popup.playButton->interactable());
    // Removing chip 1 closes its gap and chip 3 goes on the end, so the order is 0, 2, 3.
    EXPECT_EQ(popup.selectedCategories, (std::vector<std::string>{bank[0], bank[2], bank[3]}));

    // Showing it again builds no second set.
    const int chips = popup.selectionObjectParent->childCount();
    // (A closed window is destroyed, so enabling again is its Init again.)
    popup.Init();
    Step(1);
    // Counting children as well as the list catches a second Init that refills the list but leaves
    // the first set of chips in the scene.
    EXPECT_EQ(popup.selectionObjectParent->childCount(), chips);
    EXPECT_EQ(popup.preferenceItems.size(), bank.size());
}

}  // namespace
}  // namespace controller_test
