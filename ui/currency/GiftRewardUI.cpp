/*
 * Prepares a hidden item and a payout action for each supported reward, then works through them as
 * a queue. Setup builds the queue and starts the first reveal; OnClick_RevealReward takes one
 * entry off and starts the Reveal routine, which runs the action, waits on waitingForCollectAnim
 * and calls OnClick_RevealReward again. That flag links the routine to the coin and gem
 * animations: an action raises it and the animation's completion callback lowers it. Once the
 * queue is empty, Reveal pauses and runs the caller's callback.
 */
#include "ui/currency/GiftRewardUI.h"

#include "core/app/Localization.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/GiftRewardUI_Coins.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

void GiftRewardUI::Awake() {
    auto load = [](const std::string& path) -> engine::GameObject* {
        return !path.empty() && engine::Templates::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    };
    // A prefab that is already set wins over its path; a path with no template leaves null, which
    // CreateRewardReveals later logs and skips.
    if (!coinRewardPrefab) coinRewardPrefab = load(coinRewardTemplatePath);
    if (!gemPrefab) gemPrefab = load(gemTemplatePath);
}

void GiftRewardUI::Setup(const std::vector<GiftRewardUIParams>& rewardsParams,
                         std::function<void()> onAllRewardsRevealed) {
    if (coinAnim) {
        coinAnim->Create();
        // The view's target comes from the reveal action instead, so the number moves with the
        // payout of its own reward.
        if (coinAnim->StatView) coinAnim->StatView->SetAutoUpdate(false);
    }
    if (gemAnim) {
        gemAnim->Create();
        if (gemAnim->StatView) gemAnim->StatView->SetAutoUpdate(false);
    }
    CreateRewardReveals(rewardsParams);
    if (tapToOpen)
        tapToOpen->SetText(engine::Format(Localization::Localize("tap_to_open_num_upper", "TAP TO OPEN ({0})"),
                                          static_cast<int>(rewardsToReveal.size())));
    // The first reward opens from here, without a tap.
    OnClick_RevealReward(onAllRewardsRevealed);
    if (tapArea) {
        // Zero means no listener yet; dropping the previous one keeps a repeated Setup from
        // stacking handlers with old callbacks.
        if (tapListener_ != 0) tapArea->onClick().RemoveListener(tapListener_);
        engine::Ref<GiftRewardUI> self(this);
        tapListener_ = tapArea->onClick().AddListener([self, onAllRewardsRevealed] {
            if (self) self->OnClick_RevealReward(onAllRewardsRevealed);
        });
    }
}

engine::GameObject* GiftRewardUI::CreateItem(engine::GameObject* prefab, const engine::Decimal& amount) {
    engine::Transform* parent = upperLayout ? &upperLayout->transform() : &transform();
    engine::GameObject* item = engine::Instantiate(prefab, parent, false);
    if (!item) return nullptr;
    if (auto* view = item->GetComponent<GiftRewardUI_Coins>()) view->Setup(amount);
    // The item already sits in the row but stays invisible until Reveal fades its group to 1.
    item->GetOrAddComponent<engine::CanvasGroup>().SetAlpha(0);
    return item;
}

void GiftRewardUI::CreateRewardReveals(const std::vector<GiftRewardUIParams>& rewardsParams) {
    engine::Ref<GiftRewardUI> self(this);
    for (const GiftRewardUIParams& params : rewardsParams) {
        GiftRewardRevealInfo info;
        if (params.Reward.Type == GiftRewardType::GEMS) {
            if (!gemPrefab || !gemAnim) {
                engine::Log::Error("GiftRewardUI gemPrefab or GemAnim hasn't been set up");
                continue;
            }
            // If the item can't be created the entry is still queued with a null object, so its
            // payout runs without a visible item.
            info.rewardObject = CreateItem(gemPrefab, params.Reward.Amount);
            // The action runs long after this loop, so it holds its own copy of params and checks
            // self and the animation again when called.
            info.rewardAction = [self, params] {
                if (!self || !self->gemAnim) return;
                GemsCollectAnimationInstantiator& anim = *self->gemAnim;
                if (!anim.gameObject().activeSelf()) anim.gameObject().SetActive(true);
                // Raised before Play, so a completion that arrives during Play is not overwritten
                // and Reveal is not left waiting.
                self->waitingForCollectAnim = true;
                anim.OnCompleteCallback = [self] {
                    if (self) self->waitingForCollectAnim = false;
                };
                if (anim.StatView) anim.StatView->SetTargetBalance(params.EndBalance);
                int from = 0;
                // The gem animation takes an int start; a balance that doesn't convert counts up
                // from 0, while the end balance stays a Decimal.
                if (!params.StartBalance.TryToInt(from)) from = 0;
                anim.Play(from, params.EndBalance);
            };
        } else if (params.Reward.Type == GiftRewardType::COINS) {
            if (!coinRewardPrefab || !coinAnim) {
                engine::Log::Error("GiftRewardUI coinRewardPrefab or coinAnim hasn't been set up");
                continue;
            }
            info.rewardObject = CreateItem(coinRewardPrefab, params.Reward.Amount);
            info.rewardAction = CoinRevealAction(params);
        } else {
            // Golden currency and cards are shown by the titles' own widgets.
            continue;
        }
        rewardsToReveal.push_back(std::move(info));
    }
}

// Follows the same flag protocol as the gem action, but hands over the start balance as a Decimal,
// so no conversion can fail.
std::function<void()> GiftRewardUI::CoinRevealAction(const GiftRewardUIParams& params) {
    engine::Ref<GiftRewardUI> self(this);
    return [self, params] {
        if (!self || !self->coinAnim) return;
        GridCoinCollectAnimationInstantiator& anim = *self->coinAnim;
        if (!anim.gameObject().activeSelf()) anim.gameObject().SetActive(true);
        self->waitingForCollectAnim = true;
        anim.OnCompleteCallback = [self] {
            if (self) self->waitingForCollectAnim = false;
        };
        if (anim.StatView) anim.StatView->SetTargetBalance(params.EndBalance);
        anim.Play(params.StartBalance, params.EndBalance);
    };
}

void GiftRewardUI::OnClick_RevealReward(std::function<void()> onAllRewardsRevealed) {
    // An empty queue ends the call here: no sound, no routine, and the callback is not run.
    if (rewardsToReveal.empty()) return;
    // Blocks taps while a reveal is under way, so a second Reveal can't run beside it; the
    // following items are started by Reveal itself.
    if (tapArea) tapArea->SetInteractable(false);
    GiftRewardRevealInfo item = rewardsToReveal.front();
    rewardsToReveal.erase(rewardsToReveal.begin());
    if (tapToOpen) {
        if (!rewardsToReveal.empty()) {
            tapToOpen->SetText(engine::Format(Localization::Localize("rewards_left_num_upper", "REWARDS LEFT ({0})"),
                                              static_cast<int>(rewardsToReveal.size())));
        } else if (engine::GameObject* holder = tapToOpen->gameObject().parent()) {
            holder->SetActive(false);
        }
    }
    CurrencySounds::PlayGameSpecific(kOpenGiftSound);
    StartRoutine(Reveal(std::move(item), std::move(onAllRewardsRevealed)));
}

engine::Routine GiftRewardUI::Reveal(GiftRewardRevealInfo item, std::function<void()> onAllRewardsRevealed) {
    // A full row is hidden and a new one begun: with a maximum of 4, the fifth reward finds four
    // shown, clears them and becomes the first of the next row.
    if (static_cast<int>(revealedRewardObjects.size()) >= maxRevealedRewards) {
        for (auto& shown : revealedRewardObjects)
            if (shown) shown->SetActive(false);
        revealedRewardObjects.clear();
    }
    revealedRewardObjects.push_back(item.rewardObject);
    if (upperLayout) {
        // Counts the items in this row, including this one, plus those still queued. Three rewards
        // give 1 + 2 = 3, below 4, so scale 1.1; five give 1 + 4 = 5, so 0.9, until the fifth
        // starts a row alone and gets 1.1.
        const bool shortRow =
            static_cast<int>(revealedRewardObjects.size() + rewardsToReveal.size()) < maxRevealedRewards;
        const float scale = shortRow ? 1.1f : 0.9f;
        upperLayout->transform().SetLocalScale({scale, scale, 1});
    }
    if (item.rewardObject)
        if (auto* group = item.rewardObject->GetComponent<engine::CanvasGroup>())
            engine::tween::Fade(*group, 1, kFadeDuration);
    if (item.rewardAction) item.rewardAction();

    co_await engine::Seconds{kAfterActionWait};
    // An action that returned early never raised the flag, so this passes at once.
    co_await engine::While{[this] { return waitingForCollectAnim; }};

    // Without a callback the last call meets an empty queue and simply returns; past this block
    // the callback is known to be set.
    if (!rewardsToReveal.empty() || !onAllRewardsRevealed) {
        OnClick_RevealReward(onAllRewardsRevealed);
        co_return;
    }
    // Scales with the current row only: three shown items wait 1.5 seconds, a lone fifth item 0.5.
    co_await engine::Seconds{kPerItemEndWait * static_cast<float>(revealedRewardObjects.size())};
    onAllRewardsRevealed();
}

void GiftRewardUI::OnDestroy() {
    if (tapArea && tapListener_ != 0) tapArea->onClick().RemoveListener(tapListener_);
}
