/*
 * Holds one expert's saved state and, beside it, a record of what changed. UpgradeExpert,
 * GainExpertCard and UseExpertAdvice alter the fields and write the resulting values, not the
 * differences, into dirtyData under the record's short keys. SerializeToDictionary writes the full
 * record and Deserialize merges one back, skipping entries that do not read. RestoreUnsentChanges
 * folds an earlier change record in beneath whatever changed since. Loading a record and setting
 * up a new expert leave dirtyData as it was.
 */
#include "trivia/progression/ZBLExpertProgressData.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace {

// A value as the text the record's readers parse: strings as they are,
// numbers and booleans in their JSON form.
std::string TextOf(const engine::Json& value) {
    // Strings must be taken before Dump, which would put quotes around them: the text 12 would
    // then no longer parse as a number.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return engine::Dump(value);
}

// Ignores case, so "True" reads like "true". Other text, "1" included, returns false and leaves
// `out` untouched, so the caller keeps its old value.
bool ReadBool(const std::string& text, bool& out) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") out = true;
    else if (lower == "false") out = false;
    else return false;
    return true;
}

// An object, or the object a JSON text holds; a discarded value otherwise.
engine::Json AsObject(const engine::Json& data) {
    if (data.is_object()) return data;
    // Parsed text may still turn out to be an array or a number, so the caller has to test
    // is_object on the result.
    if (!data.is_string()) return engine::Json();
    return engine::ParseJson(data.get_ref<const std::string&>());
}

}  // namespace

// Constructor and destructor are defined here because the header sees engine::Json only through
// JsonFwd.h, while destroying the unique_ptr needs the complete type.
ZBLExpertProgressData::ZBLExpertProgressData() = default;
ZBLExpertProgressData::~ZBLExpertProgressData() = default;

// Gives the copy its own change record, so later changes to one object do not show up in the
// other. A new field has to be added here and in the assignment below.
ZBLExpertProgressData::ZBLExpertProgressData(const ZBLExpertProgressData& other)
    : name(other.name),
      cardsOwned(other.cardsOwned),
      lastHelpUsed(other.lastHelpUsed),
      proficiencies(other.proficiencies),
      unlocked(other.unlocked),
      recentlyObtained(other.recentlyObtained),
      dirtyData(other.dirtyData ? std::make_unique<engine::Json>(*other.dirtyData) : nullptr) {}

ZBLExpertProgressData& ZBLExpertProgressData::operator=(const ZBLExpertProgressData& other) {
    if (this == &other) return *this;
    // Everything that can throw happens while building this copy; the moves afterwards leave no
    // half-assigned object.
    ZBLExpertProgressData copy(other);
    name = std::move(copy.name);
    cardsOwned = copy.cardsOwned;
    lastHelpUsed = copy.lastHelpUsed;
    proficiencies = std::move(copy.proficiencies);
    unlocked = copy.unlocked;
    recentlyObtained = copy.recentlyObtained;
    dirtyData = std::move(copy.dirtyData);
    return *this;
}

engine::Json& ZBLExpertProgressData::Changes() {
    if (!dirtyData) dirtyData = std::make_unique<engine::Json>(engine::Json::object());
    return *dirtyData;
}

// This sum is what the upgrade steps are compared with: current stars of 2, 1 and 3 make level 6.
int ZBLExpertProgressData::level() const {
    if (proficiencies.empty()) {
        engine::Log::Error("trying to get the level of a master with no proficiencies");
        return 0;
    }
    int sum = 0;
    for (const auto& p : proficiencies) sum += p.currentPotential;
    return sum;
}

int ZBLExpertProgressData::maxLevel() const {
    if (proficiencies.empty()) {
        engine::Log::Error("trying to get the level of a master with no proficiencies");
        return 0;
    }
    int sum = 0;
    for (const auto& p : proficiencies) sum += p.maxPotential;
    return sum;
}

void ZBLExpertProgressData::SetupNewExpert(const ZBLExpert& expert, bool autoUnlock) {
    name = expert.expertName;
    cardsOwned = 0;
    lastHelpUsed = engine::DateTime::MinValue;
    proficiencies.clear();
    for (const auto& p : expert.myProfs) {
        ZBLCategoryProficiencies copy = p;
        // A new expert starts from the default stars, whatever current value the catalogue entry
        // carries.
        copy.currentPotential = copy.defaultPotential;
        proficiencies.push_back(std::move(copy));
    }
    unlocked = autoUnlock;
    recentlyObtained = true;
}

// Precondition: enough cards are held, since the count is lowered without a test.
void ZBLExpertProgressData::UpgradeExpert(int cardsUsed, engine::Random* random) {
    engine::Json& changes = Changes();
    if (!unlocked) {
        unlocked = true;
        // Unlocking costs one card whatever `cardsUsed` says, and returns before a star is drawn.
        cardsOwned -= 1;
        changes["ul"] = true;
        changes["co"] = cardsOwned;
        return;
    }
    cardsOwned -= cardsUsed;
    // These pointers stay valid because proficiencies is not resized during the call.
    std::vector<ZBLCategoryProficiencies*> open;
    for (auto& p : proficiencies)
        if (p.currentPotential < p.maxPotential) open.push_back(&p);
    if (!open.empty()) {
        engine::Random& rng = random ? *random : engine::Random::Shared();
        // The remainder keeps the index in range: with 3 open sub-categories a draw of 7 gives 7 %
        // 3 = 1, the second one.
        ZBLCategoryProficiencies& raised = *open[static_cast<size_t>(rng.Next()) % open.size()];
        raised.currentPotential += 1;
        engine::Json list = engine::Json::array();
        bool matched = false;
        // Rebuilds the pending list so that a sub-category raised twice has one entry with its
        // latest stars. With A=2 and B=3 pending, raising A to 3 gives A=3, B=3; a sub-category
        // not yet listed is appended below.
        if (auto pf = changes.find("pf"); pf != changes.end() && pf->is_array()) {
            for (const auto& entry : *pf) {
                ZBLCategoryProficiencies read;
                if (!read.Deserialize(entry)) continue;
                if (read.subCat == raised.subCat) {
                    read.currentPotential = raised.currentPotential;
                    matched = true;
                }
                list.push_back(read.SerializeToDictionary(false));
            }
        }
        if (!matched) list.push_back(raised.SerializeToDictionary(false));
        changes["pf"] = std::move(list);
    }
    // Written even when no sub-category was open, as the cards are spent in that case too.
    changes["co"] = cardsOwned;
}

void ZBLExpertProgressData::GainExpertCard() {
    cardsOwned += 1;
    Changes()["co"] = cardsOwned;
}

bool ZBLExpertProgressData::AdviceAvailable() const {
    const double seconds = (DateTimeCheat::UtcNow() - lastHelpUsed).TotalSeconds();
    // The minimum date gives a huge span, so an expert never asked is available. With a cooldown
    // of 4 hours the limit is 14400 seconds, and exactly 14400 is still too early.
    return seconds > static_cast<double>(ZBLExpertEcon::getExpertCooldown()) * 3600.0;
}

void ZBLExpertProgressData::UseExpertAdvice() {
    lastHelpUsed = engine::DateTime::SpecifyKind(DateTimeCheat::UtcNow(), engine::DateTimeKind::Utc);
    Changes()["lh"] = FormatHelpTime(lastHelpUsed);
}

bool ZBLExpertProgressData::Deserialize(const engine::Json& data) {
    const engine::Json record = AsObject(data);
    if (!record.is_object() || record.empty()) {
        engine::Log::Error("no valid persistant data");
        return false;
    }
    if (auto n = record.find("n"); n != record.end()) name = TextOf(*n);
    // The help time and the cards are reset before reading, so a missing or unreadable value means
    // never and 0. The name, the unlocked flag and the proficiencies keep their values when their
    // keys are absent.
    lastHelpUsed = engine::DateTime::MinValue;
    if (auto lh = record.find("lh"); lh != record.end()) {
        engine::DateTime when;
        if (ParseHelpTime(TextOf(*lh), when)) lastHelpUsed = when;
    }
    cardsOwned = 0;
    if (auto co = record.find("co"); co != record.end()) {
        int cards = 0;
        if (engine::TryParse(TextOf(*co), cards, engine::NumberStyles::Integer, engine::Culture::Invariant()))
            cardsOwned = cards;
    }
    if (auto ul = record.find("ul"); ul != record.end()) {
        bool value = false;
        if (ReadBool(TextOf(*ul), value)) unlocked = value;
    }
    auto pf = record.find("pf");
    if (pf == record.end() || !pf->is_array()) return true;
    for (const auto& entry : *pf) {
        ZBLCategoryProficiencies read;
        if (!read.Deserialize(entry)) continue;
        auto same = std::find_if(proficiencies.begin(), proficiencies.end(),
                                 [&](const ZBLCategoryProficiencies& p) { return p.subCat == read.subCat; });
        // A known sub-category takes only the stored current stars; its maximum and default stay
        // as they were set up. An unknown one is added with whatever the entry held.
        if (same != proficiencies.end()) same->currentPotential = read.currentPotential;
        else proficiencies.push_back(std::move(read));
    }
    return true;
}

engine::Json ZBLExpertProgressData::SerializeToDictionary() const {
    engine::Json out = engine::Json::object();
    out["n"] = name;
    out["ul"] = unlocked;
    out["co"] = cardsOwned;
    out["lh"] = FormatHelpTime(lastHelpUsed);
    engine::Json list = engine::Json::array();
    // The maximum goes along here, unlike in the change record, so the list can be read into an
    // object that has no proficiencies yet.
    for (const auto& p : proficiencies) list.push_back(p.SerializeToDictionary(true));
    out["pf"] = std::move(list);
    return out;
}

std::string ZBLExpertProgressData::Serialize() const { return engine::Dump(SerializeToDictionary()); }

void ZBLExpertProgressData::RestoreUnsentChanges(const engine::Json& sent) {
    if (!sent.is_object()) return;
    engine::Json& changes = Changes();
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        if (it.key() == "n") continue;
        if (it.key() != "pf") {
            // A key already present is newer and stays: if "co" was sent as 5 and a card has since
            // made it 6, the record keeps 6.
            if (!changes.contains(it.key())) changes[it.key()] = it.value();
            continue;
        }
        if (!it.value().is_array()) continue;
        engine::Json& list = changes["pf"];
        if (!list.is_array()) list = engine::Json::array();
        // Stars are merged per sub-category, not as one list: sent A=2, B=1 with a local A=3 gives
        // A=3, B=1.
        for (const auto& entry : it.value()) {
            const std::string sub = entry.is_object() ? engine::GetString(entry, "sc") : std::string();
            const bool newer = std::any_of(list.begin(), list.end(), [&](const engine::Json& e) {
                return e.is_object() && engine::GetString(e, "sc") == sub;
            });
            if (!newer) list.push_back(entry);
        }
    }
}

std::string ZBLExpertProgressData::FormatHelpTime(const engine::DateTime& utc) {
    return utc.ToString(kHelpTimeFormat, engine::Culture::Invariant());
}

bool ZBLExpertProgressData::ParseHelpTime(const std::string& text, engine::DateTime& out) {
    engine::DateTime read;
    // The exact form has to be tried first: a day-first culture would read 03/04 as 3 April
    // instead of 4 March. When neither reading succeeds, `out` is left alone.
    if (engine::DateTime::TryParseExact(text, kHelpTimeFormat, read, engine::Culture::Invariant())) {
        out = engine::DateTime::SpecifyKind(read, engine::DateTimeKind::Utc);
        return true;
    }
    if (engine::DateTime::TryParse(text, read, engine::Culture::Current(),
                                   engine::DateTimeStyles::AssumeUniversal | engine::DateTimeStyles::AdjustToUniversal)) {
        out = engine::DateTime::SpecifyKind(read, engine::DateTimeKind::Utc);
        return true;
    }
    return false;
}
