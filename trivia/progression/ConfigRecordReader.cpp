/*
 * Reads typed members out of JSON objects and records what does not fit instead of stopping. Each
 * reader finds the member, checks its kind and writes the output only after the check has passed,
 * so a caller's preset default survives a failure. The place string passed along as `where` grows
 * through Join and Array, which lets a problem deep in a record name its full path.
 */
#include "trivia/progression/ConfigRecordReader.h"

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

// Join("icons[2]", "translations") gives "icons[2].translations"; with an empty place the key
// stands alone, so top-level names get no leading dot.
std::string ConfigRecordReader::Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

void ConfigRecordReader::Problem(const std::string& where, const std::string& what) {
    // Counted before the null check, so problemCount is right even when no list was given.
    ++count_;
    if (problems_) problems_->push_back(where.empty() ? what : where + ": " + what);
}

std::optional<engine::Json> ConfigRecordReader::LoadObject(std::string_view resourcePath) {
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        Problem(std::string(resourcePath), "missing");
        return std::nullopt;
    }
    bool ok = false;
    engine::Json json = engine::ParseJson(*text, &ok);
    // Valid JSON with another root, such as a bare array, is refused too, because the readers look
    // members up by key.
    if (!ok || !json.is_object()) {
        Problem(std::string(resourcePath), "not a JSON object");
        return std::nullopt;
    }
    return json;
}

bool ConfigRecordReader::Text(const engine::Json& obj, std::string_view key, const std::string& where,
                              std::string& out, bool required) {
    const engine::Json* v = engine::Find(obj, key);
    if (!v) {
        if (required) Problem(Join(where, key), "missing");
        return false;
    }
    if (!v->is_string()) {
        Problem(Join(where, key), "not a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool ConfigRecordReader::Int(const engine::Json& obj, std::string_view key, const std::string& where, int& out,
                             bool required) {
    const engine::Json* v = engine::Find(obj, key);
    if (!v) {
        if (required) Problem(Join(where, key), "missing");
        return false;
    }
    // Converted into a local first, so `out` stays untouched whatever a failed conversion leaves
    // behind.
    int n = 0;
    if (!engine::AsInt(*v, n)) {
        Problem(Join(where, key), "not a whole number");
        return false;
    }
    out = n;
    return true;
}

bool ConfigRecordReader::Bool(const engine::Json& obj, std::string_view key, const std::string& where, bool& out) {
    const engine::Json* v = engine::Find(obj, key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Problem(Join(where, key), "not true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool ConfigRecordReader::Texts(const engine::Json& obj, std::string_view key, const std::string& where,
                               std::vector<std::string>& out) {
    const engine::Json* v = engine::Find(obj, key);
    if (!v) return false;
    if (!v->is_array()) {
        Problem(Join(where, key), "not a list");
        return false;
    }
    // Elements that are not texts are reported and left out, and the rest close up: ["a", 5, "b"]
    // gives "a", "b" and a problem at index 1. Positions in `out` may therefore differ from those
    // in the JSON.
    std::vector<std::string> items;
    for (size_t i = 0; i < v->size(); ++i) {
        const engine::Json& e = (*v)[i];
        if (!e.is_string()) {
            Problem(Join(where, key) + "[" + std::to_string(i) + "]", "not a text");
            continue;
        }
        items.push_back(e.get<std::string>());
    }
    // Replaces the old contents instead of adding to them, so an empty JSON list clears any
    // defaults.
    out = std::move(items);
    return true;
}

bool ConfigRecordReader::Array(const engine::Json& obj, std::string_view key, const std::string& where,
                               const std::function<void(const engine::Json&, const std::string&)>& each,
                               bool required) {
    const engine::Json* v = engine::Find(obj, key);
    if (!v) {
        if (required) Problem(Join(where, key), "missing");
        return false;
    }
    if (!v->is_array()) {
        Problem(Join(where, key), "not a list");
        return false;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        // The index is the position in the JSON, so skipped elements do not shift the places
        // reported for later ones.
        const std::string at = Join(where, key) + "[" + std::to_string(i) + "]";
        if (!(*v)[i].is_object()) {
            Problem(at, "not an object");
            continue;
        }
        each((*v)[i], at);
    }
    // True means that the list was there, even if it was empty or all its elements were skipped.
    return true;
}
