#pragma once
// One row per persisted member of a record: its plain preference key, whether
// it is in the lite (high-priority) set, its server name, the value a new
// record gets and how the load reads it back. The rows feed the record's
// EasySaver table, its new-record reset and its load, so the three cannot
// drift apart. Include from .cpp files only (templates).
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/persistence/EasySaver.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

// Where a member goes: an empty key is not stored, an empty server name not sent.
struct SavedAt {
    SavedAt(std::string key, bool lite = false, std::string sentAs = {})  // NOLINT: brace lists read best
        : key(std::move(key)), lite(lite), sentAs(std::move(sentAs)) {}
    std::string key;
    bool lite = false;
    std::string sentAs;
};

template <class T>
struct SavedRow {
    std::string member;
    SavedAt at;
    bool isProperty = false;
    std::function<void(T&)> setNew;  // null: left to the record's own code
    std::function<void(T&)> load;    // null: not read back
};

// Typed reads of the plain preference store with the stored forms EasySaver
// writes: ints and floats natively; bools as "True"/"False" (any case);
// decimals, doubles and dates as invariant text. A missing key or a text that
// does not parse gives `def`.
namespace saved_rows {
int Read(const std::string& key, int def);
float Read(const std::string& key, float def);
std::string Read(const std::string& key, const std::string& def);
bool Read(const std::string& key, bool def);
// Any number style, "." as the separator.
engine::Decimal Read(const std::string& key, const engine::Decimal& def);
double Read(const std::string& key, double def);
engine::DateTime Read(const std::string& key, engine::DateTime def);
}  // namespace saved_rows

// A value of a new record, or a rule that makes it from the record.
template <class T, class V>
struct NewValue {
    NewValue(V value) : make([value](T&) { return value; }) {}  // NOLINT: a plain value reads best
    template <class F>
        requires std::is_invocable_r_v<V, F, T&>
    NewValue(F f) : make(std::move(f)) {}  // NOLINT
    std::function<V(T&)> make;
};

// How the load gets a member: the stored value with a default, a fixed value
// (members that start every run afresh) or a rule of its own.
template <class T, class V>
struct LoadRule {
    std::function<V(T&, const std::string& key)> read;
    static LoadRule Stored(V def) {
        return {[def](T&, const std::string& key) { return saved_rows::Read(key, def); }};
    }
    static LoadRule NotRead(V value) {
        return {[value](T&, const std::string&) { return value; }};
    }
    template <class F>
    static LoadRule Custom(F f) {
        return {std::function<V(T&, const std::string&)>(std::move(f))};
    }
};

template <class T>
class SavedRows {
public:
    // A field: saved through its pointer, reset and loaded by assignment.
    template <class V>
    SavedRows& Field(std::string member, V T::*field, SavedAt at, std::type_identity_t<NewValue<T, V>> newValue,
                     std::type_identity_t<LoadRule<T, V>> load) {
        WithMarks(at, [&](auto... marks) { table_.Field(member, field, marks...); });
        SavedRow<T> row{std::move(member), at, false, {}, {}};
        row.setNew = [field, make = std::move(newValue.make)](T& t) { t.*field = make(t); };
        row.load = [field, key = at.key, read = std::move(load.read)](T& t) { t.*field = read(t, key); };
        rows_.push_back(std::move(row));
        return *this;
    }
    // A field with its own reset and load (setters with effects, parsed
    // documents); either may be null.
    template <class V>
    SavedRows& FieldWith(std::string member, V T::*field, SavedAt at, std::function<void(T&)> setNew,
                         std::function<void(T&)> load) {
        WithMarks(at, [&](auto... marks) { table_.Field(member, field, marks...); });
        rows_.push_back({std::move(member), at, false, std::move(setNew), std::move(load)});
        return *this;
    }
    // A property: saved through its getter (a const member function or a
    // callable taking const T&); reset and load as given (either may be null).
    template <class Getter>
    SavedRows& Property(std::string member, Getter getter, SavedAt at, std::function<void(T&)> setNew = {},
                        std::function<void(T&)> load = {}) {
        WithMarks(at, [&](auto... marks) { table_.Property(member, getter, marks...); });
        rows_.push_back({std::move(member), at, true, std::move(setNew), std::move(load)});
        return *this;
    }

    // The EasySaver table; it walks the fields in row order, then the properties.
    const SavedMemberTable<T>& table() const { return table_; }
    const std::vector<SavedRow<T>>& rows() const { return rows_; }

    void SetNew(T& t) const {
        for (const auto& row : rows_)
            if (row.setNew) row.setNew(t);
    }
    void Load(T& t) const {
        for (const auto& row : rows_)
            if (row.load) row.load(t);
    }

private:
    template <class Add>
    static void WithMarks(const SavedAt& at, Add add) {
        const bool soft = !at.key.empty();
        const bool hard = !at.sentAs.empty();
        if (soft && hard)
            add(SoftSaved{at.key, at.lite}, HardSaved{at.sentAs});
        else if (soft)
            add(SoftSaved{at.key, at.lite});
        else if (hard)
            add(HardSaved{at.sentAs});
        else
            add();
    }

    SavedMemberTable<T> table_;
    std::vector<SavedRow<T>> rows_;
};
