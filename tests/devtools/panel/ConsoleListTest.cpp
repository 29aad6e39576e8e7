// How the console lays out a page's value rows, and where a newly shown page
// or tab starts in the scrolled list.
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/devtools/panel/DebugPanelFixture.h"

namespace debug_panel_test {
namespace {

// Adds option pages to the open console and inspects the drawn rows, which are found by object
// path as "Row_" plus the member name. SetUp opens the panel, and after each change a Step lets
// the list catch up before anything is read. The two pages are fixture members that the console
// refers to by address, so TearDown takes them out before they are destroyed.
class ConsoleListTest : public DebugPanelTest {
protected:
    void SetUp() override {
        DebugPanelTest::SetUp();
        Instantiate();
        Console().ShowDebugPanel();
        Step(1);
    }
    void TearDown() override {
        // Both pages are removed whether or not the test added them; the first test, for one,
        // never adds the second page. The check covers a console that no longer exists.
        if (DebugService::Instance()) {
            Console().RemoveOptionContainer(page);
            Console().RemoveOptionContainer(other);
        }
        DebugPanelTest::TearDown();
    }
    static engine::GameObject* Drawn(const std::string& member) {
        return engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member);
    }
    static std::string Label(const std::string& member) {
        engine::GameObject* row = Drawn(member);
        engine::Text* text = row ? row->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static float Height(const std::string& member) {
        engine::GameObject* row = Drawn(member);
        auto* element = row ? row->GetComponent<engine::LayoutElement>() : nullptr;
        return element ? element->preferredHeight() : -1;
    }
    static engine::RectTransform& Content() {
        return *engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content")->GetComponent<engine::RectTransform>();
    }
    platform::debugconsole::OptionContainer page;
    platform::debugconsole::OptionContainer other;
};

TEST_F(ConsoleListTest, ValueRowsJoinTheirCaptionOnceAndGrowWithTheirLines) {
    // This caption already ends in a colon, so only a space is put before the value, while
    // "Pending" below gets both colon and space.
    page.AddValue("Colon", "current:", "Values", 0, [] { return std::string("level 3"); });
    page.AddValue("Plain", "Pending", "Values", 1, [] { return std::string("10"); });
    page.AddValue("Record", "", "Values", 2, [] { return std::string("{\n  \"a\": 1\n}"); });
    Console().AddOptionContainer(page);
    Step(1);
    EXPECT_EQ(Label("Colon"), "current: level 3");
    EXPECT_EQ(Label("Plain"), "Pending: 10");
    EXPECT_EQ(Label("Record"), "Record: {\n  \"a\": 1\n}") << "no caption: the member's name";
    EXPECT_EQ(Height("Plain"), 104);
    // Two line breaks make three lines: 56 + 44 * 3 = 188. The single-line row above is 104, a
    // little more than the 100 this sum would give for one line.
    EXPECT_EQ(Height("Record"), 56 + 44 * 3) << "room for three lines";
}

TEST_F(ConsoleListTest, ANewPageOrTabStartsAtTheTopOfTheList) {
    // Forty rows make a list long enough to scroll far down, against a single row on the other
    // page.
    for (int i = 0; i < 40; ++i)
        page.AddAction("Row" + std::to_string(i), "Row " + std::to_string(i), "Long", i, [] {});
    other.AddAction("Only", "Only", "Short", 0, [] {});
    Console().AddOptionContainer(page);
    Step(1);
    // Scrolled far down on purpose: if the offset survived the swap of pages, the one short row
    // would lie outside the view.
    Content().SetAnchoredPosition({0, 2400});
    Step(1);
    Console().RemoveOptionContainer(page);
    Console().AddOptionContainer(other);
    Step(1);
    EXPECT_EQ(Content().anchoredPosition().y, 0) << "the short page is not left scrolled out of view";

    Console().AddOptionContainer(page);
    Step(1);
    Content().SetAnchoredPosition({0, 2400});
    Console().ShowTab(DebugService::Tab::More);
    Step(1);
    EXPECT_EQ(Content().anchoredPosition().y, 0);
    // A value refresh on the same page keeps the place.
    Console().ShowTab(DebugService::Tab::Options);
    // The return to this tab is itself a change that starts at the top. It has to be over before
    // the list is scrolled to 600, or it could wipe out that position.
    Step(1);
    Content().SetAnchoredPosition({0, 600});
    page.RaisePropertyChanged("Row3");
    Step(1);
    EXPECT_EQ(Content().anchoredPosition().y, 600);
}

}  // namespace
}  // namespace debug_panel_test
