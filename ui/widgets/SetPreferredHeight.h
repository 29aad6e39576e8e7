#pragma once
// Makes a layout element at least as tall as its canvas (plus an offset), when
// it starts and whenever its rectangle changes size.
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Canvas;
class LayoutElement;
class RectTransform;
}  // namespace engine

class SetPreferredHeight : public engine::UIBehaviour {
public:
    bool matchCanvasHeight = false;
    float heightOffset = 0;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;

    void Apply();

protected:
    void Awake() override;
    void Start() override { Apply(); }
    void OnRectTransformDimensionsChange() override { Apply(); }
};
