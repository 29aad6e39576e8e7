#pragma once
// An image that shows the scene's background picture: after each scene load it
// copies the picture of the object tagged "background_image".
#include "engine/object/Component.h"

class FadeToBGTag : public engine::Behaviour {
public:
    static constexpr const char* kBackgroundTag = "background_image";

    // Copies the tagged object's picture, when there is one.
    void CopyBackground();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int sceneLoadedToken_ = 0;
};
