#pragma once
// Reads the knob sections back from the plain preference store. It keeps no
// state: every read parses the stored text again.
#include <memory>
#include <string_view>

#include "core/net/JsonDictionary.h"
#include "engine/json/JsonFwd.h"

namespace harbrook::storage {

class KnobsModel {
public:
    // The stored section parsed as JSON; null when missing, empty or not JSON.
    std::shared_ptr<engine::Json> IsDynamicKnob(std::string_view sectionId) const;

    // "zezi_daraplay", "gameplay", "update_prompt": empty readers when never
    // stored or not an object.
    JsonDictionary getWordGameplayKnobs() const;
    JsonDictionary getGameplayKnobs() const;
    JsonDictionary getUpdatePromptConfiguration() const;
    // "generic_notifications", "sales_logic", "installrecapture": null when
    // never stored or not an object.
    std::shared_ptr<engine::Json> getGenericNofications() const;
    std::shared_ptr<engine::Json> getSalesLogic() const;
    std::shared_ptr<engine::Json> getInstallRecapture() const;

private:
    JsonDictionary Reader(std::string_view sectionId) const;
    std::shared_ptr<engine::Json> Map(std::string_view sectionId) const;
};

}  // namespace harbrook::storage
