#pragma once
// Fits an orthographic camera to the screen: the design size range (world
// units x 200) gives the aspect limits; inside them the visible world follows
// the screen, outside them the design size is kept.
#include <functional>

#include "engine/object/Component.h"

namespace engine {
class Camera;
}

class CCamera : public engine::Behaviour {
public:
    bool landscape = false;
    float minWidth = 1080, minHeight = 1920, maxWidth = 1080, maxHeight = 1920;

    int virtualWidth = 0, virtualHeight = 0;
    int screenWidth = 0, screenHeight = 0;
    float aspect = 0;
    engine::Ref<engine::Camera> cam;
    bool matchWidth = false;
    float width = 0, height = 0;
    float minAspect = 0, maxAspect = 0;
    // Runs after every fit to a new screen size.
    std::function<void()> onScreenSizeChanged;

    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateCamera();
};

// The word screens' camera, reachable from anywhere.
class WordUICamera : public CCamera {
public:
    static inline engine::Ref<WordUICamera> instance;

protected:
    void Awake() override;
};
