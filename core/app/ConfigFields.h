#pragma once
// Member tables of the configuration records: read a record from its packaged
// JSON (a key the record leaves out keeps the field's default) and find a field
// by name. Included by the configuration .cpp files only.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace config_fields {

template <class T>
struct Table {
    using Member = std::variant<std::string T::*, bool T::*, int T::*, float T::*, std::vector<std::string> T::*,
                                std::vector<int> T::*>;
    std::vector<std::pair<std::string_view, Member>> fields;

    // Reads every listed field present in `json`; a value of the wrong kind keeps
    // the default and logs a warning naming the record.
    void Read(T& object, const engine::Json& json, std::string_view recordName) const {
        if (!json.is_object()) return;
        for (const auto& [name, member] : fields) {
            auto it = json.find(std::string(name));
            if (it == json.end()) continue;
            if (!std::visit([&](auto m) { return Assign(object.*m, *it); }, member))
                engine::Log::Warning(std::string(recordName) + ": ignored " + std::string(name) + " of the wrong type");
        }
    }

    // The text field called `name`; null when there is none or it is not text.
    const std::string* Text(const T& object, std::string_view name) const {
        for (const auto& [fieldName, member] : fields)
            if (fieldName == name)
                if (auto m = std::get_if<std::string T::*>(&member)) return &(object.**m);
        return nullptr;
    }

private:
    static bool Assign(std::string& out, const engine::Json& v) {
        if (!v.is_string()) return false;
        out = v.template get<std::string>();
        return true;
    }
    static bool Assign(bool& out, const engine::Json& v) {
        if (!v.is_boolean()) return false;
        out = v.template get<bool>();
        return true;
    }
    static bool Assign(int& out, const engine::Json& v) {
        if (!v.is_number_integer()) return false;
        auto n = v.template get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    static bool Assign(float& out, const engine::Json& v) {
        if (!v.is_number()) return false;
        out = v.template get<float>();
        return true;
    }
    static bool Assign(std::vector<std::string>& out, const engine::Json& v) {
        if (!v.is_array()) return false;
        std::vector<std::string> items;
        for (const auto& e : v) {
            if (!e.is_string()) return false;
            items.push_back(e.template get<std::string>());
        }
        out = std::move(items);
        return true;
    }
    static bool Assign(std::vector<int>& out, const engine::Json& v) {
        if (!v.is_array()) return false;
        std::vector<int> items;
        for (const auto& e : v) {
            int n = 0;
            if (!Assign(n, e)) return false;
            items.push_back(n);
        }
        out = std::move(items);
        return true;
    }
};

}  // namespace config_fields
