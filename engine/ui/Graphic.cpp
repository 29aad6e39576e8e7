/*
 * Handles the state a drawn element has whatever its content: tint, cross-fades, material, hit
 * test and dirty marks. A fade is started in CrossFadeColor, which lists the graphic in the shared
 * UiRegistry; TickFades then moves rendererColor_ once per call until the fade ends and the
 * graphic leaves the list. FinalColor joins the colours when a subclass draws. The registry holds
 * plain pointers, so disabling and destruction both take the graphic out of it.
 */
#include "engine/ui/Graphic.h"

#include <vector>

#include "engine/media/Material.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiParts.h"
#include "engine/ui/detail/UiRegistry.h"

namespace engine {

// The registry's fading list does not own its graphics, so an entry left behind would dangle in
// the next TickFades.
Graphic::~Graphic() {
    auto& reg = detail::UiRegistry::Get();
    reg.RemoveFading(this);
    reg.ForgetDrawn(this, depth_);
}

void Graphic::SetColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

// Marks nothing dirty, as FinalColor reads this colour anew. While a fade runs, the next Advance
// overwrites what is set here.
void Graphic::SetRendererColor(Color c) { rendererColor_ = c; }

void Graphic::SetRendererAlpha(float a) { rendererColor_.a = a; }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useAlpha && !useRGB) return;
    // Starting from the current colour makes unselected channels fade between equal values: an
    // alpha-only fade to 0 from (1, 0.5, 0.5, 1) ends at (1, 0.5, 0.5, 0).
    Color to = rendererColor_;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    auto& reg = detail::UiRegistry::Get();
    // Returning here also keeps a zero duration away from the division in Advance.
    if (duration <= 0 || !IsActive()) {
        fade_.active = false;
        reg.RemoveFading(this);
        rendererColor_ = to;
        return;
    }
    fade_.active = true;
    fade_.from = rendererColor_;
    fade_.to = to;
    fade_.duration = duration;
    fade_.elapsed = 0;
    fade_.unscaled = ignoreTimeScale;
    fade_.useAlpha = useAlpha;
    fade_.useRGB = useRGB;
    reg.AddFading(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(0, 0, 0, alpha), duration, ignoreTimeScale, true, false);
}

// Returns true once nothing is left to run, which tells TickFades to drop the graphic.
bool Graphic::Advance(float scaledDelta, float unscaledDelta) {
    if (!fade_.active) return true;
    fade_.elapsed += fade_.unscaled ? unscaledDelta : scaledDelta;
    // With a duration of 0.5 and 0.2 elapsed, t is 0.4; a long frame is held at 1.
    float t = Mathf::Clamp01(fade_.elapsed / fade_.duration);
    rendererColor_ = Color::Lerp(fade_.from, fade_.to, t);
    if (t >= 1) {
        rendererColor_ = fade_.to;
        fade_.active = false;
    }
    return !fade_.active;
}

void Graphic::TickFades() {
    auto& reg = detail::UiRegistry::Get();
    if (reg.fading.empty()) return;
    float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    std::vector<Graphic*> running = reg.fading;  // finishing fades leave the list
    for (Graphic* g : running)
        if (g->Advance(dt, udt)) reg.RemoveFading(g);
}

// A disabled canvas is passed over and the walk goes on upwards.
Canvas* Graphic::canvas() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Canvas* c = detail::PartsOf(*g).canvas; c && c->enabled()) return c;
    return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActive()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
    // Once a group ignores its parents, groups further up are no longer asked, but raycast filters
    // there still are.
    bool groupsDone = false;
    for (const GameObject* g = &gameObject(); g; g = g->parent()) {
        bool stopAbove = false, ignoreParents = false;
        const detail::UiParts& parts = detail::PartsOf(*g);
        if (Canvas* canvas = parts.canvas; canvas && canvas->enabled() && canvas->overrideSorting()) stopAbove = true;
        if (!groupsDone)
            for (const CanvasGroup* group : parts.canvasGroups) {
                if (!group->enabled()) continue;
                if (!group->blocksRaycasts()) return false;
                if (group->ignoreParentGroups()) ignoreParents = true;
            }
        for (const auto& filter : parts.filters)
            if (filter.active() && !filter.ptr->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        // Applied after the loops, so the other groups on the same object still count. The same
        // goes for stopAbove: a sorting canvas ends the walk only after its own object was
        // checked.
        if (ignoreParents) groupsDone = true;
        if (stopAbove) break;
    }
    return true;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() { OnVerticesDirty(); }

void Graphic::SetLayoutDirty() {
    if (!gameObject().activeInHierarchy()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

Color Graphic::FinalColor(float alpha) const {
    Color c = color_ * rendererColor_;
    c.a *= alpha;
    return c;
}

std::shared_ptr<Material> Graphic::sharedMaterial() const {
    // ownsMaterial_ stays false, so a later material() call still makes a private copy.
    if (!material_) material_ = std::make_shared<Material>();
    return material_;
}

void Graphic::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Ownership ends here, so the next material() call copies the new material instead of changing
    // it for its other users.
    ownsMaterial_ = false;
}

Material& Graphic::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

// A running fade is not copied: the clone keeps the tint reached so far.
void Graphic::CopyStateFrom(const Component& original) {
    if (auto* g = dynamic_cast<const Graphic*>(&original)) {
        color_ = g->color_;
        rendererColor_ = g->rendererColor_;
        raycastTarget_ = g->raycastTarget_;
        // A clone shares what the original shares and copies what it owns.
        material_ = g->ownsMaterial_ && g->material_ ? std::make_shared<Material>(*g->material_) : g->material_;
        ownsMaterial_ = g->ownsMaterial_;
    }
}

void Graphic::OnEnable() {
    UIBehaviour::OnEnable();
    SetAllDirty();
}

void Graphic::OnDisable() {
    auto& reg = detail::UiRegistry::Get();
    fade_.active = false;
    reg.RemoveFading(this);
    // Needs the old depth_, so it must come before the reset to -1.
    reg.ForgetDrawn(this, depth_);
    depth_ = -1;
    // The layout the graphic sat in loses an element.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

}  // namespace engine
