/*
 * Spreads the building of a list over frames with two routines. UpdateMembersGrid picks one:
 * CreateRows while there are fewer entries than curr_total, PopulateRows otherwise. The stored
 * handles tell whether a routine is under way; each routine clears its own at the end, and
 * OnDisable stops both.
 */
#include "core/util/UIListViewController.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Scheduler.h"

namespace {
bool Running(engine::RoutineHandle handle) { return handle && engine::Scheduler::IsRunning(handle); }
}  // namespace

bool UIListViewController::IsCreating() const { return Running(creating); }
bool UIListViewController::IsPopulating() const { return Running(populating); }

void UIListViewController::UpdateMembersGrid() {
    // A call on a hidden list is dropped, not queued, so the caller has to repeat it once the list
    // is active.
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning("can't update members grid: not active!");
        return;
    }
    if (static_cast<int>(memberGridItems.size()) < curr_total) {
        // The running loop reads curr_total again on each pass, so a total raised meanwhile is
        // still reached without a second routine.
        if (IsCreating()) return;
        StopRoutine(creating);
        creating = {};
        // The routine runs up to its first wait here and may end at once.
        const engine::RoutineHandle started = StartRoutine(CreateRows());
        if (Running(started)) creating = started;
    } else {
        if (IsCreating() || IsPopulating()) return;
        StopRoutine(populating);
        populating = {};
        const engine::RoutineHandle started = StartRoutine(PopulateRows());
        // With no rows the loop never waits, so the routine is over before this line and its
        // handle isn't stored.
        if (Running(started)) populating = started;
    }
}

engine::Routine UIListViewController::CreateRows() {
    ToggleLoadingPopup(true);
    for (int i = 0; i < curr_total; ++i) {
        // Existing rows cost no frame. With 4 of 10 rows present, the first step refills rows 0 to
        // 3 and makes row 4; rows 5 to 9 follow one per frame.
        if (i < static_cast<int>(memberGridItems.size()) && memberGridItems[i]) {
            SetupGridItem(i);
            continue;
        }
        // A row gone from the middle is replaced by a new one at the end.
        engine::GameObject* row = engine::Instantiate(GetMemberItemPrefab(), gridRootTransform.get(), false);
        if (row) {
            if (gridRootTransform) row->SetLayer(gridRootTransform->gameObject().layer());
            memberGridItems.emplace_back(row);
        }
        // Runs even when no row was made or entry i is empty, so an override must check the entry
        // before using it.
        SetupGridItem(i);
        co_await engine::NextFrame{};
    }
    if (OnFinishedUIUpdate) OnFinishedUIUpdate(true);
    ToggleLoadingPopup(false);
    creating = {};
}

engine::Routine UIListViewController::PopulateRows() {
    ToggleLoadingPopup(true);
    for (size_t i = 0; i < memberGridItems.size(); ++i) {
        // An entry whose row is gone is passed over without spending a frame.
        if (!memberGridItems[i]) continue;
        SetupGridItem(static_cast<int>(i));
        co_await engine::NextFrame{};
    }
    if (OnFinishedUISetup) OnFinishedUISetup(true);
    ToggleLoadingPopup(false);
    populating = {};
}

void UIListViewController::StopCoroutines() {
    StopRoutine(creating);
    StopRoutine(populating);
    creating = {};
    populating = {};
}

void UIListViewController::ToggleLoadingPopup(bool state) {
    if (OnToggleLoadingUI)
        OnToggleLoadingUI(state);
    else
        engine::Log::Warning("No Loading Action");
}

void UIListViewController::OnDisable() {
    // A stopped routine never reaches its own closing call, so the loading popup is closed here.
    // This must come before StopCoroutines, which clears the handles being tested.
    if (IsCreating() || IsPopulating()) ToggleLoadingPopup(false);
    StopCoroutines();
}

void UIListViewController::SetupGridItem(int) { engine::Log::Error("Base SetupGridItemCalled"); }
