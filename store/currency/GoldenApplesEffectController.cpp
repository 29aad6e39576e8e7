/*
 * Drives a screen-wide glow from an answer streak. PlayEffects turns the streak into an index
 * shared by three strength tables, and TweenTo moves the glow and star speed towards the chosen
 * entries while the emission rate is set at once. StopEffects returns to entry 0. Scene events
 * hide and restore the objects, and banner events resize the area; these subscriptions are held as
 * tokens from Awake and Start until OnDestroy.
 */
#include "store/currency/GoldenApplesEffectController.h"

#include "core/app/App.h"
#include "core/app/SceneDictator.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsUIController.h"

using WidgetStyle::Hex;

namespace {
constexpr int kTitleWithoutEffect = 18;
}

// Scaling by the frame time keeps the turn independent of the frame rate: at speed 100, a frame of
// 0.02 s lowers the z angle by 2 degrees.
void UIRotator::Update() {
    engine::Transform& t = transform();
    engine::Vector3 angles = t.localEulerAngles();
    angles.z -= speed * engine::Time::deltaTime();
    t.SetLocalEulerAngles(angles);
}

void GoldenApplesEffectController::Awake() {
    MonoSingleton<GoldenApplesEffectController>::Awake();
    // The base Awake may have marked this object for destruction; it must then not subscribe to
    // anything.
    if (gameObject().markedForDestroy()) return;
    if (static_cast<int>(App::Game()) == kTitleWithoutEffect) {
        engine::Destroy(&gameObject());
        return;
    }
    SceneDictator* scenes = SceneDictator::Instance();
    if (!scenes) return;
    // The listeners hold a reference that they test before use, so a call that arrives after this
    // object is gone does nothing.
    engine::Ref<GoldenApplesEffectController> self(this);
    loadedToken_ = scenes->OnSceneLoaded.Add([self](SceneType type) {
        if (self) self->OnSceneLoaded(type);
    });
    unloadedToken_ = scenes->OnSceneUnloaded.Add([self](SceneType type) {
        if (self) self->OnSceneUnloaded(type);
    });
}

void GoldenApplesEffectController::Start() {
    engine::Ref<GoldenApplesEffectController> self(this);
    adToken_ = AdsUIController::onAdToggled.Add([self] {
        if (self) self->OnAdToggled();
    });
    // Rest comes first, then each child is switched on while the parent is switched off. From
    // there the parent's active state alone decides whether the group shows, apart from the
    // particles, which the scene handlers also switch themselves.
    StopEffects();
    if (effectParent) {
        engine::Transform& parent = effectParent->transform();
        for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->gameObject().SetActive(true);
        effectParent->SetActive(false);
    }
    // Assumes no banner until the first toggle event reports one.
    ResizeParticleArea(0);
}

void GoldenApplesEffectController::OnDestroy() {
    // The scene singleton may already be gone during teardown, so its existence is tested before
    // it is fetched. The ad event is static and needs no such test. A token of 0 means that no
    // subscription was made.
    if (SceneDictator::InstanceExists()) {
        SceneDictator* scenes = SceneDictator::Instance();
        if (loadedToken_) scenes->OnSceneLoaded.Remove(loadedToken_);
        if (unloadedToken_) scenes->OnSceneUnloaded.Remove(unloadedToken_);
    }
    if (adToken_) AdsUIController::onAdToggled.Remove(adToken_);
    loadedToken_ = unloadedToken_ = adToken_ = 0;
}

void GoldenApplesEffectController::TweenTo(float glowAlpha, float rotationSpeed, float starAlpha) {
    // Running tweens are ended first; otherwise an old and a new one would write the same value in
    // turn.
    glowTween_.Kill();
    rotationTween_.Kill();
    if (borderGlow) glowTween_ = engine::tween::Fade(*borderGlow, glowAlpha, tweeningDuration);
    if (starRotation) {
        engine::Ref<UIRotator> rotator = starRotation;
        // The speed is read through a getter, so a change in mid-tween continues from the current
        // speed. Both functions test the rotator, which can be destroyed while the tween runs.
        rotationTween_ = engine::Tweens::To([rotator] { return rotator ? rotator->speed : 0.0f; },
                                           [rotator](float v) {
                                               if (rotator) rotator->speed = v;
                                           },
                                           rotationSpeed, tweeningDuration);
    }
    // A negative alpha means "leave the star alone": neither its picture nor a fade already under
    // way is touched.
    if (starAlpha >= 0 && starTexture) {
        starTween_.Kill();
        starTween_ = engine::tween::Fade(*starTexture, starAlpha, tweeningDuration);
    }
}

void GoldenApplesEffectController::StopEffects() {
    if (borderParticles) borderParticles->emission.rateOverTime = static_cast<float>(particleRateOverTimeValues[0]);
    if (effectParent) effectParent->SetActive(false);
    // Entry 0 holds zero for both glow and speed, and a star alpha of 0 still passes the test in
    // TweenTo, so the star fades out too.
    TweenTo(borderAlphaValues[0], starRotationSpeedValues[0], 0);
}

// Streak n uses entry n - 1. A streak of 5, with a start count of 5 or less, gives glow 0.32, star
// speed 40 and 16 particles a second.
void GoldenApplesEffectController::PlayEffects(int streak) {
    const int start = MetaGameBehavior::Current().WordStreakStartCount();
    // A streak below 1 has no table entry: it rests like one below the start.
    if (streak < start || streak < 1) return StopEffects();
    // Reaching the start count exactly is what reveals the group and fades the star in; longer
    // streaks change the strength alone.
    if (streak == start) {
        if (effectParent) effectParent->SetActive(true);
        if (starTexture) {
            starTween_.Kill();
            starTween_ = engine::tween::Fade(*starTexture, kStarShownAlpha, tweeningDuration);
        }
    }
    // The tables end at 11. A longer streak returns here and keeps the strength already set, which
    // also keeps the index in range.
    if (streak > effectLevelCount) return;
    const size_t entry = static_cast<size_t>(streak - 1);
    // The -1 protects the star fade that may have just begun above.
    TweenTo(borderAlphaValues[entry], starRotationSpeedValues[entry], -1);
    if (borderParticles) borderParticles->emission.rateOverTime = static_cast<float>(particleRateOverTimeValues[entry]);
}

void GoldenApplesEffectController::OnSceneLoaded(SceneType type) {
    if (type != SceneType::Leagues && type != SceneType::Store) return;
    if (effectParent) effectParent->SetActive(false);
    if (borderParticles) borderParticles->gameObject().SetActive(false);
}

void GoldenApplesEffectController::OnSceneUnloaded(SceneType type) {
    if (type != SceneType::Leagues && type != SceneType::Store) return;
    // At rest this reveals nothing new, as glow alpha, star alpha and emission rate all rest at 0.
    if (effectParent) effectParent->SetActive(true);
    if (borderParticles) borderParticles->gameObject().SetActive(true);
}

void GoldenApplesEffectController::OnAdToggled() {
    AdsUIController* ads = AdsUIController::Instance();
    // Without an ads controller the height counts as 0, which drops the bottom edge back to the
    // full area.
    const float banner = ads ? ads->GetBannerAdHeight() : 0.0f;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
        engine::Vector2 offset = rect->offsetMin();
        offset.y = banner;
        rect->SetOffsetMin(offset);
    }
    ResizeParticleArea(banner);
}

void GoldenApplesEffectController::ResizeParticleArea(float bannerHeight) {
    if (!borderParticles) return;
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    // A nested canvas may cover only part of the screen, so the root canvas is measured instead.
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    auto* rect = canvas ? dynamic_cast<engine::RectTransform*>(&canvas->transform()) : nullptr;
    if (!rect) return;
    const engine::Vector3 scale = rect->localScale();
    const engine::Rect area = rect->rect();
    // The canvas size is turned into scaled units and cut by 0.2 on both axes. With scale 0.01, an
    // area of 1080 by 1920 and a banner of 120, the box is 10.6 wide and 17.8 high.
    borderParticles->shape.scale = {scale.x * area.width - 0.2f, scale.y * (area.height - bannerHeight) - 0.2f, 0};
}

void GoldenApplesEffectController::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    auto& controller = root.AddComponent<GoldenApplesEffectController>();
    auto* parent = engine::GameObject::Create<engine::RectTransform>("EffectParent", &root);
    WidgetStyle::Stretch(*parent);
    controller.effectParent = parent;

    auto* glow = engine::GameObject::Create<engine::RectTransform>("BorderGlow", parent);
    WidgetStyle::Stretch(*glow);
    engine::Image& glowImage = WidgetStyle::ShapeImage(*glow, "UI/Effects/golden_glow_frame", Hex(0xFFD23F, 0));
    glowImage.SetType(engine::Image::Type::Sliced);
    // Pictures that cover the screen must not take touches meant for the game below; the particles
    // and the star switch this off as well.
    glowImage.SetRaycastTarget(false);
    controller.borderGlow = &glowImage;

    auto* particlesGo = engine::GameObject::Create<engine::RectTransform>("BorderParticles", parent);
    WidgetStyle::Place(*particlesGo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& particles = particlesGo->AddComponent<engine::ParticleSystem>();
    particles.SetSpriteName("shape/star");
    particles.main.loop = true;
    particles.main.playOnAwake = true;
    particles.main.duration = 1;
    particles.main.startLifetime = engine::MinMax(0.8f, 1.4f);
    particles.main.startSpeed = engine::MinMax(10, 40);
    particles.main.startSize = engine::MinMax(18, 34);
    particles.main.startColor = engine::MinMaxColor(Hex(0xFFE27A));
    particles.main.maxParticles = 200;
    // The system loops from the start but emits nothing until PlayEffects sets a rate. At the top
    // rate of 40 a second and a longest life of 1.4 s, about 56 particles are alive, well under
    // the limit of 200.
    particles.emission.rateOverTime = 0;
    particles.shape.shapeType = engine::ParticleShapeType::Box;
    particles.SetRaycastTarget(false);
    controller.borderParticles = &particles;

    auto* star = engine::GameObject::Create<engine::RectTransform>("Star", parent);
    WidgetStyle::Place(*star, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 900});
    engine::Image& starImage = WidgetStyle::ShapeImage(*star, "UI/Effects/golden_star", Hex(0xFFFFFF, 0));
    starImage.SetRaycastTarget(false);
    controller.starTexture = &starImage;
    controller.starRotation = &star->AddComponent<UIRotator>();
}

void GoldenApplesEffectController::Register() {
    engine::TypeRegistry::Register<GoldenApplesEffectController>("GoldenApplesEffectController");
    engine::TypeRegistry::Register<UIRotator>("UIRotator");
    engine::Templates::Register(kTemplatePath, &GoldenApplesEffectController::BuildTemplate);
}
