/*
 * Builds particle effects in code and plays them by name. RegisterTemplates stores a builder for
 * every title and effect type under a folder path; LoadSFX later finds the effect through
 * prefabsFromFolder and keeps it in loadedSFX. PlaySFX makes a new copy of that held effect for
 * each request, so several can run at once.
 */
#include "ui/audio/KVSFXController.h"

#include "core/app/PrefabsFromFolder.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"

namespace {

// One row per effect type. Speed, size and lifetime are upper limits from which the builder
// derives a range.
struct EffectLook {
    KVSFXController::SFXType type;
    int burst;
    float speed, size, lifetime;
    engine::Color from, to;
};

// Short bursts that fade out: warm explosions growing with their size, a pale pop.
constexpr EffectLook kLooks[] = {
    {KVSFXController::SFXType::SmallExplosion, 14, 120, 10, 0.45f, {1, 0.85f, 0.3f, 1}, {1, 0.45f, 0.1f, 0}},
    {KVSFXController::SFXType::MediumExplosion, 24, 190, 14, 0.6f, {1, 0.8f, 0.25f, 1}, {0.95f, 0.35f, 0.1f, 0}},
    {KVSFXController::SFXType::LargeExplosion, 40, 260, 18, 0.8f, {1, 0.75f, 0.2f, 1}, {0.9f, 0.25f, 0.1f, 0}},
    {KVSFXController::SFXType::SmallPop, 8, 80, 8, 0.3f, {0.85f, 0.95f, 1, 1}, {1, 1, 1, 0}},
};

// These names are part of the template path, so a title left out of this list gets no effects
// registered here.
constexpr const char* kTitles[] = {"Zorbalee", "Ombrisa", "Corvane", "Wendmark", "Halvesta", "Brockvale"};

}  // namespace

void KVSFXController::RegisterTemplates() {
    for (const char* title : kTitles) {
        for (const EffectLook& look : kLooks) {
            const std::string path =
                std::string("game/") + title + "/" + kEffectsFolder + "/" + std::string(SFXTypeName(look.type));
            // The row is captured by value, so the stored builder does not depend on the loop
            // variable.
            engine::Templates::Register(path, [look](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                auto& particles = root.AddComponent<engine::ParticleSystem>();
                particles.main.playOnAwake = false;  // each copy takes the flag of its PlaySFX call
                particles.main.loop = false;
                particles.main.duration = look.lifetime;
                // Varies the lifetime between particles: for SmallPop, 0.3 * 0.6 = 0.18 up to 0.3
                // seconds. Duration above uses the upper limit.
                particles.main.startLifetime = engine::MinMax(look.lifetime * 0.6f, look.lifetime);
                particles.main.startSpeed = engine::MinMax(look.speed * 0.5f, look.speed);
                particles.main.startSize = engine::MinMax(look.size * 0.6f, look.size);
                particles.main.startColor = engine::MinMaxColor(look.from);
                // With no steady emission, the particles come from the single burst below.
                particles.emission.rateOverTime = 0;
                particles.emission.bursts = {engine::ParticleBurst{0, look.burst, 1, 0.01f, 1}};
                particles.shape.shapeType = engine::ParticleShapeType::Circle;
                particles.shape.radius = look.size;
                particles.colorOverLifetime.enabled = true;
                // The end colour of each row has alpha 0, so particles fade out instead of
                // vanishing suddenly.
                particles.colorOverLifetime.color = engine::ColorGradient(look.from, look.to);
            });
        }
    }
}

std::string_view KVSFXController::SFXTypeName(SFXType type) {
    switch (type) {
        case SFXType::SmallExplosion: return "SmallExplosion";
        case SFXType::MediumExplosion: return "MediumExplosion";
        case SFXType::LargeExplosion: return "LargeExplosion";
        case SFXType::SmallPop: return "SmallPop";
    }
    // A value outside the enumeration gives an empty name.
    return {};
}

engine::ParticleSystem* KVSFXController::PlaySFX(SFXType reqType, engine::Transform* parent, bool playImmediate) {
    return PlaySFX(SFXTypeName(reqType), parent, playImmediate);
}

engine::ParticleSystem* KVSFXController::LoadSFX(std::string_view name) {
    const std::string key(name);
    if (auto it = loadedSFX.find(key); it != loadedSFX.end()) {
        sfx = it->second;
        // The held reference is empty once the effect object is gone. The entry is then erased and
        // the effect loaded again below.
        if (sfx) return sfx.get();
        loadedSFX.erase(it);
    }
    engine::ParticleSystem* loaded =
        prefabsFromFolder ? prefabsFromFolder->LoadLooselyNamedPrefab<engine::ParticleSystem>(name) : nullptr;
    // A missing folder loader ends here too. Failures are not remembered, so the next request
    // tries and logs again.
    if (!loaded) {
        engine::Log::Error("no particle system found on loaded SFX asset " + key);
        return nullptr;
    }
    loadedSFX[key] = loaded;
    sfx = loaded;
    return loaded;
}

engine::ParticleSystem* KVSFXController::PlaySFX(std::string_view name, engine::Transform* parent, bool playImmediate) {
    engine::ParticleSystem* effect = LoadSFX(name);
    if (!effect) return nullptr;
    // The flag is written to the shared effect before copying, because the copy takes it over at
    // creation. The next call overwrites it, so it says nothing about copies already made.
    effect->main.playOnAwake = playImmediate;
    engine::ParticleSystem* copy = engine::Instantiate(effect, parent);
    // Puts the copy at its parent's origin, whatever position the effect had.
    if (copy) copy->transform().SetLocalPosition({0, 0, 0});
    // The caller gets the copy, not the held effect, and with playImmediate false has to start it.
    return copy;
}
