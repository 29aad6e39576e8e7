/*
 * Awake finds the canvas group and remembers the material's starting colour; Update then derives
 * the faded colour from that stored one each frame and writes it to the material.
 */
#include "ui/widgets/effects/RendererMatchCanvasAlpha.h"

#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

engine::Material* RendererMatchCanvasAlpha::RendererMaterial() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) return &particles->material;
    if (auto* graphic = GetComponent<engine::Graphic>()) return &graphic->material();
    return nullptr;
}

float RendererMatchCanvasAlpha::TargetAlpha(float groupAlpha) const {
    // A stored alpha of 0.5 under a group at 0.4 gives 0.2. With the switch off the group's alpha
    // passes through unclamped.
    return multiplyByStoredAlpha ? storedColor.a * engine::Mathf::Clamp01(groupAlpha) : groupAlpha;
}

void RendererMatchCanvasAlpha::Awake() {
    canvasGroup = GetComponentInParent<engine::CanvasGroup>(true);
    // Must be read before the first Update writes: taking the colour back from the material each
    // frame would compound the fade.
    if (engine::Material* m = RendererMaterial()) storedColor = m->GetColor(colorProperty);
}

void RendererMatchCanvasAlpha::Update() {
    engine::Material* m = RendererMaterial();
    if (!m) return;
    engine::Color c = storedColor;
    c.a = TargetAlpha(canvasGroup ? canvasGroup->alpha() : 1.0f);
    m->SetColor(colorProperty, c);
}
