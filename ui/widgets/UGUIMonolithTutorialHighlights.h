#pragma once
// Lifts chosen elements of a window onto a tutorial stage, one at a time, and
// puts them back where they were.
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class Transform;
}

class UGUIMonolithTutorialHighlights : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> Highlights;
    int currentHighlightIndex = -1;
    engine::Ref<engine::Transform> currentParent;
    engine::Vector3 currentPos;
    int currentLayer = -1;
    int currentSiblingIndex = -1;
    // A rect's own layout, restored as it was: a stretched element keeps its
    // size on the stage and gets its anchors back at home.
    bool currentIsRect = false;
    engine::Vector2 currentAnchorMin, currentAnchorMax, currentPivot, currentAnchoredPosition, currentSizeDelta;

    // Moves element `index` under `stage` at the same place on screen and
    // returns it; null for an index outside the list.
    engine::Transform* HighlightByIndex(int index, engine::Transform& stage, bool disableButton);
    void UnhighlightCurrent();
};
