#pragma once
// Scrolling textures: the offset moves by scrollSpeed per second and each
// coordinate restarts at 0 once it reaches -1 or 1.
// - TextureScrollUV moves its graphic's main-texture offset, in the graphic's
//   own material unless useSharedMaterial (which moves every graphic sharing it).
// - UGUIRawImageScrollUV moves a raw image's uv rectangle, keeping its size.
#include <memory>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class Material;
class RawImage;
}  // namespace engine

class TextureScrollUV : public engine::Behaviour {
public:
    engine::Vector2 scrollSpeed;
    engine::Vector2 currentUV;
    // Every enable starts again from the original offset.
    bool resetOnEnable = false;
    bool firstEnable = true;
    engine::Vector2 originalUV;
    bool useSharedMaterial = false;
    std::shared_ptr<engine::Material> mMat;

    // Back to the original offset.
    void SynchronizeUVs();

protected:
    void OnEnable() override;
    void Update() override;
};

class UGUIRawImageScrollUV : public engine::Behaviour {
public:
    engine::Vector2 scrollSpeed;
    engine::Vector2 currentUV;
    engine::Ref<engine::RawImage> image;

protected:
    void Awake() override;
    void Update() override;
};

// The wrap both scrollers use: a coordinate at or beyond -1 or 1 restarts at 0.
engine::Vector2 WrapScrolledUV(engine::Vector2 uv);
