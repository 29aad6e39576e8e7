/*
 * Chooses which quiz categories to offer and which locale the question files use. The roll draws
 * from "General" until every category left there is finished, then from "HalvestaQs", and takes
 * each pick out of the caller's map. Progress comes from the persistence manager made in Start.
 * The locale joins the game's language to the device's region and falls back to a supported one.
 */
#include "titles/editions/HVSDataParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/app/Localization.h"
#include "core/util/RandomSet.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "services/DeviceProperties.h"
#include "titles/editions/HVSPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLEcon.h"

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kHalvestaQs = "HalvestaQs";

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives the list inside the map, not a copy, so the roll's erasures reach the caller's data.
std::vector<std::string>* ListOf(ZBLDataParser::CategoryMap& map, const std::string& primary) {
    for (auto& [name, list] : map)
        if (name == primary) return &list;
    return nullptr;
}

// A category without odds weighs 0, and negative odds are raised to 0.
int Weight(const ZBLEcon& econ, ZBLCategoryID id) {
    for (const auto& [key, weight] : econ.primaryCategoryOdds)
        if (key == id) return std::max(weight, 0);
    return 0;
}

}  // namespace

// Written with '_', so a locale must have its '-' replaced before it is looked up here.
const std::vector<std::string>& HVSDataParser::HVSSupportedLocaleNames() {
    static const std::vector<std::string> names = {"en_us", "en_ca", "en_gb", "en_in",
                                                   "en_ph", "en_au", "es_419", "pt_br"};
    return names;
}

const std::vector<std::string>& HVSDataParser::PrimaryNames() {
    static const std::vector<std::string> names = {kGeneral, kHalvestaQs, "QOTD"};
    return names;
}

void HVSDataParser::Start() { playerPersistance = std::make_unique<HVSPlayerPersistenceManager>(this); }

std::shared_ptr<ZBLDataParser::CategoryMap> HVSDataParser::getAvailableSubCategories() { return AvailableByUnlockLevel(); }

// No "General" list, or an empty one, counts as finished. With categories present but no
// persistence manager yet, it counts as unfinished.
bool HVSDataParser::IsFtuxFinished(const CategoryMap& availableSubCategories) {
    const std::vector<std::string>* general = ZBLSubCategoryDictionary::Find(availableSubCategories, kGeneral);
    if (!general || general->empty()) return true;
    if (!playerPersistance) return false;
    return std::all_of(general->begin(), general->end(),
                       [&](const std::string& name) { return playerPersistance->GetSubCatProgress(name).isFinished; });
}

std::vector<std::string> HVSDataParser::RollSelectedCateogries(CategoryMap& availableCatData) {
    engine::Random& rng = offerRandom ? *offerRandom : engine::Random::Shared();
    std::vector<std::string> result;
    // Each turn tests the map again after earlier picks. With "General" holding a (finished) and b
    // (not), picking b leaves only a, so the next turn draws from "HalvestaQs". A turn that finds
    // nothing is skipped, so the result can be shorter than the threshold.
    for (int pick = 0; pick < categoryChooseThreshold(); ++pick) {
        std::string primary;
        if (IsFtuxFinished(availableCatData)) {
            RandomSet set;
            const std::vector<std::string>* list = ListOf(availableCatData, kHalvestaQs);
            if (list && !list->empty())
                set.add(static_cast<std::int32_t>(ZBLCategoryID::HalvestaQs),
                        static_cast<float>(Weight(Econ(), ZBLCategoryID::HalvestaQs)));
            if (!set.items.empty() && set.roll() == static_cast<std::int32_t>(ZBLCategoryID::HalvestaQs))
                primary = kHalvestaQs;
        } else {
            std::vector<std::string> candidates;
            if (const std::vector<std::string>* list = ListOf(availableCatData, kGeneral); list && !list->empty())
                candidates.push_back(kGeneral);
            if (!candidates.empty()) primary = candidates[static_cast<size_t>(rng.Range(0, static_cast<int>(candidates.size())))];
        }
        std::vector<std::string>* list = primary.empty() ? nullptr : ListOf(availableCatData, primary);
        if (!list) continue;
        // Blank names go before the emptiness test and the draw: ["", "x"] becomes ["x"], and [""]
        // ends this turn.
        list->erase(std::remove(list->begin(), list->end(), std::string()), list->end());
        if (list->empty()) continue;
        const size_t index = static_cast<size_t>(rng.Range(0, static_cast<int>(list->size())));
        result.push_back((*list)[index]);
        // Removed after the name has been copied, so one roll can't offer the same entry twice.
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

std::string HVSDataParser::GetFormattedLangaugeAndLocale() {
    // The override is returned as it stands, without the supported check and without touching
    // desiredLocale.
    if (!QAHACK_currentHackedLocale.empty()) return QAHACK_currentHackedLocale;
    Localization* loc = Localization::instance();
    const std::string language = loc && !loc->currentLanguage().empty() ? loc->currentLanguage() : "en";
    const std::string device = DeviceProperties::LocaleFromDevice();
    const size_t dash = device.find('-');
    // Only the device's region is used: game language "en" on an "fr-CA" device gives "en-ca". A
    // device locale without '-' counts as "US".
    const std::string region = dash == std::string::npos ? "US" : device.substr(dash + 1);
    std::string result = Lower(fmt::format("{0}-{1}", language, region));
    std::string key = result;
    std::replace(key.begin(), key.end(), '-', '_');
    // Only the lookup key has '_'; the result keeps '-'. Unsupported regions fall back by
    // language: "es-mx" to "es-419", "pt-pt" to "pt-br", and "fr-fr" to "en-us" with an error
    // logged.
    if (!Contains(HVSSupportedLocaleNames(), key)) {
        if (result.rfind("es", 0) == 0) {
            result = "es-419";
        } else if (result.rfind("pt", 0) == 0) {
            result = "pt-br";
        } else {
            engine::Log::Error(fmt::format("{0} Not A Supported Language/Locale! Using en-us", result));
            result = "en-us";
        }
    }
    desiredLocale = result;
    return result;
}
