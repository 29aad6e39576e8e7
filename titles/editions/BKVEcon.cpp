/*
 * Sets the edition's economy defaults in the constructor and then lets the remote knobs override
 * them. The base class reads its knobs first, then the quiz tables are taken from "dif_ar" and the
 * hint settings from their own knobs. When the knobs are missing, the edition's part is skipped
 * and its values stay as they were.
 */
#include "titles/editions/BKVEcon.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "framework/economy/KnobValue.h"

BKVEcon::BKVEcon()
    : BKVChapterRewardData(std::make_shared<ChapterRewardTable>(ChapterRewardTable{{100, {100, 120, 150}},
                                                                                 {250, {80, 100, 120}},
                                                                                 {500, {60, 80, 100}},
                                                                                 {1000, {40, 60, 80}},
                                                                                 {10000000, {20, 40, 60}}})) {
    veryEasyLevelLimit = 3;
    maxExtraLives = 1;
    extraLifeCoolDown = 180;
    lowGemThreshold = 30;
    // Keyed by quiz length, with one difficulty per question in playing order, so each list must
    // be as long as its key: a quiz of 5 runs 0, 0, 0, 1, 2.
    quizDifficultyOrders = {{3, {0, 0, 1}},
                            {4, {0, 0, 0, 1}},
                            {5, {0, 0, 0, 1, 2}},
                            {6, {0, 0, 0, 1, 2, 3}},
                            {7, {0, 0, 0, 1, 2, 3, 3}}};
    // The gentler counterpart of the table above: a quiz of 5 runs 0, 0, 0, 0, 1 here. "dif_ar"
    // does not change this one.
    FTUX2quizDifficultyOrders = {{3, {0, 0, 0}},
                                 {4, {0, 0, 0, 0}},
                                 {5, {0, 0, 0, 0, 1}},
                                 {6, {0, 0, 0, 0, 1, 1}},
                                 {7, {0, 0, 0, 0, 0, 1, 1}}};
}

void BKVEcon::ReadFromKnobs() {
    // The base goes first so that whatever the edition reads below has the last word.
    ZBLEcon::ReadFromKnobs();
    const engine::Json& z = *knobsConfigjs.dataSource;
    if (z.size() < 2) {
        engine::Log::Warning("App.getGameEcon.ReadFromKnobs: Knobs Not Found! This should never be the case!");
        return;
    }
    ReadDifficultyArray(z);
    ReadEditionHintKnobs(z, HintPowerupEcon, shouldTrackPlayerAnswers);
}

// Each member is named by a quiz length. For example "5": {"ul": 4, "da": [0, 0, 0, 1, 2]} adds
// the pair (4, 5) to the lengths and the five steps as the order for length 5. Both tables are
// built aside and moved in at the end.
void BKVEcon::ReadDifficultyArray(const engine::Json& z) {
    const engine::Json* array = KnobValue::Get(z, "dif_ar");
    if (!array) return;
    if (!array->is_object()) {
        engine::Log::Warning("BKVEcon.ReadFromKnobs: \"dif_ar\" is not an object; the quiz tables stay.");
        return;
    }
    LevelTable lengths;
    DifficultyOrders orders;
    for (const auto& [name, member] : array->items()) {
        int length = 0;
        // The name is text, so it is wrapped as Json for the same number reader. A member with a
        // non-numeric name or a non-object value is passed over without a warning.
        if (!KnobValue::TryInt(engine::Json(name), length) || !member.is_object()) continue;
        if (const engine::Json* ul = KnobValue::Get(member, "ul")) {
            int from = 0;
            // An unreadable level counts as 0, so the length applies from the start.
            if (!KnobValue::TryInt(*ul, from)) from = 0;
            // The later member with the same level wins.
            auto same = std::find_if(lengths.begin(), lengths.end(), [from](const auto& e) { return e.first == from; });
            if (same != lengths.end()) lengths.erase(same);
            // Stored as (level, length): with (1, 3), (4, 5) and (10, 7), a player at level 6 gets
            // 5 questions.
            lengths.emplace_back(from, length);
        }
        if (const engine::Json* da = KnobValue::Get(member, "da")) {
            std::vector<int> order;
            bool ok = da->is_array();
            if (ok)
                for (const engine::Json& step : *da) {
                    int difficulty = 0;
                    if (!KnobValue::TryInt(step, difficulty)) {
                        // One bad step rejects the whole list, since dropping just that step would
                        // shift the later difficulties to earlier questions.
                        ok = false;
                        break;
                    }
                    order.push_back(difficulty);
                }
            if (ok)
                orders[length] = std::move(order);
            else
                engine::Log::Warning("BKVEcon.ReadFromKnobs: the \"da\" of \"dif_ar\" member " + name +
                                     " is not a list of whole numbers; that order is skipped.");
        }
    }
    // The quiz length is the entry of the highest level not above the player's.
    std::stable_sort(lengths.begin(), lengths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (lengths.empty()) {
        // An empty table would give no quiz at all.
        engine::Log::Warning("BKVEcon.ReadFromKnobs: \"dif_ar\" names no \"ul\"; the quiz lengths stay as they were.");
    } else {
        quizLengthUpdate = std::move(lengths);
    }
    quizDifficultyOrders = std::move(orders);
}
