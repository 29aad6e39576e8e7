/*
 * Moves a texture offset by speed times frame time, so the pace does not depend on the frame rate.
 * Both components keep the running offset in currentUV and write it to their target on each
 * update.
 */
#include "core/util/TextureScrollUV.h"

#include "engine/media/Material.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace {
// The overshoot is dropped, not carried over: 0.99 + 0.02 gives 0, not 0.01.
float Wrap(float v) { return v <= -1 || v >= 1 ? 0 : v; }
}  // namespace

engine::Vector2 WrapScrolledUV(engine::Vector2 uv) { return {Wrap(uv.x), Wrap(uv.y)}; }

void TextureScrollUV::OnEnable() {
    // The original offset is read only once, since on a later enable the material would already
    // hold a scrolled one.
    if (firstEnable) {
        firstEnable = false;
        if (auto* graphic = GetComponent<engine::Graphic>()) {
            if (useSharedMaterial)
                mMat = graphic->sharedMaterial();
            else {
                // Called for its side effect of giving this graphic its own material; without it,
                // the scroll would move other graphics too.
                graphic->material();
                mMat = graphic->sharedMaterial();  // the graphic's own copy now
            }
        }
        if (mMat) originalUV = currentUV = mMat->mainTextureOffset();
    }
    if (resetOnEnable) currentUV = originalUV;
}

void TextureScrollUV::SynchronizeUVs() { currentUV = originalUV; }

void TextureScrollUV::Update() {
    currentUV = WrapScrolledUV(currentUV + scrollSpeed * engine::Time::deltaTime());
    if (mMat) mMat->SetMainTextureOffset(currentUV);
}

void UGUIRawImageScrollUV::Awake() {
    if (!image) image = GetComponent<engine::RawImage>();
    if (image) currentUV = image->uvRect().position();
}

void UGUIRawImageScrollUV::Update() {
    if (!image) return;
    currentUV = WrapScrolledUV(currentUV + scrollSpeed * engine::Time::deltaTime());
    engine::Rect uv = image->uvRect();
    image->SetUvRect({currentUV.x, currentUV.y, uv.width, uv.height});
}
