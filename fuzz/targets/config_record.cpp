// The configuration records: the first byte picks the record, the rest is its
// JSON text, read the way the packaged records are read.
#include <string>
#include <vector>

#include "core/app/AdjustConfig.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/EconConfig.h"
#include "core/app/EffectsConfig.h"
#include "core/app/GameConfig.h"
#include "core/app/StoreConfig.h"
#include "core/net/DLCConfig.h"
#include "engine/json/Json.h"
#include "fuzz/support/FuzzInput.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "trivia/progression/CVNGameEventEcon.h"
#include "trivia/progression/MissionDefinition.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "trivia/progression/ZBLIconConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    // An empty input has no selector byte, and size - 1 below would wrap round to a huge length.
    if (size == 0) return 0;
    // The remainder maps every byte value to a case: 17 gives 5, the DLCConfig reader.
    const std::uint8_t kind = data[0] % 12;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line drops. Well-formed JSON of any shape goes on, so a reader may be handed an array or a
    // bare number.
    const engine::Json json = engine::Json::parse(hbfuzz::Text(data + 1, size - 1), nullptr, false);
    if (json.is_discarded()) return 0;
    // Collects what the readers of cases 7 to 10 report; the list is not inspected, so reported
    // problems don't fail the input.
    std::vector<std::string> problems;
    switch (kind) {
        case 0: ApplicationConfig().Read(json); break;
        case 1: AdjustConfig().Read(json); break;
        case 2: GameConfig().Read(json); break;
        case 3: StoreConfig().Read(json); break;
        case 4: EconConfig().Read(json); break;
        case 5: DLCConfig().Read(json); break;
        case 6: EffectsConfig().Read(json); break;
        case 7: ZBLIconConfig::FromJson(json, &problems); break;
        case 8: ZBLExpertEcon::FromJson(json, &problems); break;
        case 9: MissionDefinition::ListFromJson(json, &problems); break;
        case 10: CVNGameEventEcon::FromJson(json, &problems); break;
        case 11: (void)ZBLFreebiesManager::ParseOffers(json); break;
    }
    return 0;
}
