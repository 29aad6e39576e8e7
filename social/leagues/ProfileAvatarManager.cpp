/*
 * Runs a chain of decorators over an avatar slot, in priority order, and supplies the avatar
 * configuration. The template creates the manager with its configuration and two decorators, the
 * first draw sorts them into a second list, and later draws reuse that list.
 */
#include "social/leagues/ProfileAvatarManager.h"

#include <algorithm>

#include "core/app/KVManagerLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "social/competition/TournamentsProfileAvatarDisplayModifier.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/LeaguesUIManager.h"
#include "store/subscriptions/GoldenTicketProfileAvatarDisplayModifier.h"

std::shared_ptr<MXR::Social::AvatarConfig> ProfileAvatarManager::ProfileAvatarConfig() {
    // The fallback is fetched on first need and kept. While it is null, the next call tries again.
    if (!avatarConfig) avatarConfig = MXR::Social::Leagues::LeaguesUIManager::memberAvatarHandler();
    return avatarConfig;
}

const std::vector<engine::Ref<ProfileAvatarDisplayModifier>>& ProfileAvatarManager::OrderedAvatarModifiers() {
    // Decorators and priorities must be in place before the first call, since later changes do not
    // reach the sorted list.
    if (!ordered_) {
        _orderedAvatarModifiers = avatarDisplayModifiers;
        // Priorities 5, 0, 0 run as the two zeros in list order, then the 5. An empty reference
        // counts as 0 and is skipped when drawing.
        std::stable_sort(_orderedAvatarModifiers.begin(), _orderedAvatarModifiers.end(),
                         [](const engine::Ref<ProfileAvatarDisplayModifier>& a,
                            const engine::Ref<ProfileAvatarDisplayModifier>& b) {
                             const int pa = a ? a->priority : 0;
                             const int pb = b ? b->priority : 0;
                             return pa < pb;
                         });
        ordered_ = true;
    }
    return _orderedAvatarModifiers;
}

void ProfileAvatarManager::AppendAvatarDisplay(AvatarSlotUGUI& avatarDisplay, const MXR::Social::Profile& profile) {
    // A copy: a decorator may add or remove decorators.
    const auto modifiers = OrderedAvatarModifiers();
    for (const auto& modifier : modifiers) {
        if (!modifier || !modifier->IsActive()) continue;
        // An exclusive decorator ends the walk only if it did decorate; when it returns false, the
        // next one gets its turn.
        if (modifier->AppendAvatarDisplay(avatarDisplay, profile) && modifier->exclusive) break;
    }
}

void ProfileAvatarManager::Register() {
    engine::TypeRegistry::Register<ProfileAvatarManager>("ProfileAvatarManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& manager = root.AddComponent<ProfileAvatarManager>();
        manager.avatarConfig = MXR::Social::AvatarConfig::Load(MXR::Social::AvatarConfig::kMemberAvatarsPath);
        // With equal priorities this one runs before the tournament decorator, because it is added
        // first.
        manager.avatarDisplayModifiers.emplace_back(&root.AddComponent<GoldenTicketProfileAvatarDisplayModifier>());
        manager.avatarDisplayModifiers.emplace_back(&root.AddComponent<TournamentsProfileAvatarDisplayModifier>());
    });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
