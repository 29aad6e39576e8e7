// Knob sections as a sync answer carries them under "data"."knobs": stored,
// then read back by every reader the game has for them.
#include <memory>

#include "core/app/App.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "engine/json/Json.h"
#include "fuzz/support/FuzzGame.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "titles/editions/BKVEcon.h"

namespace {

// Puts each key through all the typed getters whatever its value holds, so a text value also meets
// getInt and a number meets getJsonDictionary. The results are dropped: only the conversions
// themselves are under test.
void ReadAll(const harbrook::storage::JsonDictionary& section) {
    // The getters look values up by key, so a section with no source, or one that is an array or a
    // plain value, has nothing to walk.
    if (!section.dataSource || !section.dataSource->is_object()) return;
    for (const auto& [key, value] : section.dataSource->items()) {
        (void)section.getBool(key);
        (void)section.getInt(key);
        (void)section.getFloat(key);
        (void)section.getDecimal(key);
        (void)section.getString(key);
        if (auto inner = section.getJsonDictionary(key)) (void)inner->ToString();
        (void)value;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::FreshPlayer();
    const engine::Json knobs = engine::Json::parse(hbfuzz::Text(data, size), nullptr, false);
    // Malformed text ends here, but valid JSON of the wrong shape, such as 5 or [], goes on and is
    // stored as the knobs.
    if (knobs.is_discarded()) return 0;
    auto answer = std::make_shared<engine::Json>(engine::Json::object());
    (*answer)["meta"] = engine::Json{{"versions", {{"knobs", "2"}}}};
    (*answer)["data"] = engine::Json{{"knobs", knobs}};
    harbrook::storage::StorageManager* storage = App::Storage();
    storage->sortedKnobsDisplay.reset();
    storage->OnDataUpdate(answer);
    const harbrook::storage::KnobsModel& model = *storage->getKnobs();
    ReadAll(model.getWordGameplayKnobs());
    ReadAll(model.getGameplayKnobs());
    ReadAll(model.getUpdatePromptConfiguration());
    (void)model.getGenericNofications();
    (void)model.getSalesLogic();
    (void)model.getInstallRecapture();
    (void)storage->getRawKnobsResponse();
    // ReadFromKnobs takes no argument, so these readers must come after OnDataUpdate has handed
    // the answer to the storage.
    if (GameEcon* econ = App::getGameEcon()) econ->ReadFromKnobs();
    // The sports edition's own keys: "dif_ar" and the hint knobs.
    BKVEcon sports;
    sports.ReadFromKnobs();
    if (AdsManager* ads = AdsManager::Instance()) ads->ReadFromKnobs();
    return 0;
}
