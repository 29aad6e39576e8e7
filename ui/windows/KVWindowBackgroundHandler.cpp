/*
 * Chooses what is drawn behind the windows of a queue and moves between the choices. Build creates
 * the objects once, all switched off, under a canvas whose alpha drives the fades.
 * HandleWindowShowing turns a window's setting into a state, and SwitchTo decides whether to fade
 * in, fade out or swap at once. FadeIn then applies the state's row of the object table and sets
 * or animates the alpha. The calls share currentState, which changes as soon as a switch is
 * requested, and fadingTween, the fade in progress.
 */
#include "ui/windows/KVWindowBackgroundHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/windows/MXRWindowSetting.h"
#include "engine/render/TextureRegistry.h"

using Type = KVWindowBackgroundHandler::KVWindowBackgroundType;

namespace {

constexpr const char* kVignetteSprite = "windows/vignette";

// Clear in the middle, darkening towards the corners; made at the size of the
// reference canvas it covers.
std::shared_ptr<const engine::render::Sprite> VignetteSprite() {
    // The sprite is cached by name, so the pixel loop runs only on a miss; Build alone asks for it
    // twice.
    auto& cache = engine::render::SpriteCache::Default();
    if (auto found = cache.Find(kVignetteSprite)) return found;
    constexpr int kWidth = 1080, kHeight = 1920;
    auto texture = engine::render::TextureRegistry::Make(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Pixel centres are mapped to -1..1 on both axes, so the shading follows the canvas's
            // proportions as an ellipse. Dividing by the square root of 2 puts the corners at a
            // distance of about 1.
            const float dx = (x + 0.5f) / kWidth * 2 - 1;
            const float dy = (y + 0.5f) / kHeight * 2 - 1;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f));
            // The inner quarter of the distance stays fully clear, and the rest follows a
            // smoothstep curve. A distance of 0.625 gives t = 0.5 and a weight of 0.25 * 2 = 0.5,
            // so an alpha of about 128.
            const float t = std::clamp((d - 0.25f) / 0.75f, 0.0f, 1.0f);
            const auto a = static_cast<uint8_t>(std::lround(255 * t * t * (3 - 2 * t)));
            uint8_t* p = texture->at(x, y);
            p[0] = p[1] = p[2] = 0;  // premultiplied black
            p[3] = a;
        }
    auto sprite = engine::render::Sprite::Whole(kVignetteSprite, texture);
    cache.Add(sprite);
    return sprite;
}

engine::GameObject* FullScreen(const char* name, engine::GameObject& parent) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    // Anchors on the parent's opposite corners with no extra size keep the rectangle equal to the
    // parent's, whatever size that has.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return go;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

KVWindowBackgroundHandler& KVWindowBackgroundHandler::Build(engine::GameObject& root) {
    auto& handler = root.AddComponent<KVWindowBackgroundHandler>();
    engine::GameObject* canvas = FullScreen("alphaCanvas", root);
    handler.alphaCanvas = &canvas->AddComponent<engine::CanvasGroup>();
    handler.alphaCanvas->SetAlpha(0);

    engine::GameObject* darken = FullScreen("bg_darken", *canvas);
    auto& flat = darken->AddComponent<engine::Image>();
    flat.SetSprite("shape/white");
    flat.SetColor(engine::Color(0.02f, 0.03f, 0.08f, 0.745f));
    handler.bg_darken = darken;

    engine::GameObject* vignette = FullScreen("bg_vignette", *canvas);
    auto& soft = vignette->AddComponent<engine::Image>();
    soft.SetSprite(VignetteSprite());
    soft.SetColor(engine::Color(1, 1, 1, 0.8f));
    handler.bg_vignette = vignette;

    engine::GameObject* vignetteDark = FullScreen("bg_vignette_dark", *canvas);
    auto& under = vignetteDark->AddComponent<engine::Image>();
    under.SetSprite("shape/white");
    under.SetColor(engine::Color(0, 0, 0, 0.45f));
    // The edge is a child of the flat layer's object, so switching bg_vignette_dark on or off
    // covers both layers.
    auto* edge = FullScreen("edge", *vignetteDark);
    auto& hard = edge->AddComponent<engine::Image>();
    hard.SetSprite(VignetteSprite());
    hard.SetColor(engine::Color(1, 1, 1, 1));
    handler.bg_vignette_dark = vignetteDark;

    // No snapshot of the scene is taken here: a dimmed cool veil stands in for it.
    engine::GameObject* blurred = FullScreen("bg_blurred", *canvas);
    auto& veil = blurred->AddComponent<engine::Image>();
    veil.SetSprite("shape/white");
    veil.SetColor(engine::Color(0.55f, 0.6f, 0.7f, 0.85f));
    handler.bg_blurred = blurred;

    // This matches the UNBLOCKED state that currentState starts with. SwitchTo returns early for
    // an unchanged state, so nothing would put these objects right later.
    for (engine::GameObject* o : {darken, vignette, vignetteDark, blurred}) o->SetActive(false);
    canvas->SetActive(false);
    return handler;
}

// Blurred types need more than one render target. With a single one, BLUR_TRANSLUCENT falls back
// to DARKEN and BLUR_EXCLUSIVE to EXCLUSIVE; a null setting also gives DARKEN.
void KVWindowBackgroundHandler::HandleWindowShowing(MXRWindowSetting* setting) {
    const bool singleTarget = engine::SystemInfo::supportedRenderTargetCount() <= 1;
    if (!setting || (setting->backgroundType == Type::BLUR_TRANSLUCENT && singleTarget)) {
        // Set apart from the switch because SwitchTo does nothing when the state is already
        // DARKEN, while the alpha still has to be brought up to date.
        SetDarkenedBackgroundAlpha(MetaGameBehavior::Current().WindowManagerBackgroundAlpha());
        SwitchTo(Type::DARKEN);
        return;
    }
    if (setting->backgroundType == Type::BLUR_EXCLUSIVE && singleTarget) {
        SwitchTo(Type::EXCLUSIVE);
        return;
    }
    SwitchTo(setting->backgroundType);
}

void KVWindowBackgroundHandler::CloseBackgrounds() { SwitchTo(Type::UNBLOCKED); }

void KVWindowBackgroundHandler::SetDarkenedBackgroundAlpha(float alpha) {
    if (!bg_darken) return;
    auto* image = bg_darken->GetComponent<engine::Image>();
    if (!image) return;
    // Only the image component is switched here; the object's active flag belongs to ApplyObjects.
    // The stored colour keeps its earlier alpha until a nonzero value arrives.
    if (alpha == 0) {
        image->SetEnabled(false);
        return;
    }
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
    image->SetEnabled(true);
}

// A repeated state leaves the picture alone, so consecutive windows with the same background cause
// no new fade. The new state is recorded before any fade ends: a window shown during a fade-out
// therefore finds UNBLOCKED as the old state and goes straight to FadeIn, which kills the outgoing
// tween.
void KVWindowBackgroundHandler::SwitchTo(Type state) {
    if (state == currentState) return;
    const Type old = currentState;
    currentState = state;
    switch (old) {
        case Type::UNBLOCKED:
        case Type::INVISIBLE: FadeIn(state, fadeDuration); return;
        case Type::EXCLUSIVE:
            if (alphaCanvas) {
                // EXCLUSIVE leaves the canvas active at alpha 0, so it is reset here and the next
                // state fades in as if from nothing.
                alphaCanvas->SetAlpha(0);
                alphaCanvas->gameObject().SetActive(false);
            }
            FadeIn(state, fadeDuration);
            return;
        default: break;
    }
    // With the default duration, DARKEN to UNBLOCKED takes 0.3 seconds, while DARKEN to VIGNETTE
    // gets 0 and takes the immediate path below.
    const float d = state == Type::UNBLOCKED || state == Type::INVISIBLE ? fadeDuration : 0.0f;
    // Between two windows the swap happens at once, within the frame.
    if (!alphaCanvas || d <= 0) {
        FadeIn(state, d);
        return;
    }
    if (fadingTween) fadingTween.Kill();
    engine::Ref<KVWindowBackgroundHandler> self(this);
    // The old objects stay on until the alpha reaches 0; applying the new row earlier would make
    // the background vanish at the start of its fade. The reference covers a handler destroyed in
    // the meantime.
    fadingTween = engine::tween::Fade(*alphaCanvas, 0, d).SetUpdate(true).OnComplete([self, state, d] {
        if (self) self->FadeIn(state, d);
    });
}

// Replaces the running fade, so that two tweens never drive the same alpha, then applies the
// objects before the alpha changes.
void KVWindowBackgroundHandler::FadeIn(Type state, float duration) {
    if (fadingTween) fadingTween.Kill();
    fadingTween = engine::Tween();
    ApplyObjects(state);
    // These two states show no background object, so there is nothing to fade in and the alpha
    // stays as it is.
    if (state == Type::UNBLOCKED || state == Type::INVISIBLE || !alphaCanvas) return;
    alphaCanvas->SetAlpha(0);
    alphaCanvas->gameObject().SetActive(true);
    // The canvas stays active at alpha 0 for EXCLUSIVE, with the previous window's objects
    // untouched beneath it.
    if (state == Type::EXCLUSIVE) return;
    if (duration <= 0) {
        alphaCanvas->SetAlpha(1);
        return;
    }
    fadingTween = engine::tween::Fade(*alphaCanvas, 1, duration).SetUpdate(true);
}

void KVWindowBackgroundHandler::ApplyObjects(Type state) {
    // darken, vignette, dark vignette, blurred; the canvas object separately.
    struct Row {
        Type state;
        int objects[4];  // 1 on, 0 off, -1 keep
        int canvas;
    };
    // A canvas value of -1 leaves the canvas to FadeIn, which activates it for those states
    // itself. The EXCLUSIVE row changes nothing at all. A new state needs a row here, since a
    // state without one would leave the previous objects showing.
    static constexpr Row kTable[] = {
        {Type::UNBLOCKED, {0, 0, 0, 0}, 0},         {Type::DARKEN, {1, 0, 0, 0}, -1},
        {Type::VIGNETTE, {0, 1, 0, 0}, -1},         {Type::VIGNETTE_DARK, {0, 0, 1, 0}, -1},
        {Type::INVISIBLE, {0, 0, 0, 0}, 1},         {Type::BLUR_TRANSLUCENT, {0, 0, 0, 1}, 1},
        {Type::EXCLUSIVE, {-1, -1, -1, -1}, -1},    {Type::BLUR_EXCLUSIVE, {0, 0, 0, 1}, 1},
    };
    for (const Row& row : kTable) {
        if (row.state != state) continue;
        // The order must match the columns of Row::objects, as the two are paired by index.
        const engine::Ref<engine::GameObject>* objects[4] = {&bg_darken, &bg_vignette, &bg_vignette_dark, &bg_blurred};
        for (int i = 0; i < 4; ++i)
            if (row.objects[i] >= 0) SetActive(*objects[i], row.objects[i] == 1);
        if (row.canvas >= 0 && alphaCanvas) alphaCanvas->gameObject().SetActive(row.canvas == 1);
        return;
    }
}
