#include "ui/audio/KVSFXController.h"

#include "core/app/PrefabsFromFolder.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"

std::string_view KVSFXController::SFXTypeName(SFXType type) {
    switch (type) {
        case SFXType::SmallExplosion: return "SmallExplosion";
        case SFXType::MediumExplosion: return "MediumExplosion";
        case SFXType::LargeExplosion: return "LargeExplosion";
        case SFXType::SmallPop: return "SmallPop";
    }
    return {};
}

engine::ParticleSystem* KVSFXController::PlaySFX(SFXType reqType, engine::Transform* parent, bool playImmediate) {
    return PlaySFX(SFXTypeName(reqType), parent, playImmediate);
}

engine::ParticleSystem* KVSFXController::LoadSFX(std::string_view name) {
    const std::string key(name);
    if (auto it = loadedSFX.find(key); it != loadedSFX.end()) {
        sfx = it->second;
        if (sfx) return sfx.get();
        loadedSFX.erase(it);
    }
    engine::ParticleSystem* loaded =
        prefabsFromFolder ? prefabsFromFolder->LoadLooselyNamedPrefab<engine::ParticleSystem>(name) : nullptr;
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
    effect->main.playOnAwake = playImmediate;
    engine::ParticleSystem* copy = engine::Instantiate(effect, parent);
    if (copy) copy->transform().SetLocalPosition({0, 0, 0});
    return copy;
}
