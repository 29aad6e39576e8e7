/*
 * Turns packaged JSON into four icon lists and reports what was wrong with it. Load reads the
 * resource and hands the parsed object to FromJson, which runs the same entry reader over each
 * list. Both collect problems in the caller's list, or in a local one when none is given, and log
 * those added by the call.
 */
#include "trivia/progression/ZBLIconConfig.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "trivia/progression/ConfigRecordReader.h"
#include "ui/themes/KVResources.h"

namespace {

void ReadIcons(ConfigRecordReader& reader, const engine::Json& json, std::string_view key,
               std::vector<ZBLIconConfig::ZBLIcon>& out) {
    reader.Array(json, key, "", [&](const engine::Json& e, const std::string& at) {
        ZBLIconConfig::ZBLIcon icon;
        // An entry without a name is dropped whole, while one whose translations or sprite cannot
        // be read is still kept, since those two results are not checked.
        if (!reader.Text(e, "name", at, icon.name, true) || icon.name.empty()) {
            if (icon.name.empty() && engine::Find(e, "name")) reader.Problem(at + ".name", "empty");
            return;
        }
        reader.Texts(e, "translations", at, icon.translations);
        reader.Text(e, "sprite", at, icon.sprite);
        out.push_back(std::move(icon));
    });
}

void LogProblems(const std::string& source, const std::vector<std::string>& problems, size_t from) {
    for (size_t i = from; i < problems.size(); ++i) engine::Log::Error(source + ": " + problems[i]);
}

}  // namespace

std::string ZBLIconConfig::DefaultPath() { return KVResources::gameResourcesPath() + "config/ZBLIconConfig"; }

std::shared_ptr<ZBLIconConfig> ZBLIconConfig::FromJson(const engine::Json& json, std::vector<std::string>* problems) {
    std::vector<std::string> local;
    std::vector<std::string>& list = problems ? *problems : local;
    // The caller's list may already hold problems, so logging starts at this size: with two
    // earlier entries, it begins at index 2.
    const size_t before = list.size();
    ConfigRecordReader reader(&list);
    auto config = std::make_shared<ZBLIconConfig>();
    // JSON of another form still yields a configuration, with four empty lists; null comes from
    // Load alone.
    if (!json.is_object()) {
        reader.Problem("", "not a JSON object");
    } else {
        ReadIcons(reader, json, "icons", config->icons);
        ReadIcons(reader, json, "eventIcons", config->eventIcons);
        ReadIcons(reader, json, "specialCats", config->specialCats);
        ReadIcons(reader, json, "dailyQuizCats", config->dailyQuizCats);
    }
    LogProblems("ZBLIconConfig", list, before);
    return config;
}

std::shared_ptr<ZBLIconConfig> ZBLIconConfig::Load(std::string_view resourcePath, std::vector<std::string>* problems) {
    std::vector<std::string> local;
    std::vector<std::string>& list = problems ? *problems : local;
    const size_t before = list.size();
    ConfigRecordReader reader(&list);
    auto json = reader.LoadObject(resourcePath);
    if (!json) {
        LogProblems("ZBLIconConfig", list, before);
        return nullptr;
    }
    return FromJson(*json, &list);
}
