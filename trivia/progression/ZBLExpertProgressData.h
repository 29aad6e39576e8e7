#pragma once
// The player's progress with one expert: cards held, the last advice, the
// stars per sub-category and whether the expert is usable, with the record of
// what changed since the last push to the back-end. Its JSON record is what
// the device saves and the back-end stores.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "trivia/progression/ZBLExpertEcon.h"

namespace engine {
class Random;
}

class ZBLExpertProgressData {
public:
    // The invariant general form of "lh": a device culture change must not
    // swap the day and month of a stored time.
    static constexpr const char* kHelpTimeFormat = "MM/dd/yyyy HH:mm:ss";

    // ---- fields, in declared order ----
    std::string name;
    int cardsOwned = 0;
    // UTC; the minimum date stands for never.
    engine::DateTime lastHelpUsed = engine::DateTime::MinValue;
    std::vector<ZBLCategoryProficiencies> proficiencies;
    bool unlocked = false;
    // Obtained in this run: the new mark shows once. Never saved.
    bool recentlyObtained = false;
    // What changed since the last push, by the record's keys ("co", "lh",
    // "ul", "pf"); null until the first change.
    std::unique_ptr<engine::Json> dirtyData;

    ZBLExpertProgressData();
    ~ZBLExpertProgressData();
    ZBLExpertProgressData(const ZBLExpertProgressData&);
    ZBLExpertProgressData& operator=(const ZBLExpertProgressData&);

    // The sum of the current stars; 0 (logged) without proficiencies.
    int level() const;
    // The sum of the maximum stars; 0 (logged) without proficiencies.
    int maxLevel() const;

    // A newly obtained expert: no cards, never asked, the catalogue's stars.
    void SetupNewExpert(const ZBLExpert& expert, bool autoUnlock);
    // An unlocked expert spends `cardsUsed` and gains one star in a
    // sub-category below its maximum (drawn from `random`, the shared source
    // when null); a locked one is unlocked for one card and gains no star.
    void UpgradeExpert(int cardsUsed, engine::Random* random = nullptr);
    void GainExpertCard();
    // True once strictly more than the cooldown has passed since the last advice.
    bool AdviceAvailable() const;
    void UseExpertAdvice();

    // Merges a record (an object, or the JSON text of one). False, logged
    // "no valid persistant data", when it is no non-empty object.
    bool Deserialize(const engine::Json& data);
    // The full record as JSON text.
    std::string Serialize() const;
    // {"n", "ul", "co", "lh", "pf" with "mp"}, in that order.
    engine::Json SerializeToDictionary() const;
    // The back-end's copy needs no local work.
    void UpdateExpertWithServerData() {}

    // Puts changes that did not reach the back-end back into the change
    // record; what changed locally since they were sent wins.
    void RestoreUnsentChanges(const engine::Json& sent);

    static std::string FormatHelpTime(const engine::DateTime& utc);
    // The invariant form first, then the device culture's lenient reading
    // (records written before the form was fixed); the result is UTC.
    static bool ParseHelpTime(const std::string& text, engine::DateTime& out);

private:
    engine::Json& Changes();
};
