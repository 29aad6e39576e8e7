/*
 * Builds the plain scenes' backdrop in code: a main camera, a canvas rendered through it, a
 * gradient filling the canvas and, if asked for, a heading with a shadow. The three style
 * functions supply the colours, and Build turns a style into objects. Place does the layout for
 * both the background and the heading.
 */
#include "core/app/SceneBackdrop.h"

#include "core/util/CameraOperatorUGUI.h"
#include "core/util/ScreenCamera.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace SceneBackdrop {

namespace {

// Splits 0xRRGGBB into bytes: 0x16306B gives red 22, green 48, blue 107. Alpha is separate and
// defaults to opaque.
engine::Color Hex(uint32_t rgb, float a = 1) {
    return engine::Color::FromBytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255).WithAlpha(a);
}

// The object must already have a RectTransform, as the result of the lookup is dereferenced
// unchecked; Build creates its objects with one.
engine::RectTransform& Place(engine::GameObject& go, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    auto& rect = *go.GetComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace

// The values follow the field order of Style: bottom, top, heading shadow. Reordering the struct
// would silently swap the colours.
Style Lobby() { return {Hex(0x16306B), Hex(0x3F86D6), Hex(0x0B1A3D, 0.45f)}; }
Style Game() { return {Hex(0x3A1D6E), Hex(0x8A52D1), Hex(0x1E0C3D, 0.45f)}; }
Style Minigame() { return {Hex(0x0F4D4A), Hex(0x35A99A), Hex(0x06302C, 0.45f)}; }

engine::GameObject* Build(const Style& style, const std::string& heading) {
    engine::Camera& camera = ScreenCamera::CreateMainCamera();
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    ScreenCamera::RenderThrough(canvas->AddComponent<engine::Canvas>(), &camera);
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    // Full-screen screens hide the scene's canvas while they show.
    canvas->AddComponent<CameraOperatorUGUI>();

    engine::GameObject* background = engine::GameObject::Create<engine::RectTransform>("Background", canvas);
    background->SetTag(kBackgroundTag);
    // Anchors at opposite corners with a zero size delta make the background match the canvas at
    // any size.
    Place(*background, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& image = background->AddComponent<engine::Image>();
    // The background covers the whole canvas, so it must not take part in raycasts.
    image.SetRaycastTarget(false);
    auto& gradient = background->AddComponent<engine::Gradient>();
    gradient.SetColors({style.bottom, style.top});
    gradient.SetAngle(90);
    gradient.SetIgnoreRatio(false);

    if (!heading.empty()) {
        engine::GameObject* title = engine::GameObject::Create<engine::RectTransform>("Title", canvas);
        // Stretched along the top edge, so the width is relative: on a canvas 1080 wide, -140
        // leaves 940. The height is 260, and the top pivot with -360 puts the upper edge 360 below
        // the canvas top.
        Place(*title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -360}, {-140, 260});
        auto& text = title->AddComponent<engine::Text>();
        text.SetText(heading);
        text.SetFontSize(112);
        text.SetFontStyle(engine::FontStyle::Bold);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        // Best fit picks a size from 48 to 112, so a long heading shrinks to stay in its box.
        text.SetResizeTextForBestFit(true);
        text.SetResizeTextMinSize(48);
        text.SetResizeTextMaxSize(112);
        text.SetColor(engine::Color::white());
        text.SetRaycastTarget(false);
        auto& shadow = title->AddComponent<engine::Shadow>();
        shadow.SetEffectColor(style.headingShadow);
        shadow.SetEffectDistance({0, -8});
    }
    return canvas;
}

}  // namespace SceneBackdrop
