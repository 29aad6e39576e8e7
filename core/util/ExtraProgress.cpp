/*
 * Builds the plain and the flexible bar from one template function and sizes the plain bar's fill.
 * SetCurrent stores a value and redraws; the first redraw measures the full width, and ApplyWidth
 * scales it by the progress.
 */
#include "core/util/ExtraProgress.h"

#include <type_traits>

#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "core/util/ExtraProgressFlexible.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A dark rounded track with a fill that grows from its left edge; the track's
// width is the full width.
template <class Bar>
void BuildBar(engine::GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 60});
    WidgetStyle::ShapeImage(root, "shape/rounded_panel/30", WidgetStyle::Hex(0x0B1A3D, 0.55f)).SetRaycastTarget(false);
    engine::GameObject* fill = engine::GameObject::Create<engine::RectTransform>("Fill", &root);
    // Anchored and pivoted at the left edge, so a change of width moves only the right end.
    WidgetStyle::Place(*fill, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {640, 0});
    WidgetStyle::ShapeImage(*fill, "shape/rounded_panel/30", WidgetStyle::Hex(0xFFC53D)).SetRaycastTarget(false);
    // Added before the bar, whose Initialize then finds this skipper on the object.
    if constexpr (std::is_same_v<Bar, ExtraProgressFlexible>) fill->AddComponent<FrameSkipper>();
    auto& bar = fill->AddComponent<Bar>();
    bar.sourceTransform = root.GetComponent<engine::RectTransform>();
}

}  // namespace

void ExtraProgress::RegisterTemplate() { engine::Templates::Register(kTemplatePath, BuildBar<ExtraProgress>); }

// The flexible bar shares the look (its builder lives here with the other one).
void ExtraProgressFlexible::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, BuildBar<ExtraProgressFlexible>);
}

// Setting target alone redraws nothing, so set it before calling this.
void ExtraProgress::SetCurrent(float value) {
    _current = value;
    Redraw();
}

void ExtraProgress::Initialize() {
    rt = GetComponent<engine::RectTransform>();
    if (sourceTransform)
        maxWidth = sourceTransform->rect().width;
    else if (rt)
        maxWidth = rt->rect().width;
    hasInitialized = true;
}

void ExtraProgress::Redraw() {
    if (!hasInitialized) Initialize();
    // Avoids dividing by zero; the value stays stored and the width unchanged.
    if (target == 0) return;
    ApplyWidth();
}

void ExtraProgress::ApplyWidth() {
    if (!rt) return;
    // With maxWidth 640 and target 40, a current of 10 gives 160, and 50 is clamped to 640.
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, maxWidth * engine::Mathf::Clamp01(_current / target));
}
