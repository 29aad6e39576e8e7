#pragma once
// Shows short particle effects by name: each effect template is loaded once
// through its template folder and copied under the caller's parent per use.
#include <map>
#include <string>
#include <string_view>

#include "core/app/Singletons.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
class PrefabsFromFolder;

class KVSFXController : public MonoSingleton<KVSFXController> {
public:
    enum class SFXType { SmallExplosion = 0, MediumExplosion = 1, LargeExplosion = 2, SmallPop = 3 };
    static std::string_view SFXTypeName(SFXType type);

    // Handles, so an effect destroyed since is loaded again.
    std::map<std::string, engine::Ref<engine::ParticleSystem>> loadedSFX;
    engine::Ref<PrefabsFromFolder> prefabsFromFolder;
    engine::Ref<engine::ParticleSystem> sfx;

    engine::ParticleSystem* PlaySFX(SFXType reqType, engine::Transform* parent, bool playImmediate);
    // A copy of the loaded effect under `parent` at its origin; with playImmediate
    // false it waits for its caller to start it.
    engine::ParticleSystem* PlaySFX(std::string_view name, engine::Transform* parent, bool playImmediate);
    engine::ParticleSystem* LoadSFX(std::string_view name);

    static constexpr const char* kEffectsFolder = "Effects";
    // The four effect templates of every title, under "game/<title>/Effects/".
    static void RegisterTemplates();
};
