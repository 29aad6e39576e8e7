/*
 * Fills the edition's chest and chapter coin tables at construction, then reads the hint and
 * answer-tracking knobs on top of the shared economy's own read.
 */
#include "titles/editions/HVSEcon.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"

HVSEcon::HVSEcon()
    : hvsChestRewardMultis{{ChestType::Wooden, {2, 2, 4}}, {ChestType::Silver, {2, 3, 5}}, {ChestType::Golden, {3, 5, 7}}},
      chapterRewardData(std::make_shared<ChapterRewardTable>(ChapterRewardTable{{100, {100, 120, 150}},
                                                                                {250, {80, 100, 120}},
                                                                                {500, {60, 80, 100}},
                                                                                {1000, {40, 60, 80}},
                                                                                {10000000, {20, 40, 60}}})) {}

int HVSEcon::dynamicQuizEntryCost() { return _quizEntryCost; }

void HVSEcon::ReadFromKnobs() {
    ZBLEcon::ReadFromKnobs();
    const engine::Json& z = *knobsConfigjs.dataSource;
    // With fewer than two entries the knob source counts as absent: the hint powerup and the
    // tracking switch keep the values they had, at first the header's defaults.
    if (z.size() < 2) {
        engine::Log::Warning("App.getGameEcon.ReadFromKnobs: Knobs Not Found! This should never be the case!");
        return;
    }
    ReadEditionHintKnobs(z, HintPowerupEcon, shouldTrackPlayerAnswers);
}
