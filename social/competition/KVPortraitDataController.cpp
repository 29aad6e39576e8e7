#include "social/competition/KVPortraitDataController.h"

#include "core/persistence/CPlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"

std::map<std::string, std::vector<std::string>> KVPortraitDataController::LoadRecord() {
    std::map<std::string, std::vector<std::string>> out;
    const std::string text = CPlayerPrefs::GetString(kRecordKey);
    if (text.empty()) return out;
    bool ok = false;
    const engine::Json record = engine::ParseJson(text, &ok);
    if (!ok || !record.is_object()) {
        engine::Log::Warning("KVPortraitDataController: unreadable portrait record, starting empty");
        return out;
    }
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!it.value().is_array()) continue;
        for (const engine::Json& name : it.value())
            if (name.is_string()) out[it.key()].push_back(name.get<std::string>());
    }
    return out;
}

std::vector<std::string> KVPortraitDataController::UnlockedIn(const std::string& collectionName) {
    auto record = LoadRecord();
    auto it = record.find(collectionName);
    return it == record.end() ? std::vector<std::string>{} : it->second;
}

bool KVPortraitDataController::IsPortraitCollected(const std::string& collectionName,
                                                   const std::string& portraitName) {
    for (const std::string& name : UnlockedIn(collectionName))
        if (name.find(portraitName) != std::string::npos) return true;
    return false;
}

void KVPortraitDataController::SavePortraitToSpecialRewards(const std::string& portraitName,
                                                            const std::string& reason) {
    auto record = LoadRecord();
    std::vector<std::string>& names = record[kSpecialRewards];
    for (const std::string& name : names)
        if (name == portraitName) return;
    names.push_back(portraitName);
    engine::Json out = engine::Json::object();
    for (const auto& [collection, list] : record) out[collection] = list;
    CPlayerPrefs::SetString(kRecordKey, engine::Dump(out));
    CPlayerPrefs::Save();
    engine::Log::Info("Portrait " + portraitName + " unlocked: " + reason);
}

std::vector<std::string> KVPortraitDataController::GetAllUnlockedPortraits() const {
    std::vector<std::string> all = unlockedPortraits;
    for (const auto& [collection, names] : LoadRecord())
        for (const std::string& name : names) all.push_back(name);
    return all;
}
