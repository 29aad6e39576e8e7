// The chapter gift of the card-game level-complete window.
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GiftRewardSource.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLGiftRewardManager.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "trivia/progression/ZBLLevelComplete.h"

// Shows the gift, marks the chapter as collected and closes this window, in that order. The window
// comes back through the close action given to the popup.
void ZBLLevelComplete::OpenChapterReward() {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    auto* popup = meta.ShowUGUIMonolith<ZBLGiftRewardPopup>(true);
    // Both stay false and empty when there is no gift manager. The popup then gets an empty reward
    // list and the close action skips the expert popup.
    bool expertReady = false;
    std::vector<const ZBLExpert*> readyExperts;
    std::vector<GiftReward> rewards;
    if (ZBLGiftRewardManager* gifts = ZBLGiftRewardManager::Instance())
        rewards = gifts->GetRewards(GiftRewardSource::ChapterReward, expertReady, readyExperts, 0);
    if (popup) popup->Setup(rewards, GiftRewardSource::ChapterReward, nullptr);
    // Written as the popup opens: leaving it unopened cannot pay the chapter twice.
    CPlayerPrefs::SetInt(lastChapterCollectedKey, meta.PlayerLevel());
    CPlayerPrefs::Save();
    // Captures copies and not `this`: it runs when the gift popup closes, after this function has
    // returned and this window has been closed.
    auto onClose = [expertReady, readyExperts] {
        if (expertReady)
            if (auto* upgrade = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertUpgradePopup>(true))
                upgrade->Init(&readyExperts);
        ReopenLevelComplete();
    };
    // With no popup nothing would ever call the close action, so it runs at once and the player
    // still gets back to the level-complete window.
    if (popup)
        popup->Action_OnClose = onClose;
    else
        onClose();
    Close(false, false);
}
