/*
 * Fills one calendar tile from a reward and later turns today's tile into a collected one. Setup
 * places the day against the manager's index of today and asks it whether the day was collected or
 * missed. ShowCollected does not ask the manager: it switches the tile's objects itself once the
 * picture's jump ends.
 */
#include "engagement/NewUserRewardsRewardUI.h"

#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The tile's picture of each reward type.
const char* Picture(GiftRewardType type) {
    switch (type) {
        case GiftRewardType::COINS: return "UI/Gifts/coin_bag";
        case GiftRewardType::GEMS: return "UI/Offers/gem_pile";
        case GiftRewardType::COLLECTABLE_CARD: return "UI/Gifts/expert_cards";
        case GiftRewardType::COLLECTION: return "UI/Portraits/ZBL_NewUserRewards_Tiger";
        case GiftRewardType::GOLDEN_CURRENCY: return "UI/Offers/golden_star";
    }
    return "UI/Gifts/gift_icon";
}

}  // namespace

void NewUserRewardsRewardUI::Setup(const NewUserReward& reward) {
    NewUserRewardsManager* manager = NewUserRewardsManager::Instance();
    // Without a manager day 0 counts as today, and neither the check nor the cross shows.
    const int today = manager ? manager->GetTodaysRewardIndex() : 0;
    const int day = reward.dayIndex;
    if (titleText) {
        // Indexes start at 0: with today at 2, day 3 reads "Tomorrow", day 4 "DAY 5" and the past
        // day 0 "DAY 1".
        if (day == today)
            titleText->SetText(Localization::Localize("today", "Today"));
        else if (day == today + 1)
            titleText->SetText(Localization::Localize("tomorrow", "Tomorrow"));
        else
            titleText->SetText(engine::Format(Localization::Localize("day_x", "DAY {0}"), day + 1));
    }
    if (rewardText) rewardText->SetText(NewUserRewardsManager::RewardText(reward, false));
    if (rewardImage) rewardImage->SetSprite(Picture(reward.giftType));
    Show(scrimObject, day < today);
    Show(checkObject, manager && manager->WasRewardCollected(day));
    Show(exObject, manager && manager->WasRewardMissed(day));
    for (const auto& marker : todayObjects) Show(marker, day == today);
}

void NewUserRewardsRewardUI::ShowCollected() {
    // The second marker goes before the jump; the first stays until the jump ends.
    if (todayObjects.size() > 1) Show(todayObjects[1], false);
    engine::Ref<NewUserRewardsRewardUI> self(this);
    // Runs when the jump ends, by which time the tile may be gone, hence the check of the
    // reference.
    auto marked = [self] {
        if (!self) return;
        Show(self->scrimObject, true);
        Show(self->checkObject, true);
        if (!self->todayObjects.empty()) Show(self->todayObjects[0], false);
    };
    // With no picture to jump, the tile is marked at once.
    if (!rewardImage) {
        marked();
        return;
    }
    engine::Transform& picture = rewardImage->gameObject().transform();
    // The jump's target is the picture's own position, so it lands where it started.
    jump_ = engine::tween::LocalJump(picture, picture.localPosition(), kJumpHeight, kJumps, kJumpSeconds)
                .OnComplete(marked)
                .SetTarget(this);
}
