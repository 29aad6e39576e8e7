/*
 * Awake looks for the nearest ancestor that carries a mask, and Start turns that ancestor's rect
 * into a clip area and writes it to the particle materials at and below this object. Start relies
 * on the rect found in Awake and leaves the materials untouched when there is none.
 */
#include "ui/widgets/VFXClip.h"

#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

void VFXClip::Awake() {
    // The search begins at the parent, so a mask on this object itself does not count.
    for (engine::GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->GetComponent<engine::Mask>() || g->GetComponent<engine::RectMask2D>()) {
            rectTrans = g->GetComponent<engine::RectTransform>();
            return;
        }
}

void VFXClip::Start() {
    if (!rectTrans) return;
    if (auto* enclosing = gameObject().GetComponentInParent<engine::Canvas>(true)) canvas = &enclosing->transform();
    materialList.clear();
    for (engine::ParticleSystem* particles : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        materialList.emplace_back(particles);
    canvasScale = canvas ? canvas->localScale().x : 1;
    // Rect sizes are in canvas units and are scaled to match the world position used below: width
    // 400 under a canvas scale of 0.01 gives a half width of 2.
    halfWidth = canvasScale * rectTrans->rect().width * 0.5f;
    halfHeight = canvasScale * rectTrans->rect().height * 0.5f;
    const engine::Vector4 area = CalculateArea(rectTrans->position());
    for (const auto& particles : materialList) {
        if (!particles) continue;
        particles->material.SetInt("_IsClip", 1);
        particles->material.SetVector("_Area", area);
    }
}

engine::Vector4 VFXClip::CalculateArea(engine::Vector3 position) const {
    return {position.x - halfWidth, position.y - halfHeight, position.x + halfWidth, position.y + halfHeight};
}
