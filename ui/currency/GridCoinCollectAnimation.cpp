/*
 * Runs a coin payout as three chained tween sequences over a pool of coins that is built once.
 * Play fixes the count, Reset rewinds the pool to a stacked, transparent state, and the show,
 * middle and final sequences then each start the next on completion. OnSparkle and OnCoinDeposited
 * take the coins' reports and turn them into counter steps, sounds and the owner's callback.
 * landed_ records whether that callback has been told of a landing in this play, so that OnDisable
 * can report one if the play is cut short.
 */
#include "ui/currency/GridCoinCollectAnimation.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/currency/AnimatedCoin.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/currency/GameSpecificUI.h"
#include "ui/currency/PlayerCoinAddedBalance.h"

void GridCoinCollectAnimation::Awake() {
    if (!canvasGroup) canvasGroup = &GetOrAddComponent<engine::CanvasGroup>();
    if (!_rowsGrid) _rowsGrid = &GetOrAddComponent<engine::GridLayoutGroup>();
}

void GridCoinCollectAnimation::OnEnable() {
    if (playOnEnable) {
        Reset();
        Play(maxCoins);
    }
}

void GridCoinCollectAnimation::OnDisable() {
    KillSequences();
    // The landing the instantiator waits for will not come: tell it now.
    if (isAnimating && !landed_) {
        // Both flags change before the callback, so a callback that disables this object again
        // causes no second report.
        isAnimating = false;
        landed_ = true;
        if (OnCoinDepositSpecialAction) OnCoinDepositSpecialAction(false);
    }
    isAnimating = false;
}

void GridCoinCollectAnimation::OnDestroy() {
    // Coins can be parented outside this object, as Initialize does with expansion off, and may
    // outlive it; their back pointer must not dangle.
    for (auto& coin : coins)
        if (coin) coin->gridCoinCollectAnimation = nullptr;
}

void GridCoinCollectAnimation::Initialize() {
    if (initialized) return;
    // Set before any work, so a missing coin template is not retried on later plays; coins then
    // stays empty.
    initialized = true;
    const int rows = GetNumberOfRowsForCoinCount(maxCoins);
    GameSpecificUI* title = GameSpecificUI::currentGame();
    engine::GameObject* titleCoin = title ? title->AnimatedCoin() : nullptr;
    // The title coin sets the cell size even when an override supplies the coins. The same size
    // drives the stacking in Reset and the hop height.
    if (titleCoin)
        if (auto* rect = titleCoin->GetComponent<engine::RectTransform>()) coinSize = rect->sizeDelta();

    if (_rowsGrid) {
        _rowsGrid->SetSpacing({0, 0});
        _rowsGrid->SetCellSize(coinSize);
        // One column makes this outer grid stack the rows; each row's own grid then lays out up to
        // coinsPerRow coins.
        _rowsGrid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        _rowsGrid->SetConstraintCount(1);
        _rowsGrid->SetChildAlignment(verticalAlignment);
    }
    std::vector<engine::Transform*> rowTransforms;
    for (int r = 0; r < rows; ++r) {
        engine::GameObject* row =
            engine::GameObject::Create<engine::RectTransform>("Coin Row " + std::to_string(r), &gameObject());
        row->transform().SetLocalPosition({0, 0, 0});
        row->transform().SetLocalScale({1, 1, 1});
        auto& grid = row->AddComponent<engine::GridLayoutGroup>();
        grid.SetSpacing({coinSize.x, 0});
        grid.SetCellSize(coinSize);
        grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(coinsPerRow);
        grid.SetChildAlignment(engine::render::TextAnchor::MiddleCenter);
        childGrids.emplace_back(&grid);
        rowTransforms.push_back(&row->transform());
    }
    engine::GameObject* coinTemplate = AnimatedCoinPrefabOverride ? AnimatedCoinPrefabOverride : titleCoin;
    if (!coinTemplate) {
        engine::Log::Error("GridCoinCollectAnimation: no coin template");
        return;
    }
    for (int i = 0; i < maxCoins; ++i) {
        engine::Transform* parent = rowTransforms[static_cast<size_t>(GetRowForCoin(i))];
        // With expansion off and no override, coins become siblings of this object, so the row
        // grids and their spacing don't place them. Override coins stay in their rows either way.
        if (!AnimatedCoinPrefabOverride && !coinExpansionEnabled && gameObject().parent())
            parent = &gameObject().parent()->transform();
        engine::GameObject* made = engine::Instantiate(coinTemplate, parent, false);
        // Failed instances leave coins shorter than maxCoins, which is why the later loops check
        // the list's size as well as the count.
        if (!made) continue;
        if (auto* coin = made->GetComponent<AnimatedCoin>()) coins.emplace_back(coin);
    }
}

void GridCoinCollectAnimation::SetMaxCoins(int coinCount) {
    // The rows and coins are created for maxCoins once, so a later change would not match the
    // pool.
    if (initialized) {
        engine::Log::Warning("Cannot modify number of max coins after initalization...yet");
        return;
    }
    maxCoins = coinCount;
}

void GridCoinCollectAnimation::Play(int coinsCount) {
    Initialize();
    // With maxCoins at 10, a request for 25 shows 10, and so does -1.
    numberOfCoinsToShow = coinsCount < 0 ? maxCoins : std::min(coinsCount, maxCoins);
    if (numberOfCoinsToShow == 0) {
        engine::Log::Error("GridCoinCollectAnimation: Wants to animate zero coins. Something went wrong.");
        // No coin will land, so the callback is told right away; an owner waiting for a landing
        // would otherwise never hear one.
        landed_ = true;
        if (OnCoinDepositSpecialAction) OnCoinDepositSpecialAction(false);
        return;
    }
    // Must follow the choice of numberOfCoinsToShow, which Reset uses to decide the active coins
    // and rows.
    Reset();
    landed_ = false;
    StartShowSequence();
}

void GridCoinCollectAnimation::Reset() {
    StopAllRoutines();
    KillSequences();
    isAnimating = false;
    if (canvasGroup) canvasGroup->SetAlpha(0);
    // Spacing of minus one coin cancels the cell size: 130 wide with -130 between gives a step of
    // 0, so all coins of a row lie on one spot. The next line does the same for rows.
    SetCoinsHorizontalSpacing(-coinSize.x);
    SetCoinsVerticalSpacing(-coinSize.y);
    const int shownRows = GetNumberOfRowsForCoinCount(numberOfCoinsToShow);
    for (size_t i = 0; i < coins.size(); ++i) {
        if (!coins[i]) continue;
        coins[i]->Reset(this);
        coins[i]->gameObject().SetActive(static_cast<int>(i) < numberOfCoinsToShow);
    }
    for (size_t r = 0; r < childGrids.size(); ++r)
        if (childGrids[r]) childGrids[r]->gameObject().SetActive(static_cast<int>(r) < shownRows);
    // The middle sequence of an earlier play switched the grids off; without this the spacing
    // tweens would move nothing.
    SetGridsEnabled(true);
}

void GridCoinCollectAnimation::SetShowCoinAnimation(bool showCoinAnimation) {
    ShowCoinAnimation = showCoinAnimation;
    // The group clamps: "255" reads as full opacity.
    for (auto& coin : coins)
        if (coin) coin->SetAlpha(showCoinAnimation ? 255.0f : 0.0f);
}

float GridCoinCollectAnimation::coinsHorizontalSpacing() const {
    // Rows are set to the same spacing together, so the first live one speaks for all.
    for (const auto& grid : childGrids)
        if (grid) return grid->spacing().x;
    return 0;
}

void GridCoinCollectAnimation::SetCoinsHorizontalSpacing(float value) {
    for (auto& grid : childGrids)
        if (grid) grid->SetSpacing({value, grid->spacing().y});
}

float GridCoinCollectAnimation::coinsVerticalSpacing() const { return _rowsGrid ? _rowsGrid->spacing().y : 0; }

void GridCoinCollectAnimation::SetCoinsVerticalSpacing(float value) {
    if (_rowsGrid) _rowsGrid->SetSpacing({_rowsGrid->spacing().x, value});
}

void GridCoinCollectAnimation::SetGridsEnabled(bool enabled) {
    if (_rowsGrid) _rowsGrid->SetEnabled(enabled);
    for (auto& grid : childGrids)
        if (grid) grid->SetEnabled(enabled);
}

void GridCoinCollectAnimation::KillSequences() {
    showSequence.Kill();
    middleSequence.Kill();
    finalSequence.Kill();
}

void GridCoinCollectAnimation::StartShowSequence() {
    isAnimating = true;
    engine::Ref<GridCoinCollectAnimation> self(this);
    const float vertical = coinExpansionEnabled ? kSpreadVertical : kSpreadCollapsed;
    const float horizontal = coinExpansionEnabled ? kSpreadHorizontal : kSpreadCollapsed;
    // The tweens run from the stacked spacing to a smaller overlap: at 130 wide and -52 the step
    // between coins grows from 0 to 78. Both read and write through self, since the object may go
    // away while they run.
    auto verticalTween = engine::Tweens::To([self] { return self ? self->coinsVerticalSpacing() : 0.0f; },
                                            [self](float v) {
                                                if (self) self->SetCoinsVerticalSpacing(v);
                                            },
                                            -verticalSpacing, vertical)
                             .SetEase(engine::Ease::OutQuad);
    auto horizontalTween = engine::Tweens::To([self] { return self ? self->coinsHorizontalSpacing() : 0.0f; },
                                              [self](float v) {
                                                  if (self) self->SetCoinsHorizontalSpacing(v);
                                              },
                                              -horizontalSpacing, horizontal)
                               .SetEase(engine::Ease::OutQuad);
    showSequence = engine::Sequence::Create();
    if (canvasGroup) showSequence.Append(engine::tween::Fade(*canvasGroup, 1, kFadeInDuration));
    else showSequence.AppendInterval(kFadeInDuration);
    showSequence.Append(verticalTween).Join(horizontalTween).SetTarget(this).OnComplete([self] {
        if (self) self->StartMiddleSequence();
    });
}

void GridCoinCollectAnimation::StartMiddleSequence() {
    // Hops and flights set coin positions directly; an active layout could pull the coins back
    // into their cells.
    SetGridsEnabled(false);
    // Skipping the hops also skips the sparkles and the OnJump counting.
    if (jumpDuration == 0 || jumpInterval == 0) {
        StartFinalSequence();
        return;
    }
    engine::Ref<GridCoinCollectAnimation> self(this);
    middleSequence = engine::Sequence::Create();
    for (int i = 0; i < numberOfCoinsToShow && i < static_cast<int>(coins.size()); ++i) {
        AnimatedCoin* coin = coins[static_cast<size_t>(i)].get();
        if (!coin) continue;
        engine::Transform& t = coin->transform();
        // Starts are staggered, so hops overlap: at the defaults coin 3 starts at 0.3 seconds,
        // sparkles at about 0.42 and ends at 0.63. Each hop ends where it began.
        const float start = static_cast<float>(i) * jumpInterval;
        middleSequence.Insert(start, engine::tween::LocalJump(t, t.localPosition(), kJumpHeight * coinSize.y, 1,
                                                              jumpDuration)
                                         .SetEase(engine::Ease::InQuad));
        const float sparkle = start + kSparkleAt * jumpDuration;
        coin->PlaySparkle(sparkle);
        if (playerCoinAddedBalance && whenToCount == BalanceCountOptions::OnJump)
            playerCoinAddedBalance->Add(1, sparkle);
    }
    middleSequence.SetTarget(this).OnComplete([self] {
        if (self) self->StartFinalSequence();
    });
}

void GridCoinCollectAnimation::StartFinalSequence() {
    engine::Ref<GridCoinCollectAnimation> self(this);
    // Read once, so a target that moves during the flight is not followed; without a target the
    // coins gather at this object.
    const engine::Vector3 target = collectTarget ? collectTarget->position() : transform().position();
    finalSequence = engine::Sequence::Create();
    for (int i = 0; i < numberOfCoinsToShow && i < static_cast<int>(coins.size()); ++i) {
        engine::Ref<AnimatedCoin> coin = coins[static_cast<size_t>(i)];
        if (!coin) continue;
        // Staggered by place among siblings, not by list index: with ten per row, coin 12 is third
        // in its row and leaves at 0.12 seconds together with coin 2.
        const float at = static_cast<float>(coin->transform().GetSiblingIndex()) * kFlightStagger;
        finalSequence.Insert(
            at, engine::tween::Move(coin->transform(), target, flyToBalanceDuration).SetEase(engine::Ease::InQuad));
        finalSequence.InsertCallback(at + flyToBalanceDuration, [coin] {
            if (coin) coin->HideCoin();
        });
    }
    finalSequence.SetTarget(this).OnComplete([self] {
        if (self) self->isAnimating = false;
    });
}

// Adds up the phases, taking the vertical spread because it is the longer of the two joined
// tweens. Ten coins at the defaults give 0.2 + 0.33 + 1.23 + 0.54 + 0.25 = 2.55 seconds. The last
// departure is that of the fullest row, hence the cap at coinsPerRow.
float GridCoinCollectAnimation::NominalDuration() const {
    const int n = std::max(1, numberOfCoinsToShow);
    const float spread = coinExpansionEnabled ? kSpreadVertical : kSpreadCollapsed;
    const float hops = (jumpDuration != 0 && jumpInterval != 0) ? (n - 1) * jumpInterval + jumpDuration : 0;
    const int lastSibling = std::min(n, coinsPerRow) - 1;
    return kFadeInDuration + spread + hops + lastSibling * kFlightStagger + flyToBalanceDuration;
}

bool GridCoinCollectAnimation::TryPlaySound(KVAudioDefinition::GeneralClip clip) {
    if (!CurrencySounds::Available() || !ShowCoinAnimation) return false;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // One timer serves sparkles and landings, so either can silence the other. With a limit of
    // 0.05, a sound at 10.00 drops one at 10.03 and admits one at 10.05; the epsilon absorbs
    // rounding. A dropped sound doesn't extend the wait.
    if (now + engine::Time::kEpsilon < soundTimer) return false;
    soundTimer = now + soundIntervalLimit;
    ++soundsPlayed;
    CurrencySounds::PlayGeneral(clip);
    return true;
}

void GridCoinCollectAnimation::OnSparkle() { TryPlaySound(KVAudioDefinition::GeneralClip::CoinCollect); }

void GridCoinCollectAnimation::OnCoinDeposited() {
    // In OnJump mode the middle sequence has already counted this coin, so adding here too would
    // count it twice.
    if (playerCoinAddedBalance && whenToCount == BalanceCountOptions::OnDeposit) playerCoinAddedBalance->Add(1);
    // Set before the callback, so that a callback which disables this object doesn't make
    // OnDisable report the landing again.
    landed_ = true;
    if (OnCoinDepositSpecialAction) OnCoinDepositSpecialAction(false);
    TryPlaySound(KVAudioDefinition::GeneralClip::CoinDeposit);
}
