/*
 * Keeps the latest bundle knob tables and copies the second one's pacing values into the running
 * economy.
 */
#include "offers/LimitedTimeBundlesManager.h"

#include "core/app/App.h"
#include "engine/json/Json.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/KnobValue.h"

void LimitedTimeBundlesManager::DigestBundleKnobs(std::shared_ptr<engine::Json> knobs) {
    lastBundleKnobs = std::move(knobs);
    ++digestCount;
}

void LimitedTimeBundlesManager::DigestBundleKnobsV2(std::shared_ptr<engine::Json> knobs) {
    lastBundleKnobsV2 = knobs;
    ++digestV2Count;
    // The table is already stored and counted here, so a null one still replaces the last but
    // leaves the economy alone.
    if (!knobs || !MetaGameBehavior::Current().LTB_V2()) return;
    LimitedTimeBundlesEcon& econ = App::getGameEcon()->LimitedTimeBundlesEcon;
    KnobValue::Read(*knobs, "b_pul", econ.BundlePopupUnlockLevel);
    KnobValue::Read(*knobs, "b_pil", econ.BundlePopupInterval);
    KnobValue::Read(*knobs, "sb_pc", econ.StarterBundlePurchaseCap);
}
