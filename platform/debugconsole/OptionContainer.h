#pragma once
// A page of the debug console: rows registered explicitly by the page, each
// with a member name, caption, category, sort number and kind. A row without
// a caption shows its member name; without a category it goes to "Default";
// without a sort number it sorts as 0.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::debugconsole {

enum class RowKind { Action, Value, Switch, Text, Number, Link, HUD };

struct Row {
    std::string member;
    std::string caption;
    std::string category;
    std::optional<int> sort;
    RowKind kind = RowKind::Action;
    // Action, link and HUD rows.
    std::function<void()> invoke;
    // Value and text rows read text; switches read and write a truth value;
    // number rows read and write an integer.
    std::function<std::string()> readText;
    std::function<void(const std::string&)> writeText;
    std::function<bool()> readBool;
    std::function<void(bool)> writeBool;
    std::function<int()> readInt;
    std::function<void(int)> writeInt;
    // Registration order within its page, for ties.
    int order = 0;

    static constexpr const char* kDefaultCategory = "Default";
    const std::string& Title() const { return caption.empty() ? member : caption; }
    std::string Group() const { return category.empty() ? kDefaultCategory : category; }
    int Sort() const { return sort.value_or(0); }
    // The text a value row shows.
    std::string ValueText() const;
};

// Rows of one category, in display order.
struct RowGroup {
    std::string category;
    std::vector<const Row*> rows;
};

// Categories by their lowest sort number (then first appearance), rows by
// sort number, ties by registration order.
std::vector<RowGroup> Arrange(const std::vector<const Row*>& rows);

class OptionContainer {
public:
    virtual ~OptionContainer() = default;
    OptionContainer() = default;
    OptionContainer(const OptionContainer&) = delete;
    OptionContainer& operator=(const OptionContainer&) = delete;

    const std::vector<Row>& Rows() const { return rows_; }
    const Row* Find(const std::string& member) const;

    // Property-changed: listeners hear the member whose value changed.
    using Listener = std::function<void(const std::string& member)>;
    int AddPropertyChangedListener(Listener listener);
    void RemovePropertyChangedListener(int token);
    bool HasPropertyChangedListeners() const { return !listeners_.empty(); }
    void RaisePropertyChanged(const std::string& member);

    Row& AddRow(Row row);
    Row& AddAction(std::string member, std::string caption, std::string category, std::optional<int> sort,
                   std::function<void()> action, RowKind kind = RowKind::Action);
    Row& AddValue(std::string member, std::string caption, std::string category, std::optional<int> sort,
                  std::function<std::string()> read);
    Row& AddSwitch(std::string member, std::string caption, std::string category, std::optional<int> sort,
                   std::function<bool()> read, std::function<void(bool)> write);
    Row& AddText(std::string member, std::string caption, std::string category, std::optional<int> sort,
                 std::function<std::string()> read, std::function<void(const std::string&)> write);
    Row& AddNumber(std::string member, std::string caption, std::string category, std::optional<int> sort,
                   std::function<int()> read, std::function<void(int)> write);

private:
    std::vector<Row> rows_;
    std::map<int, Listener> listeners_;
    int nextToken_ = 1;
};

// An integer from the whole text (optional sign, digits only); none otherwise.
std::optional<int> ParseInteger(const std::string& text);

}  // namespace platform::debugconsole
