/*
 * Derives the camera size and a virtual resolution from the screen's aspect ratio. Awake turns the
 * design range into aspect limits and makes the first fit; after that a new fit runs only when the
 * pixel size changes. Aspect means width by height in landscape but height by width in portrait.
 */
#include "core/util/CCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace {
constexpr float kUnitsPerWorld = 200;
}  // namespace

void CCamera::Awake() {
    cam = GetComponent<engine::Camera>();
    // With a single design width, the width is fixed and the height follows from the aspect;
    // otherwise the height is fixed.
    matchWidth = minWidth == maxWidth;
    if (landscape) {
        minAspect = minWidth / std::min(minHeight, maxHeight);
        maxAspect = maxWidth / std::max(minHeight, maxHeight);
    } else {
        minAspect = minHeight / std::max(minWidth, maxWidth);
        maxAspect = maxHeight / std::min(minWidth, maxWidth);
    }
    UpdateCamera();
}

void CCamera::Update() {
    if (engine::Screen::width() != screenWidth || engine::Screen::height() != screenHeight) UpdateCamera();
}

void CCamera::UpdateCamera() {
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    aspect = landscape ? w / h : h / w;
    // Limits from an odd design range may come out reversed; clamp inside them either way.
    const float c = std::clamp(aspect, std::min(minAspect, maxAspect), std::max(minAspect, maxAspect));
    float size;
    if (landscape) {
        if (matchWidth) {
            width = minWidth / kUnitsPerWorld;
            height = width / c;
        } else {
            height = minHeight / kUnitsPerWorld;
            width = c * height;
        }
        size = aspect < minAspect ? width / aspect : height;
    } else {
        if (matchWidth) {
            width = minWidth / kUnitsPerWorld;
            height = c * width;
        } else {
            height = minHeight / kUnitsPerWorld;
            width = height / c;
        }
        // With the default 1080 x 1920 range, width is 5.4 and height 9.6. A 1080 x 2400 screen
        // has aspect 2.22, so size is 12 and the virtual size 1080 x 2400. A 1536 x 2048 screen
        // has aspect 1.33, so size stays 9.6 and the virtual size is 1440 x 1920.
        size = aspect < maxAspect ? height : aspect * width;
    }
    if (cam) cam->SetOrthographicSize(size);
    // Rounded, not cut: 7.2 units must give 1440, not 1439.
    virtualHeight = static_cast<int>(std::lround(size * kUnitsPerWorld));
    virtualWidth = static_cast<int>(std::lround(landscape ? virtualHeight * aspect : virtualHeight / aspect));
    if (onScreenSizeChanged) onScreenSizeChanged();
}

void WordUICamera::Awake() {
    // Set before the base Awake, whose first fit may already call a listener that uses the
    // instance.
    instance = this;
    CCamera::Awake();
}
