#pragma once
// Reading of the progression configuration records from their packaged JSON.
// A member of the wrong kind keeps the field's default and is reported as a
// problem naming its place ("icons[2].translations"), so a content check can
// list every fault at once while the game only logs them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"

class ConfigRecordReader {
public:
    // `problems` may be null; then problems are only counted.
    explicit ConfigRecordReader(std::vector<std::string>* problems) : problems_(problems) {}

    // The record's JSON at a resource path; none (with a problem) when the
    // resource is missing or is not a JSON object.
    std::optional<engine::Json> LoadObject(std::string_view resourcePath);

    // Each returns whether the member was present and of the right kind; a
    // missing member is no problem unless `required`.
    bool Text(const engine::Json& obj, std::string_view key, const std::string& where, std::string& out,
              bool required = false);
    bool Int(const engine::Json& obj, std::string_view key, const std::string& where, int& out,
             bool required = false);
    bool Bool(const engine::Json& obj, std::string_view key, const std::string& where, bool& out);
    bool Texts(const engine::Json& obj, std::string_view key, const std::string& where,
               std::vector<std::string>& out);
    // Calls `each(element, "key[i]")` for every element of an array member.
    bool Array(const engine::Json& obj, std::string_view key, const std::string& where,
               const std::function<void(const engine::Json&, const std::string&)>& each, bool required = false);

    void Problem(const std::string& where, const std::string& what);
    int problemCount() const { return count_; }

    static std::string Join(const std::string& where, std::string_view key);

private:
    std::vector<std::string>* problems_;
    int count_ = 0;
};
