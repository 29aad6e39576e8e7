/*
 * Takes in server answers, writes their knob sections to the preference store as text, and
 * produces a readable dump of the gameplay knobs. OnDataUpdate simply forwards to
 * OnResponseUpdateData, which checks the answer's shape before keeping it.
 */
#include "core/net/StorageManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/util/PrettyPrint.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

namespace harbrook::storage {

StorageManager::StorageManager(std::string resourcesPath_) : resourcesPath(std::move(resourcesPath_)) {}

StorageManager::~StorageManager() = default;

void StorageManager::initialize() { knobsModel = std::make_unique<KnobsModel>(); }

void StorageManager::OnDataUpdate(const std::shared_ptr<engine::Json>& answer) { OnResponseUpdateData(answer); }

void StorageManager::OnResponseUpdateData(const std::shared_ptr<engine::Json>& answer) {
    if (!answer) return;
    const engine::Json* meta = engine::Find(*answer, "meta");
    if (!meta || !meta->is_object() || !meta->contains("versions")) return;
    // The answer is kept before "data" is checked, so one with versions but no data still replaces
    // the previous answer while the stored sections stay as they are.
    rawKnobsResponse = answer;
    const engine::Json* data = engine::Find(*answer, "data");
    if (!data || !data->is_object()) return;
    for (const auto& [name, entry] : data->items()) {
        if (name != "knobs" || !entry.is_object()) continue;
        for (const auto& [sectionId, section] : entry.items()) {
            if (sectionId.empty()) continue;
            engine::PlayerPrefs::SetString(sectionId, engine::Dump(section));
        }
    }
}

engine::Json StorageManager::EncodeInitialVersions() const {
    engine::Json versions = engine::Json::object();
    versions["knobs"] = "1";
    return versions;
}

std::string StorageManager::getRawKnobsResponse() {
    if (!sortedKnobsDisplay) {
        KnobsModel model;
        // Before initialize there is no shared model, so a temporary one supplies the section.
        const JsonDictionary section = (knobsModel ? *knobsModel : model).getWordGameplayKnobs();
        std::vector<std::string> keys;
        for (const auto& [key, value] : section.dataSource->items()) keys.push_back(key);
        // Strings compare by byte, so "Z" sorts before "a".
        std::sort(keys.begin(), keys.end());
        auto sorted = std::make_shared<engine::Json>(engine::Json::object());
        for (const auto& key : keys) (*sorted)[key] = (*section.dataSource)[key];
        sortedKnobsDisplay = std::move(sorted);
    }
    return PrettyPrint::printJSON(*sortedKnobsDisplay, false, false);
}

}  // namespace harbrook::storage
