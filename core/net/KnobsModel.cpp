/*
 * Turns text kept in PlayerPrefs under a section's name into JSON, afresh on each call. The public
 * getters differ in their section key and in what they return: a JsonDictionary built on whatever
 * parsed, or a pointer that is null unless the value is an object. All of them go through
 * IsDynamicKnob, so unreadable text counts as a section never stored.
 */
#include "core/net/KnobsModel.h"

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

namespace harbrook::storage {

std::shared_ptr<engine::Json> KnobsModel::IsDynamicKnob(std::string_view sectionId) const {
    if (!engine::PlayerPrefs::HasKey(sectionId)) return nullptr;
    const std::string text = engine::PlayerPrefs::GetString(sectionId);
    if (text.empty()) return nullptr;
    bool ok = false;
    engine::Json parsed = engine::ParseJson(text, &ok);
    if (!ok) return nullptr;
    return std::make_shared<engine::Json>(std::move(parsed));
}

JsonDictionary KnobsModel::Reader(std::string_view sectionId) const { return JsonDictionary(IsDynamicKnob(sectionId)); }

// Text such as 5 or [1] is valid JSON and passes IsDynamicKnob, hence the extra object check here.
std::shared_ptr<engine::Json> KnobsModel::Map(std::string_view sectionId) const {
    std::shared_ptr<engine::Json> value = IsDynamicKnob(sectionId);
    return value && value->is_object() ? value : nullptr;
}

JsonDictionary KnobsModel::getWordGameplayKnobs() const { return Reader("zezi_daraplay"); }
JsonDictionary KnobsModel::getGameplayKnobs() const { return Reader("gameplay"); }
JsonDictionary KnobsModel::getUpdatePromptConfiguration() const { return Reader("update_prompt"); }
std::shared_ptr<engine::Json> KnobsModel::getGenericNofications() const { return Map("generic_notifications"); }
std::shared_ptr<engine::Json> KnobsModel::getSalesLogic() const { return Map("sales_logic"); }
std::shared_ptr<engine::Json> KnobsModel::getInstallRecapture() const { return Map("installrecapture"); }

}  // namespace harbrook::storage
