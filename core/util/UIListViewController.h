#pragma once
// The base of every member or item list that builds its rows over several
// frames: one new row per frame while creating, one row set up per frame while
// populating, so long lists appear progressively. A subclass names the row
// template and fills row i in SetupGridItem.
#include <functional>
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class Transform;
}

class UIListViewController : public engine::Behaviour {
public:
    // The running routines, or none.
    engine::RoutineHandle creating;
    engine::RoutineHandle populating;
    // Rows wanted; set by the subclass.
    int curr_total = 0;
    // Where rows are placed.
    engine::Ref<engine::Transform> gridRootTransform;
    // The rows made so far, in order.
    std::vector<engine::Ref<engine::GameObject>> memberGridItems;
    std::function<void(bool)> OnToggleLoadingUI;
    std::function<void(bool)> OnFinishedUIUpdate;
    std::function<void(bool)> OnFinishedUISetup;

    // Creates the missing rows, else sets up the existing ones again.
    void UpdateMembersGrid();
    void StopCoroutines();
    void ToggleLoadingPopup(bool state);

    // The row template.
    virtual engine::GameObject* GetMemberItemPrefab() = 0;
    // Fills row i; every subclass overrides it.
    virtual void SetupGridItem(int i);

    bool IsCreating() const;
    bool IsPopulating() const;

protected:
    void OnDisable() override;

private:
    engine::Routine CreateRows();
    engine::Routine PopulateRows();
};
