// The expert records the device reads from its save and from the back-end's
// collection: the first byte picks the reader, the rest is the JSON text (or,
// for the advice time, the text itself). A record that reads must write back
// out as a record that reads again to the same state.
#include <string>

#include "engine/json/Json.h"
#include "fuzz/support/FuzzInput.h"
#include "trivia/progression/ZBLExpertProgressData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    const std::string text(hbfuzz::Text(data + 1, size - 1));
    switch (data[0] % 3) {
        case 0: {
            // As the save holds it (JSON text) and as the collection may (an object).
            const engine::Json parsed = engine::Json::parse(text, nullptr, false);
            for (const engine::Json& input : {engine::Json(text), parsed.is_discarded() ? engine::Json() : parsed}) {
                ZBLExpertProgressData record;
                if (!record.Deserialize(input)) continue;
                ZBLExpertProgressData again;
                if (!again.Deserialize(engine::Json(record.Serialize()))) __builtin_trap();
                if (again.Serialize() != record.Serialize()) __builtin_trap();
            }
            break;
        }
        case 1: {
            ZBLCategoryProficiencies prof;
            if (prof.Deserialize(engine::Json(text))) {
                ZBLCategoryProficiencies again;
                if (!again.Deserialize(prof.SerializeToDictionary(true))) __builtin_trap();
                if (again.currentPotential != prof.currentPotential || again.subCat != prof.subCat) __builtin_trap();
            }
            break;
        }
        case 2: {
            engine::DateTime when;
            if (ZBLExpertProgressData::ParseHelpTime(text, when)) {
                engine::DateTime again;
                const std::string written = ZBLExpertProgressData::FormatHelpTime(when);
                if (!ZBLExpertProgressData::ParseHelpTime(written, again)) __builtin_trap();
                if (ZBLExpertProgressData::FormatHelpTime(again) != written) __builtin_trap();
            }
            break;
        }
    }
    return 0;
}
