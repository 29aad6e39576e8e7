// The debug console's row rules and its ring buffer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/debugconsole/OptionContainer.h"
#include "platform/debugconsole/RingBuffer.h"

using namespace platform::debugconsole;

namespace {

class Page : public OptionContainer {};

std::vector<std::string> Layout(const Page& page) {
    std::vector<const Row*> rows;
    for (const Row& r : page.Rows()) rows.push_back(&r);
    std::vector<std::string> out;
    for (const RowGroup& g : Arrange(rows)) {
        out.push_back("[" + g.category + "]");
        for (const Row* r : g.rows) out.push_back(r->Title());
    }
    return out;
}

}  // namespace

TEST(DebugConsoleRows, CategoriesByLowestSortRowsBySortTiesByRegistration) {
    Page page;
    page.AddAction("b1", "B one", "Beta", 5, [] {});
    page.AddAction("a1", "A one", "Alpha", 9, [] {});
    page.AddAction("noCaption", "", "Alpha", 2, [] {});
    page.AddAction("d1", "Loose", "", std::nullopt, [] {});
    page.AddAction("b0", "B zero", "Beta", 1, [] {});
    page.AddAction("a2", "A two", "Alpha", 9, [] {});
    page.AddAction("neg", "Back", "Gamma", -1, [] {});
    EXPECT_EQ(Layout(page), (std::vector<std::string>{"[Gamma]", "Back", "[Default]", "Loose", "[Beta]", "B zero",
                                                      "B one", "[Alpha]", "noCaption", "A one", "A two"}));
}

TEST(DebugConsoleRows, NumbersAreWholeIntegersOnly) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"42", 42}, {"-7", -7}, {"+3", 3}, {"", std::nullopt}, {"4.5", std::nullopt},
                 {"12a", std::nullopt}, {" 1", std::nullopt}, {"+", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.value);
    }
}

TEST(DebugConsoleRows, PropertyChangedReachesEveryListenerUntilRemoved) {
    Page page;
    std::vector<std::string> heard;
    const int a = page.AddPropertyChangedListener([&](const std::string& m) { heard.push_back("a:" + m); });
    page.AddPropertyChangedListener([&](const std::string& m) { heard.push_back("b:" + m); });
    page.RaisePropertyChanged("Level");
    page.RemovePropertyChangedListener(a);
    page.RaisePropertyChanged("Coins");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Level", "b:Level", "b:Coins"}));
    EXPECT_TRUE(page.HasPropertyChangedListeners());
}

TEST(DebugConsoleRingBuffer, PushPopIndexAndOldestFirst) {
    RingBuffer<std::string> ring(3);
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_THROW(ring.PopFront(), std::out_of_range);
    for (const char* s : {"a", "b", "c"}) EXPECT_TRUE(ring.PushBack(s));
    EXPECT_TRUE(ring.IsFull());
    EXPECT_FALSE(ring.PushBack("d")) << "full: the caller drops the front first";
    EXPECT_EQ(ring.PopFront(), "a");
    EXPECT_TRUE(ring.PushBack("d"));
    EXPECT_EQ(ring[0], "b");
    EXPECT_EQ(ring[2], "d");
    EXPECT_EQ(ring.Back(), "d");
    EXPECT_THROW(ring[3], std::out_of_range);
    std::string all;
    for (const std::string& s : ring) all += s;
    EXPECT_EQ(all, "bcd") << "wrapped around, still oldest first";
    EXPECT_EQ(ring.Count(), 3u);
}
