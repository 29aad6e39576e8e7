#pragma once
// The main coin payout: a grid of coins fades in and fans out from one spot,
// each coin hops in turn and sparkles, then the coins fly one after another to
// the collect target. OnCoinDepositSpecialAction hears every landing (and a
// zero payout at once), which is where the stat view's number starts to tick.
#include <functional>
#include <vector>

#include "core/util/Anchor.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/render/TextTypes.h"
#include "engine/tween/Tween.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/currency/CollectAnimation.h"

namespace engine {
class CanvasGroup;
class GridLayoutGroup;
}  // namespace engine
class AnimatedCoin;
class PlayerCoinAddedBalance;

class GridCoinCollectAnimation : public engine::Behaviour, public CollectAnimation {
public:
    enum class BalanceCountOptions { OnDeposit = 0, OnJump = 1 };

    static constexpr float kFadeInDuration = 0.2f;
    static constexpr float kSpreadVertical = 0.33f;
    static constexpr float kSpreadHorizontal = 0.28f;
    static constexpr float kSpreadCollapsed = 0.1f;
    static constexpr float kFlightStagger = 0.06f;
    static constexpr float kSparkleAt = 0.36f;
    // The hop's height, in coin heights.
    static constexpr float kJumpHeight = 0.2f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GridLayoutGroup> _rowsGrid;
    std::vector<engine::Ref<engine::GridLayoutGroup>> childGrids;
    bool playOnEnable = true;
    engine::render::TextAnchor verticalAlignment = engine::render::TextAnchor::MiddleCenter;
    std::vector<engine::Ref<AnimatedCoin>> coins;
    engine::Sequence showSequence;
    engine::Sequence middleSequence;
    engine::Sequence finalSequence;
    // Told of every landing with false (the ticker-only flag of the handler).
    std::function<void(bool)> OnCoinDepositSpecialAction;
    engine::Ref<engine::Transform> collectTarget;
    engine::Ref<PlayerCoinAddedBalance> playerCoinAddedBalance;
    BalanceCountOptions whenToCount = BalanceCountOptions::OnDeposit;
    int maxCoins = 10;
    int numberOfCoinsToShow = 10;
    int coinsPerRow = 10;
    engine::Vector2 coinSize{130, 127};
    double soundTimer = 0;
    float soundIntervalLimit = 0.05f;
    float horizontalSpacing = 52;
    float verticalSpacing = 52;
    float jumpInterval = 0.1f;
    float jumpDuration = 0.33f;
    float flyToBalanceDuration = 0.25f;
    // A coin template to use instead of the title's.
    engine::GameObject* AnimatedCoinPrefabOverride = nullptr;
    bool isAnimating = false;
    bool initialized = false;
    bool coinExpansionEnabled = true;
    bool ShowCoinAnimation = true;

    // A negative count plays maxCoins.
    void Play(int coinsCount);
    void Reset();
    void SetShowCoinAnimation(bool showCoinAnimation);
    void SetMaxCoins(int coins);
    void EnableCoinExpansion(bool enable) { coinExpansionEnabled = enable; }

    float coinsHorizontalSpacing() const;
    void SetCoinsHorizontalSpacing(float value);
    float coinsVerticalSpacing() const;
    void SetCoinsVerticalSpacing(float value);

    int GetRowForCoin(int i) const { return i / coinsPerRow; }
    int GetNumberOfRowsForCoinCount(int n) const { return (n + coinsPerRow - 1) / coinsPerRow; }

    // From the first fade to the last landing, for the coins of this play.
    float NominalDuration() const;
    // Sounds that passed the interval limit (for diagnostics and tests).
    int soundsPlayed = 0;

    void OnSparkle() override;
    void OnCoinDeposited() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Initialize();
    void StartShowSequence();
    void StartMiddleSequence();
    void StartFinalSequence();
    void KillSequences();
    void SetGridsEnabled(bool enabled);
    bool TryPlaySound(KVAudioDefinition::GeneralClip clip);
    // A landing has reached OnCoinDepositSpecialAction in this play.
    bool landed_ = true;
};
