/*
 * Fills two debug pages with rows: actions that call the reward calendar or the low-balance gift,
 * and values read through lambdas. The constructors do all the registration; afterwards the pages
 * act only through those lambdas. Actions that change a shown value call DoOnPropertyChanged with
 * the row's key, so the keys there must match the ones given to AddValue. The low-balance page
 * also caches one text, which Refresh drops before the rows are read again.
 */
#include "engagement/SROptions_NewPlayerGifts.h"

#include "devtools/panel/DebugScreens.h"
#include "engagement/LowBalanceCoinGiftHandler.h"
#include "engagement/NewUserRewardsManager.h"
#include "platform/debugconsole/DebugConsole.h"

namespace {

using platform::debugconsole::DebugService;

// Called after the actions that open a popup or a HUD, so that the panel does not stay over it.
void HidePanel() {
    if (DebugService* s = DebugService::Instance()) s->HideDebugPanel();
}

// Either instance may be null, so callers test the pointer before using it.
NewUserRewardsManager* Calendar() { return NewUserRewardsManager::Instance(); }
LowBalanceCoinGiftHandler* Gift() { return LowBalanceCoinGiftHandler::Instance(); }

}  // namespace

// The number after the group name is the row's position in that group; it starts again at 0 for
// each group.
SROptions_NewUserRewards::SROptions_NewUserRewards() {
    AddAction("Back", "Back", "General", 0, [this] { GoBack(BackTarget::TitlePage); });
    AddAction("TryPopup", "Try Popup", "Hacks", 0, [] {
        NewUserRewardsManager::QAHack_CheckAndShowPopup();
        HidePanel();
    });
    AddAction("ResetAndForcePopup", "Reset and Force Popup", "Hacks", 1, [] {
        NewUserRewardsManager::QAHack_ForcePopup();
        HidePanel();
    });
    // Leaves the panel open, unlike the popup actions above, since it opens no window here.
    AddAction("ForceNotification", "Force Notification (Current Index)", "Hacks", 2, [] {
        if (NewUserRewardsManager* m = Calendar()) m->QAHACK_ForceNotif();
    });
    AddAction("InfoHUD", "Info HUD", "HUDs", 0, [] {
        MXRHUDWindow::SetupHUD("New User Reward Info HUD", &NewUserRewardsManager::GetNewUserRewardInfo);
        HidePanel();
    });
    // Shared by the minus and plus rows: reads the forced index, adds the step and hands the sum
    // to the setter. From 2, plus asks for 3. The value row is announced as changed even when
    // there is no manager.
    auto moveIndex = [this](int by) {
        if (NewUserRewardsManager* m = Calendar()) m->setQAHACK_ForcedRewardIndex(m->QAHACK_ForcedRewardIndex() + by);
        DoOnPropertyChanged("RewardIndex");
    };
    AddAction("MinusRewardIndex", "- Reward Index", "Hacks Reward", 0, [moveIndex] { moveIndex(-1); });
    AddAction("PlusRewardIndex", "+ Reward Index", "Hacks Reward", 1, [moveIndex] { moveIndex(1); });
    // Without a manager it shows -1, the value the label gives as "cancels".
    AddValue("RewardIndex", "Reward Index(-1 cancels)", "Hacks Reward", 2, [] {
        NewUserRewardsManager* m = Calendar();
        return std::to_string(m ? m->QAHACK_ForcedRewardIndex() : -1);
    });
    // Same pattern as moveIndex, for the forced day count; here the neutral value is 0, not -1.
    auto moveDays = [this](int by) {
        if (NewUserRewardsManager* m = Calendar()) m->setQAHACK_ForceDays(m->QAHACK_ForceDays() + by);
        DoOnPropertyChanged("CollectDay");
    };
    AddAction("MinusCollectedDay", "- Collected Day", "Hacks Days", 0, [moveDays] { moveDays(-1); });
    AddAction("PlusCollectedDay", "+ Collected Day", "Hacks Days", 1, [moveDays] { moveDays(1); });
    AddValue("CollectDay", "Collect Day(0 cancels)", "Hacks Days", 2, [] {
        NewUserRewardsManager* m = Calendar();
        return std::to_string(m ? m->QAHACK_ForceDays() : 0);
    });
}

SROptions_LowBalanceGift::SROptions_LowBalanceGift() {
    AddBackRow("Low Balance Gift", BackTarget::TitlePage);
    // Formats the handler's start time on the first read and returns the kept text after that.
    // While there is no handler the text stays empty, so the next read tries again.
    AddValue("Initialized_LocalTime", "Initialized_LocalTime", "Info", 0, [this] {
        if (initialized_time.empty())
            if (LowBalanceCoinGiftHandler* g = Gift())
                initialized_time = g->initTime.ToString(LowBalanceCoinGiftHandler::kTimeFormat);
        return initialized_time;
    });
    AddValue("IsAvailable", "Is Available", "Info", 1, [] {
        LowBalanceCoinGiftHandler* g = Gift();
        return std::string(g && g->available ? "True" : "False");
    });
    AddValue("CoinThreshold", "Coin Threshold", "Info", 2,
             [] { return std::to_string(LowBalanceCoinGiftHandler::COIN_THRESHOLD_KNOB); });
    // One row with three lines of text. The knobs are static members, so they can be shown without
    // a handler instance.
    AddValue("Knobs", "Knobs", "Knobs", 0, [] {
        return std::string("Knobs Loaded: ") + (LowBalanceCoinGiftHandler::knobsLoaded ? "True" : "False") +
               "\nFeature Enabled: " + (LowBalanceCoinGiftHandler::FEATURE_ENABLED_KNOB ? "True" : "False") +
               "\nCoin Gift: " + std::to_string(LowBalanceCoinGiftHandler::COIN_GIFT_KNOB);
    });
    // A hack can change what the info rows show, so this one and the next two end with Refresh.
    AddAction("SimulateClearLocalData", "Simulate Clear Local Data", "Hacks", 0, [this] {
        if (LowBalanceCoinGiftHandler* g = Gift()) g->Hack_ClearLocalData();
        Refresh();
    });
    AddAction("MakeAvailable", "Make Available", "Hacks", 1, [this] {
        if (LowBalanceCoinGiftHandler* g = Gift()) g->Hack_MakeAvailable();
        Refresh();
    });
    AddAction("MakeLowBalance", "Make Low Balance", "Hacks", 2, [this] {
        LowBalanceCoinGiftHandler::Hack_MakeLowBalance();
        Refresh();
    });
    // Goes through CheckPopup, whereas the next row calls the separate force hack. Both hide the
    // panel even if there is no handler.
    AddAction("TryPopup", "Try Popup", "Hacks", 3, [] {
        if (LowBalanceCoinGiftHandler* g = Gift()) g->CheckPopup();
        HidePanel();
    });
    AddAction("ForcePopup", "Force Popup", "Hacks", 4, [] {
        if (LowBalanceCoinGiftHandler* g = Gift()) g->Hack_ForcePopup();
        HidePanel();
    });
}

// The cached time must be cleared before the rows are announced, or the first row would return the
// old text. A new info row has to be added to this list to be updated.
void SROptions_LowBalanceGift::Refresh() {
    initialized_time.clear();
    for (const char* row : {"Initialized_LocalTime", "IsAvailable", "CoinThreshold", "Knobs"}) DoOnPropertyChanged(row);
}
