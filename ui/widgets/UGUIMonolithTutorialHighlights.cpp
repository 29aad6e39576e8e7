#include "ui/widgets/UGUIMonolithTutorialHighlights.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Layout.h"

namespace {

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
    if (index < 0 || index >= static_cast<int>(Highlights.size()) || !Highlights[index]) return nullptr;
    engine::Transform& element = *Highlights[index];
    currentHighlightIndex = index;
    currentParent = element.parent();
    currentPos = element.position();
    currentLayer = element.gameObject().layer();
    currentSiblingIndex = element.GetSiblingIndex();
    // The other children keep their places while one is away.
    SetLayoutGroupEnabled(element.parent(), false);

    engine::Vector3 target = element.position();
    engine::Camera* from = CameraUnderRoot(element);
    engine::Camera* to = CameraUnderRoot(stage);
    if (from && to) target = to->ScreenToWorldPoint(from->WorldToScreenPoint(element.position()));
    element.SetParent(&stage, true);
    element.SetPosition(target);
    element.gameObject().SetLayer(stage.gameObject().layer());
    return &element;
}

void UGUIMonolithTutorialHighlights::UnhighlightCurrent() {
    if (currentHighlightIndex < 0 || currentHighlightIndex >= static_cast<int>(Highlights.size())) return;
    engine::Transform* element = Highlights[currentHighlightIndex].get();
    if (element && currentParent) {
        element->SetParent(currentParent.get(), true);
        element->SetPosition(currentPos);
        element->gameObject().SetLayer(currentLayer);
        element->SetSiblingIndex(currentSiblingIndex);
        SetLayoutGroupEnabled(currentParent.get(), true);
    }
    currentHighlightIndex = -1;
    currentParent.reset();
    currentLayer = -1;
    currentSiblingIndex = -1;
}
