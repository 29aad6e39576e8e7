/*
 * Delivers rect, canvas group and canvas changes to UI components as virtual callbacks. The
 * dispatchers test IsActive just before each call and run it through Guarded, so an exception from
 * one component is logged and the others still hear of the change. OnEnable invalidates the
 * object's cached parts, the list that DispatchDimensionsChange walks.
 */
#include "engine/ui/UIBehaviour.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/UiParts.h"

namespace engine {

namespace {
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(what) + ": unknown exception");
    }
}
}  // namespace

RectTransform* UIBehaviour::rectTransform() const { return detail::AsRect(&transform()); }

void UIBehaviour::OnEnable() {
    UiSystem::Install();
    // A component that just arrived may sit where a removed one was.
    detail::InvalidateParts(gameObject());
}

void UIBehaviour::OnTransformParentChanged() {
    OnCanvasGroupChanged();
    OnCanvasHierarchyChanged();
}

void UIBehaviour::DispatchDimensionsChange(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    // The list is fetched again on each pass and walked by index, since a callback may add or
    // remove components and leave a held reference or iterator dangling.
    for (size_t i = 0;; ++i) {
        const auto& list = detail::PartsOf(object).uiBehaviours;
        if (i >= list.size()) break;
        UIBehaviour* b = list[i];
        if (b->IsActive()) Guarded("OnRectTransformDimensionsChange", [b] { b->OnRectTransformDimensionsChange(); });
    }
}

void UIBehaviour::DispatchCanvasGroupChanged(GameObject& root) {
    for (UIBehaviour* b : root.GetComponentsInChildren<UIBehaviour>())
        if (b->IsActive()) Guarded("OnCanvasGroupChanged", [b] { b->OnCanvasGroupChanged(); });
}

void UIBehaviour::DispatchCanvasHierarchyChanged(GameObject& root) {
    for (UIBehaviour* b : root.GetComponentsInChildren<UIBehaviour>())
        if (b->IsActive()) Guarded("OnCanvasHierarchyChanged", [b] { b->OnCanvasHierarchyChanged(); });
}

}  // namespace engine
