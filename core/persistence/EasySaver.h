#pragma once
// Saved members: a record lists its marked members in a table next to the class
// (C++ has no attributes to find them by), and EasySaver<T> writes them.
//
//   const SavedMemberTable<WordPlayer>& WordPlayer::SavedMembers() {
//       static const auto table = SavedMemberTable<WordPlayer>()
//           .Field("coins", &WordPlayer::coins, SoftSaved{"player_coins", true}, HardSaved{"coins"})
//           .Property("created", &WordPlayer::CreatedStamp, HardSaved{"created"})
//           .Inherit(Player::SavedMembers());
//       return table;
//   }
//
// List fields and properties in declaration order; Inherit adds the base's
// members after the class's own, fields among fields and properties among
// properties. Include this header from the record's .cpp, not its header
// (there, `template <class T> class SavedMemberTable;` is enough).
//
// Stored forms: int and float natively in the store and as text in the
// dictionary; bools "True"/"False"; collections as JSON text (map keys as text);
// decimals and doubles as invariant text; dates in the invariant general form.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/persistence/HardSaved.h"
#include "core/persistence/SoftSaved.h"
#include "engine/json/Json.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

// A collection already written as JSON text.
struct SavedJson {
    std::string text;
};

using SavedValue = std::variant<int, float, bool, std::string, double, int64_t, engine::Decimal, engine::DateTime,
                                SavedJson>;

namespace saved_detail {

// The writers behind the saves (EasySaver.cpp).
void SoftWrite(const std::string& serializedName, const SavedValue& value);
// False (and an error line) when the name is already in the dictionary; the
// entry there is kept.
bool HardWrite(engine::Json& dictionary, const std::string& serializedName, const SavedValue& value);
std::string DateText(engine::DateTime value);

template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
template <class V>
struct IsPointer : std::false_type {};
template <class V>
struct IsPointer<std::shared_ptr<V>> : std::true_type {};
template <class V>
struct IsPointer<std::unique_ptr<V>> : std::true_type {};

template <class V>
concept MapLike = requires(const V& v) {
    typename V::key_type;
    typename V::mapped_type;
    v.begin();
    v.end();
};
template <class V>
concept ListLike = !MapLike<V> && !std::is_same_v<V, std::string> && requires(const V& v) {
    typename V::value_type;
    v.begin();
    v.end();
};

template <class V>
engine::Json ToJson(const V& v);

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_same_v<K, bool>)
        return key ? "True" : "False";
    else if constexpr (std::is_integral_v<K>)
        return std::to_string(key);
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else {
        const engine::Json j = ToJson(key);
        return j.is_string() ? j.template get<std::string>() : engine::Dump(j);
    }
}

template <class V>
engine::Json ToJson(const V& v) {
    if constexpr (std::is_same_v<V, float>)
        return engine::FloatToJson(v);
    else if constexpr (std::is_same_v<V, engine::Decimal>)
        return engine::ParseJson(v.ToInvariantString());
    else if constexpr (std::is_same_v<V, engine::DateTime>)
        return DateText(v);
    else if constexpr (std::is_enum_v<V>)
        return static_cast<std::underlying_type_t<V>>(v);
    else if constexpr (IsOptional<V>::value || IsPointer<V>::value)
        return v ? ToJson(*v) : engine::Json();
    else if constexpr (MapLike<V>) {
        engine::Json out = engine::Json::object();
        for (const auto& [key, value] : v) out[KeyText(key)] = ToJson(value);
        return out;
    } else if constexpr (ListLike<V>) {
        engine::Json out = engine::Json::array();
        for (const auto& item : v) out.push_back(ToJson(item));
        return out;
    } else
        return engine::Json(v);
}

// The saved form of a member's value; nullopt for an absent value (no object).
template <class V>
std::optional<SavedValue> ToSavedValue(const V& v) {
    if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool> ||
                  std::is_same_v<V, std::string> || std::is_same_v<V, double> ||
                  std::is_same_v<V, engine::Decimal> || std::is_same_v<V, engine::DateTime>)
        return SavedValue(v);
    else if constexpr (std::is_integral_v<V>)
        return SavedValue(static_cast<int64_t>(v));
    else if constexpr (std::is_convertible_v<V, std::string_view>)
        return SavedValue(std::string(std::string_view(v)));
    else if constexpr (IsOptional<V>::value || IsPointer<V>::value) {
        if (!v) return std::nullopt;
        return ToSavedValue(*v);
    } else if constexpr (MapLike<V> || ListLike<V>)
        return SavedValue(SavedJson{engine::Dump(ToJson(v))});
    else
        static_assert(sizeof(V) == 0, "no saved form for this member type");
}

}  // namespace saved_detail

template <class T>
struct SavedMember {
    std::string memberName;
    std::vector<SoftSaved> soft;
    std::vector<HardSaved> hard;
    std::function<std::optional<SavedValue>(const T&)> read;
};

template <class T>
class SavedMemberTable {
public:
    template <class V, class... Marks>
    SavedMemberTable& Field(std::string memberName, V T::*member, Marks... marks) {
        fields_.push_back(Make(std::move(memberName),
                               [member](const T& t) { return saved_detail::ToSavedValue(t.*member); }, marks...));
        return *this;
    }
    // A getter: a const member function or any callable taking const T&.
    template <class Getter, class... Marks>
    SavedMemberTable& Property(std::string memberName, Getter getter, Marks... marks) {
        properties_.push_back(Make(
            std::move(memberName),
            [getter](const T& t) { return saved_detail::ToSavedValue(std::invoke(getter, t)); }, marks...));
        return *this;
    }
    // The marked members of a base class of T.
    template <class B>
    SavedMemberTable& Inherit(const SavedMemberTable<B>& base) {
        static_assert(std::is_base_of_v<B, T>, "Inherit takes a base class's table");
        auto lift = [](const SavedMember<B>& m) {
            return SavedMember<T>{m.memberName, m.soft, m.hard,
                                  [read = m.read](const T& t) { return read(static_cast<const B&>(t)); }};
        };
        for (const auto& m : base.fields()) fields_.push_back(lift(m));
        for (const auto& m : base.properties()) properties_.push_back(lift(m));
        return *this;
    }

    const std::vector<SavedMember<T>>& fields() const { return fields_; }
    const std::vector<SavedMember<T>>& properties() const { return properties_; }

private:
    template <class... Marks>
    static SavedMember<T> Make(std::string memberName, std::function<std::optional<SavedValue>(const T&)> read,
                               Marks... marks) {
        SavedMember<T> m{std::move(memberName), {}, {}, std::move(read)};
        (AddMark(m, marks), ...);
        return m;
    }
    static void AddMark(SavedMember<T>& m, const SoftSaved& mark) { m.soft.push_back(mark); }
    static void AddMark(SavedMember<T>& m, const HardSaved& mark) { m.hard.push_back(mark); }

    std::vector<SavedMember<T>> fields_;
    std::vector<SavedMember<T>> properties_;
};

// Writes the marked members of one record object. The record class provides
// `static const SavedMemberTable<T>& SavedMembers();`. Neither soft save asks
// for a store write; pair them with CPlayerPrefs::Save where one is needed.
template <class T>
class EasySaver {
public:
    explicit EasySaver(T* instance) : instance(instance) {
        const SavedMemberTable<T>& table = T::SavedMembers();
        for (const auto* list : {&table.fields(), &table.properties()})
            for (const SavedMember<T>& m : *list) {
                for (const SoftSaved& mark : m.soft) {
                    softSaveFull.emplace_back(mark, &m);
                    if (mark.highPrioritySave) softSaveLite.emplace_back(mark, &m);
                }
                for (const HardSaved& mark : m.hard) hardSave.emplace_back(mark, &m);
            }
    }

    void SoftSaveLite() { SoftSave(softSaveLite); }
    void SoftSaveFull() { SoftSave(softSaveFull); }

    void AddHardSavesToDictionary(engine::Json& dictionary) {
        if (!instance) return;
        for (const auto& [mark, member] : hardSave)
            if (auto value = member->read(*instance)) saved_detail::HardWrite(dictionary, mark.serializedName, *value);
    }

    T* instance;
    std::vector<std::pair<HardSaved, const SavedMember<T>*>> hardSave;
    std::vector<std::pair<SoftSaved, const SavedMember<T>*>> softSaveLite;
    std::vector<std::pair<SoftSaved, const SavedMember<T>*>> softSaveFull;

private:
    void SoftSave(const std::vector<std::pair<SoftSaved, const SavedMember<T>*>>& list) {
        if (!instance) return;
        for (const auto& [mark, member] : list)
            if (auto value = member->read(*instance)) saved_detail::SoftWrite(mark.serializedName, *value);
    }
};
