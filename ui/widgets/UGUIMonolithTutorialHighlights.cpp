/*
 * Lends one listed element at a time to another hierarchy. HighlightByIndex notes the element's
 * home in the current* fields before moving it, and UnhighlightCurrent restores from them. There
 * is a single record, so an element has to be put back before the next is lifted, or its home is
 * forgotten.
 */
#include "ui/widgets/UGUIMonolithTutorialHighlights.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace {

// Searches from the top of the hierarchy, so window and stage can each have their own camera. Null
// if there is none.
engine::Camera* CameraUnderRoot(const engine::Transform& t) {
    return t.root().gameObject().GetComponentInChildren<engine::Camera>(true);
}

void SetLayoutGroupEnabled(engine::Transform* parent, bool on) {
    if (!parent) return;
    if (auto* group = parent->gameObject().GetComponent<engine::HorizontalOrVerticalLayoutGroup>())
        group->SetEnabled(on);
}

}  // namespace

engine::Transform* UGUIMonolithTutorialHighlights::HighlightByIndex(int index, engine::Transform& stage,
                                                                    bool /*disableButton*/) {
    // An empty entry also gives null, and the record of an element already lifted stays intact.
    if (index < 0 || index >= static_cast<int>(Highlights.size()) || !Highlights[index]) return nullptr;
    engine::Transform& element = *Highlights[index];
    currentHighlightIndex = index;
    currentParent = element.parent();
    currentPos = element.position();
    currentLayer = element.gameObject().layer();
    currentSiblingIndex = element.GetSiblingIndex();
    // The other children keep their places while one is away.
    SetLayoutGroupEnabled(element.parent(), false);

    auto* rect = dynamic_cast<engine::RectTransform*>(&element);
    currentIsRect = rect != nullptr;
    engine::Vector2 worldSize;
    if (rect) {
        currentAnchorMin = rect->anchorMin();
        currentAnchorMax = rect->anchorMax();
        currentPivot = rect->pivot();
        currentAnchoredPosition = rect->anchoredPosition();
        currentSizeDelta = rect->sizeDelta();
        // Opposite corners give the real size. The sizeDelta of a stretched element holds only its
        // difference from the parent, so it would not do once the parent changes.
        const auto corners = rect->GetWorldCorners();
        worldSize = {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }

    engine::Vector3 target = element.position();
    engine::Camera* from = CameraUnderRoot(element);
    engine::Camera* to = CameraUnderRoot(stage);
    // Goes through screen space because the two cameras may see the same world point at different
    // places. Unless both are found, the world position is kept.
    if (from && to) target = to->ScreenToWorldPoint(from->WorldToScreenPoint(element.position()));
    element.SetParent(&stage, true);
    if (rect) {
        // Anchored to a point, so the stage's own size does not stretch it.
        const engine::Vector3 scale = stage.lossyScale();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Converts world size to the stage's units: a width of 4 under a scale of 0.02 becomes
        // 200. A zero scale skips the division.
        rect->SetSizeDelta({scale.x != 0 ? worldSize.x / scale.x : worldSize.x,
                            scale.y != 0 ? worldSize.y / scale.y : worldSize.y});
    }
    // Set after anchors and size, whose changes can move the element.
    element.SetPosition(target);
    element.gameObject().SetLayer(stage.gameObject().layer());
    return &element;
}

void UGUIMonolithTutorialHighlights::UnhighlightCurrent() {
    // An index of -1 means nothing is lifted, so a second call does nothing.
    if (currentHighlightIndex < 0 || currentHighlightIndex >= static_cast<int>(Highlights.size())) return;
    engine::Transform* element = Highlights[currentHighlightIndex].get();
    if (element && currentParent) {
        element->SetParent(currentParent.get(), true);
        element->SetPosition(currentPos);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(element); rect && currentIsRect) {
            // Anchors and pivot go first, as the anchored position is measured from them.
            rect->SetAnchors(currentAnchorMin, currentAnchorMax);
            rect->SetPivot(currentPivot);
            rect->SetSizeDelta(currentSizeDelta);
            rect->SetAnchoredPosition(currentAnchoredPosition);
        }
        element->gameObject().SetLayer(currentLayer);
        element->SetSiblingIndex(currentSiblingIndex);
        // Enabled last, so the group arranges its children with the element back in its old order.
        // If the home is gone, the element stays put and only the record is cleared.
        SetLayoutGroupEnabled(currentParent.get(), true);
    }
    currentHighlightIndex = -1;
    currentParent.reset();
    currentLayer = -1;
    currentSiblingIndex = -1;
}
