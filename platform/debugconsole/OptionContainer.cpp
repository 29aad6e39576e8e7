#include "platform/debugconsole/OptionContainer.h"

#include <algorithm>
#include <charconv>

namespace platform::debugconsole {

std::string Row::ValueText() const {
    switch (kind) {
        case RowKind::Switch: return readBool && readBool() ? "On" : "Off";
        case RowKind::Number: return readInt ? std::to_string(readInt()) : std::string();
        default: return readText ? readText() : std::string();
    }
}

std::vector<RowGroup> Arrange(const std::vector<const Row*>& rows) {
    std::vector<RowGroup> groups;
    std::vector<int> lowest;
    for (const Row* row : rows) {
        const std::string name = row->Group();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const RowGroup& g) { return g.category == name; });
        if (it == groups.end()) {
            groups.push_back({name, {}});
            lowest.push_back(row->Sort());
            it = groups.end() - 1;
        }
        const size_t at = static_cast<size_t>(it - groups.begin());
        lowest[at] = std::min(lowest[at], row->Sort());
        it->rows.push_back(row);
    }
    for (RowGroup& g : groups)
        std::stable_sort(g.rows.begin(), g.rows.end(), [](const Row* a, const Row* b) {
            if (a->Sort() != b->Sort()) return a->Sort() < b->Sort();
            return a->order < b->order;
        });
    std::vector<size_t> index(groups.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) { return lowest[a] < lowest[b]; });
    std::vector<RowGroup> ordered;
    for (size_t i : index) ordered.push_back(std::move(groups[i]));
    return ordered;
}

const Row* OptionContainer::Find(const std::string& member) const {
    for (const Row& r : rows_)
        if (r.member == member) return &r;
    return nullptr;
}

int OptionContainer::AddPropertyChangedListener(Listener listener) {
    const int token = nextToken_++;
    listeners_[token] = std::move(listener);
    return token;
}

void OptionContainer::RemovePropertyChangedListener(int token) { listeners_.erase(token); }

void OptionContainer::RaisePropertyChanged(const std::string& member) {
    // A listener may unsubscribe while it runs.
    const auto copy = listeners_;
    for (const auto& [token, listener] : copy)
        if (listener) listener(member);
}

Row& OptionContainer::AddRow(Row row) {
    row.order = static_cast<int>(rows_.size());
    rows_.push_back(std::move(row));
    return rows_.back();
}

Row& OptionContainer::AddAction(std::string member, std::string caption, std::string category,
                                std::optional<int> sort, std::function<void()> action, RowKind kind) {
    Row row;
    row.member = std::move(member);
    row.caption = std::move(caption);
    row.category = std::move(category);
    row.sort = sort;
    row.kind = kind;
    row.invoke = std::move(action);
    return AddRow(std::move(row));
}

Row& OptionContainer::AddValue(std::string member, std::string caption, std::string category,
                               std::optional<int> sort, std::function<std::string()> read) {
    Row row;
    row.member = std::move(member);
    row.caption = std::move(caption);
    row.category = std::move(category);
    row.sort = sort;
    row.kind = RowKind::Value;
    row.readText = std::move(read);
    return AddRow(std::move(row));
}

Row& OptionContainer::AddSwitch(std::string member, std::string caption, std::string category,
                                std::optional<int> sort, std::function<bool()> read, std::function<void(bool)> write) {
    Row row;
    row.member = std::move(member);
    row.caption = std::move(caption);
    row.category = std::move(category);
    row.sort = sort;
    row.kind = RowKind::Switch;
    row.readBool = std::move(read);
    row.writeBool = std::move(write);
    return AddRow(std::move(row));
}

Row& OptionContainer::AddText(std::string member, std::string caption, std::string category,
                              std::optional<int> sort, std::function<std::string()> read,
                              std::function<void(const std::string&)> write) {
    Row row;
    row.member = std::move(member);
    row.caption = std::move(caption);
    row.category = std::move(category);
    row.sort = sort;
    row.kind = RowKind::Text;
    row.readText = std::move(read);
    row.writeText = std::move(write);
    return AddRow(std::move(row));
}

Row& OptionContainer::AddNumber(std::string member, std::string caption, std::string category,
                                std::optional<int> sort, std::function<int()> read, std::function<void(int)> write) {
    Row row;
    row.member = std::move(member);
    row.caption = std::move(caption);
    row.category = std::move(category);
    row.sort = sort;
    row.kind = RowKind::Number;
    row.readInt = std::move(read);
    row.writeInt = std::move(write);
    return AddRow(std::move(row));
}

std::optional<int> ParseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    int value = 0;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || begin == text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace platform::debugconsole
