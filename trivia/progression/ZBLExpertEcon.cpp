/*
 * Turns expert configuration into the catalogue of experts and level steps, and answers lookups on
 * it. The catalogue comes from JSON through Load and FromJson, while a single expert can also be
 * set up from a tab-separated row. Problems in the JSON are collected and logged, and reading goes
 * on with what is left. Proficiencies also convert to and from a compact JSON form with short
 * keys, in which the numbers are written as text.
 */
#include "trivia/progression/ZBLExpertEcon.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/app/Localization.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/NumberFormat.h"
#include "trivia/progression/ConfigRecordReader.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "ui/themes/KVResources.h"

namespace {

std::string Lower(std::string s) {
    // The cast matters: passing a negative char to tolower is undefined, and bytes above 127 can
    // be negative.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Leaves out untouched on failure. ReadExpert ignores the result and keeps the expert with its
// initial rarity, while a level-up record without a valid rarity is dropped.
bool ReadRarity(ConfigRecordReader& reader, const engine::Json& obj, const std::string& at, ZBLExpertRarites& out) {
    std::string name;
    if (!reader.Text(obj, "rarity", at, name, true)) return false;
    auto rarity = ZBLExpertEcon::ParseRarity(name);
    if (!rarity) {
        reader.Problem(ConfigRecordReader::Join(at, "rarity"), name + " is not defined");
        return false;
    }
    out = *rarity;
    return true;
}

ZBLExpert ReadExpert(ConfigRecordReader& reader, const engine::Json& e, const std::string& at) {
    ZBLExpert expert;
    reader.Text(e, "expertName", at, expert.expertName, true);
    ReadRarity(reader, e, at, expert.rarity);
    reader.Text(e, "mySprite", at, expert.mySprite);
    reader.Int(e, "totalPotential", at, expert.totalPotential);
    reader.Int(e, "totalDefault", at, expert.totalDefault);
    reader.Array(e, "myProfs", at, [&](const engine::Json& p, const std::string& pat) {
        ZBLCategoryProficiencies prof;
        reader.Text(p, "subCat", pat, prof.subCat, true);
        reader.Int(p, "defaultPotential", pat, prof.defaultPotential, true);
        reader.Int(p, "maxPotential", pat, prof.maxPotential, true);
        // Set before the optional read below, so that the default stands in where the record names
        // no current value.
        prof.currentPotential = prof.defaultPotential;
        reader.Int(p, "currentPotential", pat, prof.currentPotential);
        expert.myProfs.push_back(std::move(prof));
    });
    return expert;
}

// The list may belong to the caller and hold older entries; from is its size before this read.
// With 3 entries before and 5 after, only the last two are logged.
void LogProblems(const std::vector<std::string>& problems, size_t from) {
    for (size_t i = from; i < problems.size(); ++i) engine::Log::Error("ZBLExpertEcon: " + problems[i]);
}

bool ReadInt(const engine::Json& value, int& out) {
    if (value.is_number_integer()) {
        const long long v = value.get<long long>();
        // Checked at 64 bits, before the cast could cut the value down. On failure out keeps its
        // old value.
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    // Numbers arrive as text too, since SerializeToDictionary writes them that way. A fraction
    // such as 2.5 is neither an integer nor a string and is refused.
    if (!value.is_string()) return false;
    return engine::TryParse(value.get_ref<const std::string&>(), out, engine::NumberStyles::Integer,
                            engine::Culture::Invariant());
}

int IntOrZero(const std::string& text) {
    int value = 0;
    if (!engine::TryParse(text, value, engine::NumberStyles::Integer, engine::Culture::Invariant())) return 0;
    return value;
}

// Empty fields are kept, so positions stay fixed: a row with two tabs in a row has an empty field
// between them. There is always at least one field.
std::vector<std::string> SplitTabs(const std::string& row) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = row.find('\t', start);
        fields.push_back(row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // A row copied from a sheet ends with its line break.
    if (!fields.empty()) {
        std::string& last = fields.back();
        while (!last.empty() && (last.back() == '\r' || last.back() == '\n')) last.pop_back();
    }
    return fields;
}

}  // namespace

// ---- proficiencies ----

ZBLCategoryProficiencies::ZBLCategoryProficiencies(std::string subCategory, const std::string& maxText,
                                                   const std::string& defaultText)
    : subCat(std::move(subCategory)), defaultPotential(IntOrZero(defaultText)), maxPotential(IntOrZero(maxText)) {
    currentPotential = defaultPotential;
    engine::Log::Error("cat " + subCat + " cur " + std::to_string(currentPotential));
}

// Takes an object or a string holding one. A missing key keeps the present value, while a key of
// the wrong kind fails the whole call. defaultPotential is not part of this form and stays as it
// was.
bool ZBLCategoryProficiencies::Deserialize(const engine::Json& data) {
    engine::Json parsed;
    const engine::Json* obj = &data;
    if (!data.is_object()) {
        bool ok = false;
        parsed = data.is_string() ? engine::ParseJson(data.get_ref<const std::string&>(), &ok) : engine::Json();
        obj = &parsed;
    }
    // Also catches text that failed to parse, so ok needs no test of its own.
    if (!obj->is_object() || obj->empty()) {
        engine::Log::Error("broken prof data");
        return false;
    }
    // Values are gathered in locals and stored only after every key has passed, so a failed call
    // changes nothing.
    int current = currentPotential, max = maxPotential;
    if (auto c = obj->find("c"); c != obj->end() && !ReadInt(*c, current)) {
        engine::Log::Error("broken prof data");
        return false;
    }
    if (auto mp = obj->find("mp"); mp != obj->end() && !ReadInt(*mp, max)) {
        engine::Log::Error("broken prof data");
        return false;
    }
    std::string sub = subCat;
    if (auto sc = obj->find("sc"); sc != obj->end()) {
        if (!sc->is_string()) {
            engine::Log::Error("broken prof data");
            return false;
        }
        sub = sc->get<std::string>();
    }
    currentPotential = current;
    maxPotential = max;
    subCat = std::move(sub);
    return true;
}

engine::Json ZBLCategoryProficiencies::SerializeToDictionary(bool includeMaxPotential) const {
    engine::Json out = engine::Json::object();
    out["c"] = std::to_string(currentPotential);
    out["sc"] = subCat;
    // Without "mp" a later Deserialize keeps the maximum its object already has, so that object
    // needs the right one beforehand.
    if (includeMaxPotential) out["mp"] = std::to_string(maxPotential);
    return out;
}

std::string ZBLCategoryProficiencies::Serialize(bool includeMaxPotential) const {
    return engine::Dump(SerializeToDictionary(includeMaxPotential));
}

// ---- experts ----

bool ZBLExpert::SetupExpert(const std::string& row) {
    // Expects name, rarity, total potential and total default, then groups of category, maximum
    // and default. Name and rarity are stored before the later checks, so a false result can leave
    // the expert partly changed.
    const std::vector<std::string> fields = SplitTabs(row);
    if (fields.empty()) return false;
    expertName = fields[0];
    if (fields.size() > 1) {
        if (auto r = ZBLExpertEcon::ParseRarity(fields[1])) rarity = *r;
        else engine::Log::Error(fields[1] + " is not defined\n" + row);
    }
    if (fields.size() < 4) return false;
    int total = 0, defaults = 0;
    // Both numbers must parse before either is stored or the old proficiencies are cleared.
    if (!engine::TryParse(fields[2], total, engine::NumberStyles::Integer, engine::Culture::Invariant()) ||
        !engine::TryParse(fields[3], defaults, engine::NumberStyles::Integer, engine::Culture::Invariant()))
        return false;
    totalPotential = total;
    totalDefault = defaults;
    myProfs.clear();
    for (size_t i = 4; i < fields.size(); ++i) {
        // A field that is no known category is stepped over singly, so the scan finds the next
        // group even after stray or empty columns.
        if (!ZBLEcon::FindUnlockLevel(ZBLEcon::DefaultCategoryUnlockLevels, fields[i])) continue;
        const std::string max = i + 1 < fields.size() ? fields[i + 1] : std::string();
        const std::string def = i + 2 < fields.size() ? fields[i + 2] : std::string();
        myProfs.emplace_back(fields[i], max, def);
        // Together with the loop's own step this moves on by three: a category at field 4 uses 5
        // and 6, and the next is looked for at 7.
        i += 2;
    }
    return true;
}

std::string ZBLExpert::GetLocalizedName() const {
    // "Doctor Quiz" becomes the key "experts_doctor_quiz", with "DOCTOR QUIZ" passed along as the
    // second argument.
    std::string key = Lower(expertName);
    std::replace(key.begin(), key.end(), ' ', '_');
    return Localization::Localize("experts_" + key, Upper(expertName));
}

std::string ZBLCategoryExpertEcon::GetLocalizedName() const {
    // The upgrade row's Category is already its title, so it is not looked up.
    if (upgradeOnlyEcon) return Category;
    return Localization::Localize("category_" + Lower(Category), Upper(Category));
}

// Compares against RarityName, so both directions share one set of names. The match is exact and
// case-sensitive: "rare" is not accepted.
std::optional<ZBLExpertRarites> ZBLExpertEcon::ParseRarity(std::string_view name) {
    for (ZBLExpertRarites r : {ZBLExpertRarites::Common, ZBLExpertRarites::Uncommon, ZBLExpertRarites::Rare,
                               ZBLExpertRarites::Epic})
        if (name == RarityName(r)) return r;
    return std::nullopt;
}

const char* ZBLExpertEcon::RarityName(ZBLExpertRarites rarity) {
    switch (rarity) {
        case ZBLExpertRarites::Common: return "Common";
        case ZBLExpertRarites::Uncommon: return "Uncommon";
        case ZBLExpertRarites::Rare: return "Rare";
        case ZBLExpertRarites::Epic: return "Epic";
    }
    return "";
}

int ZBLExpertEcon::getExpertCooldown() { return ZBLDataParser::Econ().expertCooldownHours; }

const std::map<ZBLExpertRarites, int>& ZBLExpertEcon::getCardRarityProbabilities() {
    return ZBLDataParser::Econ().expertOdds;
}

// The pointer leads into this econ's own table, so it must not be kept beyond the econ. It is null
// for a level without an entry, which callers have to check.
const ZBLExpertEcon::OutcomeWeights* ZBLExpertEcon::getOutcomesByLevel(int level) const {
    for (const auto& [stars, weights] : expertProbibilites)
        if (stars == level) return &weights;
    engine::Log::Error("no expert outcome econ found for a proficiency level " + std::to_string(level));
    return nullptr;
}

std::optional<ExpertCardEcon::ExpertLevelReq> ZBLExpertEcon::getReqFromExpert(const ZBLExpert& expert,
                                                                              std::optional<int> progressLevel) const {
    for (const ExpertCardEcon& card : expertLevelUpEcon) {
        if (card.rarity != expert.rarity) continue;
        for (const auto& req : card.myReqs) {
            // Takes the first match in list order, so the steps must be listed by rising target.
            // With targets 2, 3 and 4, a progress level of 2 gives 3, while a default of 2 without
            // progress gives 2.
            if (progressLevel ? req.targetLevel > *progressLevel : req.targetLevel >= expert.totalDefault) return req;
        }
        // The first record of the rarity decides; a second one for the same rarity is never
        // consulted.
        return std::nullopt;
    }
    return std::nullopt;
}

std::string ZBLExpertEcon::DefaultPath() { return KVResources::gameResourcesPath() + "config/ZBLExpertEcon"; }

// Never returns null: bad input gives an empty or partial econ, and the problems tell the caller
// what was lost. They are logged even when no list is passed.
std::shared_ptr<ZBLExpertEcon> ZBLExpertEcon::FromJson(const engine::Json& json, std::vector<std::string>* problems) {
    std::vector<std::string> local;
    std::vector<std::string>& list = problems ? *problems : local;
    const size_t before = list.size();
    ConfigRecordReader reader(&list);
    auto econ = std::make_shared<ZBLExpertEcon>();
    if (!json.is_object()) {
        reader.Problem("", "not a JSON object");
        LogProblems(list, before);
        return econ;
    }
    reader.Texts(json, "defaultUnlockedExperts", "", econ->defaultUnlockedExperts);
    reader.Int(json, "expertSpeedUpCost", "", econ->expertSpeedUpCost);
    reader.Array(json, "expertLevelUpEcon", "", [&](const engine::Json& e, const std::string& at) {
        ExpertCardEcon card;
        // Leaves only this record's callback, so the records after it are still read.
        if (!ReadRarity(reader, e, at, card.rarity)) return;
        reader.Array(e, "myReqs", at, [&](const engine::Json& r, const std::string& rat) {
            ExpertCardEcon::ExpertLevelReq req;
            reader.Int(r, "targetLevel", rat, req.targetLevel, true);
            reader.Int(r, "cardsNeeded", rat, req.cardsNeeded, true);
            reader.Int(r, "coinsNeeded", rat, req.coinsNeeded);
            card.myReqs.push_back(req);
        });
        econ->expertLevelUpEcon.push_back(std::move(card));
    });
    reader.Array(json, "econs", "", [&](const engine::Json& e, const std::string& at) {
        ZBLCategoryExpertEcon row;
        reader.Text(e, "Category", at, row.Category, true);
        reader.Bool(e, "upgradeOnlyEcon", at, row.upgradeOnlyEcon);
        reader.Array(e, "experts", at, [&](const engine::Json& x, const std::string& xat) {
            row.experts.push_back(ReadExpert(reader, x, xat));
        });
        econ->econs.push_back(std::move(row));
    });
    LogProblems(list, before);
    return econ;
}

std::shared_ptr<ZBLExpertEcon> ZBLExpertEcon::Load(std::string_view resourcePath, std::vector<std::string>* problems) {
    std::vector<std::string> local;
    std::vector<std::string>& list = problems ? *problems : local;
    const size_t before = list.size();
    ConfigRecordReader reader(&list);
    auto json = reader.LoadObject(resourcePath);
    if (!json) {
        LogProblems(list, before);
        // Null means the resource gave no JSON object at all, unlike the partial econ that
        // FromJson returns for bad records.
        return nullptr;
    }
    return FromJson(*json, &list);
}
