#pragma once
// The player leaves the store the way it closes: once its scene is up, by its
// back button. The store proxy closes with the scene and only then runs its
// opener's action, so a test closing the proxy window itself skips that.
#include <gtest/gtest.h>

#include "engine/ui/controls/Button.h"
#include "store/screens/GameStoreUI.h"

namespace store_exit {

// `step(frames)` moves the fixture's engine on; at most `limit` frames are
// spent waiting for the scene to come up and again for it to go.
template <class StepFn>
::testing::AssertionResult LeaveStoreByBackButton(StepFn step, int limit = 180) {
    for (int i = 0; i < limit && !GameStoreUI::Instance(); ++i) step(1);
    GameStoreUI* store = GameStoreUI::Instance();
    if (!store) return ::testing::AssertionFailure() << "the store scene never came up";
    if (!store->button_back) return ::testing::AssertionFailure() << "the store has no back button";
    step(36);  // the top bar slides in first
    store->button_back->Press();
    for (int i = 0; i < limit && GameStoreUI::Instance(); ++i) step(1);
    if (GameStoreUI::Instance()) return ::testing::AssertionFailure() << "the store stayed up after its back button";
    return ::testing::AssertionSuccess();
}

}  // namespace store_exit
