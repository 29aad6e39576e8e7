#pragma once
// The mystery gift's windows. The coin popup pays the economy's mystery-gift
// coins on COLLECT and closes when the coin flight ends; titles that sell
// subscriptions carry the variant instead, whose gift box animates in and
// whose COLLECT opens the golden ticket's offer. One template serves both:
// it builds the variant where the title sells subscriptions.
#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine
class CRotate;
class GridCoinCollectAnimationInstantiator;

class KVMysteryGiftPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVMysteryGiftPopup";
    static constexpr const char* kCreditSource = "Mystery Gift";
    static constexpr const char* kVirtualError = "Override me, I am virtual";
    static constexpr float kCoinsAnimDelay = 1.5f;

    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> coinAmountText;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;

    // The economy's mystery-gift coins.
    static int Reward();

    // The creation-time setup: the coin flight's completion and COLLECT.
    virtual void SetupOnCreate();
    // The show-time setup.
    virtual void SetupOnShow();
    virtual void OnCollect();
    virtual void PlayCoinsAnim();
    virtual void OnCoinsAnimFinished();

    // The coin popup, or the variant where the title sells subscriptions.
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
};

class GLFMysteryGiftPopup : public KVMysteryGiftPopup {
public:
    static constexpr const char* kOpenSound = "MysteryGiftOpen";

    engine::Ref<engine::GameObject> titleGroup;
    engine::Ref<engine::GameObject> radialRays;
    engine::Ref<CRotate> raysRotation;
    // Its anchored height is the gift's entry offset.
    engine::Ref<engine::RectTransform> initialPosition;
    engine::Ref<engine::GameObject> giftGroup;
    engine::Ref<engine::ParticleSystem> starParticle;
    engine::Ref<engine::ParticleSystem> glowParticle;
    engine::Ref<engine::ParticleSystem> burstParticle;
    engine::Ref<engine::GameObject> coinGroup;
    engine::Ref<engine::GameObject> rewardAmountGroup;

    void SetupOnShow() override;
    // Opens the golden ticket's offer next; grants nothing.
    void OnCollect() override;
    // Everything hidden and scaled to nothing before the gift comes in.
    void InitialSetup();
    engine::Routine GiftStageAnim();
    engine::Routine CoinStageAnim();

    static void BuildVariant(engine::GameObject& root);

private:
    engine::Ref<engine::CanvasGroup> giftCanvas_;
    engine::RoutineHandle stage_;
};
