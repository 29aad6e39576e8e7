#pragma once
// Canvases: where UI trees are drawn and in which order.
//
// A root canvas in screen-space overlay mode is sized to the screen (divided by
// its scale factor) and lives in screen points: world units are pixels with the
// origin at the bottom-left. In screen-space camera mode it is placed
// `planeDistance` in front of its camera and sized to the camera's viewport; its
// world units are the camera's. Without a camera it behaves as an overlay.
//
// Draw order: camera canvases first, by camera depth, then sorting layer, then
// sorting order, then hierarchy order; overlay canvases after them by sorting
// layer, sorting order and hierarchy. A nested canvas with overrideSorting is
// sorted as a canvas of its own (with its root's camera); without it, it is
// drawn in place. A disabled canvas hides what it holds.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Named sorting layers and their order. "Default" (value 0) always exists; an
// unknown name sorts as "Default" and is logged once.
class SortingLayer {
public:
    // Layers from back to front. "Default" is added at the front when missing.
    static void SetLayers(const std::vector<std::string>& namesBackToFront);
    static const std::vector<std::string>& layers();
    // Position relative to "Default": layers listed before it are negative.
    static int GetLayerValueFromName(const std::string& name);
    static bool Exists(const std::string& name);
    static void Reset();  // just "Default"
};

class Canvas : public UIBehaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const;  // a nested canvas follows its root
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);

    bool isRootCanvas() const;
    // The topmost canvas above (itself when it is a root).
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit. Set by a CanvasScaler on a root canvas
    // (SetScaleFactor for one without); a nested canvas reports its root's.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    // The camera events for this canvas are computed with: the world camera in
    // camera mode, null for overlays (screen points are world points).
    Camera* eventCamera() const;
    // The screen area the canvas covers (screen points).
    Rect pixelRect() const;
    // Sort position in the last drawn frame (-1: not drawn).
    int renderOrder() const { return renderOrder_; }

    // A root canvas sizes and places its rect to fit the screen or its camera.
    // Runs every frame before layout; cheap when nothing changed.
    void FitToScreen();

    // Runs pending layout rebuilds now (what the frame does before drawing).
    static void ForceUpdateCanvases();

    void CopyStateFrom(const Component& original) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class UiSystem;
    friend struct UiDrawer;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    int renderOrder_ = -1;
    long enableSerial_ = 0;
};

// Scales a root canvas for the screen: a fixed factor, or so that a portrait
// reference resolution fits the screen by width, height or a blend of both.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ~CanvasScaler() override;

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution);  // non-positive axes are ignored
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { match_ = mode; }
    // 0: match the width, 1: match the height, blended logarithmically between.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float value);
    // For ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    // The factor for a screen of the given size.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Writes the factor to the canvas on this object (root canvases only).
    void Handle();

    void CopyStateFrom(const Component& original) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1080, 1920};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine
