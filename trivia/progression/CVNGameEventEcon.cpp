/*
 * Turns the packaged event list into records that keep the order of the JSON. Load reads the
 * resource, hands the parsed object to FromJson and logs the collected problems once at the end.
 * Both steps write to the same list, so read and content problems come out together.
 */
#include "trivia/progression/CVNGameEventEcon.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/render/SpriteCache.h"
#include "trivia/progression/ConfigRecordReader.h"
#include "ui/themes/KVResources.h"

std::string CVNGameEventEcon::DefaultPath() { return KVResources::gameResourcesPath() + kResourceName; }

std::vector<CVNGameEventEcon> CVNGameEventEcon::FromJson(const engine::Json& json, std::vector<std::string>* problems) {
    std::vector<CVNGameEventEcon> out;
    ConfigRecordReader reader(problems);
    if (!json.is_object()) {
        reader.Problem("", "not a JSON object");
        return out;
    }
    reader.Array(json, "events", "", [&](const engine::Json& entry, const std::string& where) {
        if (!entry.is_object()) {
            reader.Problem(where, "not a JSON object");
            return;
        }
        CVNGameEventEcon econ;
        // An empty name is dropped as well, since the name is what ties the record to its event
        // type.
        if (!reader.Text(entry, "eventName", where, econ.eventName, true) || econ.eventName.empty()) return;
        std::string sprite;
        // The picture is optional: without a path the record is kept and its sprite stays null.
        if (reader.Text(entry, "eventSprite", where, sprite) && !sprite.empty())
            econ.eventSprite = engine::render::SpriteCache::Default().Get(sprite);
        out.push_back(std::move(econ));
    }, true);
    return out;
}

std::vector<CVNGameEventEcon> CVNGameEventEcon::Load(std::string_view resourcePath) {
    std::vector<std::string> problems;
    ConfigRecordReader reader(&problems);
    std::vector<CVNGameEventEcon> out;
    if (auto json = reader.LoadObject(resourcePath)) out = FromJson(*json, &problems);
    for (const std::string& p : problems) engine::Log::Error("CVNGameEventEcon: " + p);
    return out;
}
