#pragma once
// The store's bonus panel: the player's bonus level and the points toward the
// next one. After a purchase it flies tier-point particles, then either opens
// the level-up window or counts the points up.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class BonusRewardCurrencyParticles;
class KVBonusRewardsHandler;
class PurchaseModel;

class KVBonusRewardsStoreDisplay : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Store/KVBonusRewardsStoreDisplay";
    static constexpr float kStartDelay = 0.8f;
    static constexpr float kParticleWait = 0.5f;
    static constexpr float kLevelUpDelay = 0.5f;
    static constexpr float kCountSeconds = 0.5f;

    engine::Ref<engine::Text> playerBonusPointsText;
    engine::Ref<engine::Text> playerBonusLevelText;
    engine::Ref<engine::Button> bonusRewardInfoButton;
    engine::Ref<BonusRewardCurrencyParticles> brcParticles;
    int currentBonusRewardPoints = 0;
    int currentBonusRewardLevel = 0;
    int currentDisplayPoints = 0;

    // "{progress} / {next tier's points}" in the economy's whole-number format, or "MAX" at the top.
    static std::string ProgressText(KVBonusRewardsHandler& handler, int progress);
    // The next tier's points (the current one's at the top).
    static int TierTarget(KVBonusRewardsHandler& handler);

    void SetText(const PurchaseModel& model);
    void OnInfoPressed();
    // The particles of the last points animation.
    int LastParticleCount() const { return lastParticles_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    engine::Routine PointsAnimation(int count);

    int completedToken_ = 0;
    bool wired_ = false;
    int lastParticles_ = 0;
};
