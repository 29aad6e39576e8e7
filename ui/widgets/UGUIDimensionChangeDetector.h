#pragma once
// Reports every size change of its rectangle.
#include <functional>

#include "engine/ui/UIBehaviour.h"

class UGUIDimensionChangeDetector : public engine::UIBehaviour {
public:
    std::function<void()> OnDimensionChange;

protected:
    void OnRectTransformDimensionsChange() override {
        if (std::function<void()> changed = OnDimensionChange) changed();
    }
};
