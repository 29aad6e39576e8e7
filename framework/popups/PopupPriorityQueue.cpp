/*
 * Decides which automatic popups to try, and in what order, when a scene or the UI becomes ready.
 * Each feature has a static slot, a function that checks whether its popup is due, opens it and
 * reports a bool; Register fills the slots, and the lists built in the constructor point at them.
 * RunDefaultPopupQueue tries one long list to its end, while RunPopupPriorityQueue picks the lobby
 * or gameplay tiers and lets RunTiers stop early in the later ones. Both go through Try, which
 * contains failures, and both honour the one-shot BlockQueue flag. A server sync rereads the knob
 * behind IsActive.
 */
#include "framework/popups/PopupPriorityQueue.h"

#include <exception>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/app/UpdatePrompt.h"
#include "core/net/AwardController.h"
#include "core/net/JsonDictionary.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/GameOfTheDay.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVEmailCollectManager.h"
#include "engagement/KVInviteManager.h"
#include "engagement/KVReviewManager.h"
#include "engagement/KVWelcomeGiftManager.h"
#include "engagement/MysteryGiftManager.h"
#include "engagement/NewUserRewardsManager.h"
#include "engagement/RestoreProgressManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLRewardedVideoPrimerManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/KnobValue.h"
#include "offers/appreciation/KVAppreciationPackManager.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "services/AdsUIController.h"
#include "services/Events.h"
#include "services/KVAdsControlPopup.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVNotificationPromptManager.h"
#include "social/competition/TournamentsManager.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"

// A one-shot block shared by both kinds of pass: the first pass that meets it clears it and shows
// nothing, and the next one runs normally.
bool PopupPriorityQueue::BlockQueue = false;

// The slots are empty until FillSlots assigns them, and Try counts an empty slot as not shown. The
// lists hold the slots' addresses, so assigning a new function to a slot also changes what
// existing queues call.
PopupPriorityQueue::Candidate PopupPriorityQueue::userConsentPopup, PopupPriorityQueue::updatePromptPopup,
    PopupPriorityQueue::notifPromptPopup, PopupPriorityQueue::dailyBonusPopup, PopupPriorityQueue::tourneyResultPopup,
    PopupPriorityQueue::subscriptionReward, PopupPriorityQueue::subscriptionOffer, PopupPriorityQueue::reviewPopup,
    PopupPriorityQueue::invitePopup, PopupPriorityQueue::restorePopup, PopupPriorityQueue::gameSpecificPopup,
    PopupPriorityQueue::eventPopup, PopupPriorityQueue::starterPack, PopupPriorityQueue::appreciationPack,
    PopupPriorityQueue::waterfallSale, PopupPriorityQueue::gameOfTheDayPopup, PopupPriorityQueue::emailCollectPopup,
    PopupPriorityQueue::recommendFriend, PopupPriorityQueue::mysteryGift, PopupPriorityQueue::rewardedVidPopup,
    PopupPriorityQueue::adsControlPopup, PopupPriorityQueue::limitedTimeBundle, PopupPriorityQueue::freebiesPopup,
    PopupPriorityQueue::zblQOTDPopup, PopupPriorityQueue::welcomeGift, PopupPriorityQueue::additionalSceneChangePopup,
    PopupPriorityQueue::awardController, PopupPriorityQueue::dailyVerseAtLobby, PopupPriorityQueue::cvnPiggyBank,
    PopupPriorityQueue::zblMissions, PopupPriorityQueue::rewardedVidPrimer, PopupPriorityQueue::gemSale,
    PopupPriorityQueue::lowPricePointStarterPack, PopupPriorityQueue::newUserRewardsPopup;

namespace {

using Q = PopupPriorityQueue;

// Looked up at each call and not kept, so slots filled once at registration still reach whichever
// behaviour is current when they run.
MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

// A missing SceneDictator counts as not being in the game scene, so the slots that require that
// scene stay closed.
bool InGameScene() {
    SceneDictator* dictator = SceneDictator::Instance();
    return dictator && dictator->IsInGameScene();
}

// True only when a window came back. Several slots ignore this and report true as soon as their
// feature is due, so for them true does not prove that a window opened.
bool Open(const char* windowType) { return Meta().ShowUGUIMonolith(windowType, false) != nullptr; }

// The slots with their names, in declaration order.
struct Slot {
    const char* name;
    Q::Candidate* candidate;
};
// Used by SlotName to put a readable name in the failure logs. A slot left out of this table would
// still run, but its failures would be logged with an empty name.
const Slot kSlots[] = {
    {"userConsentPopup", &Q::userConsentPopup},
    {"updatePromptPopup", &Q::updatePromptPopup},
    {"notifPromptPopup", &Q::notifPromptPopup},
    {"dailyBonusPopup", &Q::dailyBonusPopup},
    {"tourneyResultPopup", &Q::tourneyResultPopup},
    {"subscriptionReward", &Q::subscriptionReward},
    {"subscriptionOffer", &Q::subscriptionOffer},
    {"reviewPopup", &Q::reviewPopup},
    {"invitePopup", &Q::invitePopup},
    {"restorePopup", &Q::restorePopup},
    {"gameSpecificPopup", &Q::gameSpecificPopup},
    {"eventPopup", &Q::eventPopup},
    {"starterPack", &Q::starterPack},
    {"appreciationPack", &Q::appreciationPack},
    {"waterfallSale", &Q::waterfallSale},
    {"gameOfTheDayPopup", &Q::gameOfTheDayPopup},
    {"emailCollectPopup", &Q::emailCollectPopup},
    {"recommendFriend", &Q::recommendFriend},
    {"mysteryGift", &Q::mysteryGift},
    {"rewardedVidPopup", &Q::rewardedVidPopup},
    {"adsControlPopup", &Q::adsControlPopup},
    {"limitedTimeBundle", &Q::limitedTimeBundle},
    {"freebiesPopup", &Q::freebiesPopup},
    {"zblQOTDPopup", &Q::zblQOTDPopup},
    {"welcomeGift", &Q::welcomeGift},
    {"additionalSceneChangePopup", &Q::additionalSceneChangePopup},
    {"awardController", &Q::awardController},
    {"dailyVerseAtLobby", &Q::dailyVerseAtLobby},
    {"cvnPiggyBank", &Q::cvnPiggyBank},
    {"zblMissions", &Q::zblMissions},
    {"rewardedVidPrimer", &Q::rewardedVidPrimer},
    {"gemSale", &Q::gemSale},
    {"lowPricePointStarterPack", &Q::lowPricePointStarterPack},
    {"newUserRewardsPopup", &Q::newUserRewardsPopup},
};

// The result of a slot matters in three places: true ends tier 3, true ends tier 4, and in the
// default pass true from one of the sale slots holds back the bundle popup. Elsewhere it is
// ignored. The bool argument has no common meaning; the caller decides what it stands for slot by
// slot, and slots with an unnamed parameter ignore it.
void FillSlots() {
    Q::userConsentPopup = [](bool) {
        Player* player = App::Player();
        if (!player || !player->Properties().ShouldShowGdprConsent()) return false;
        Open("KVUserConsentPopup");
        return true;
    };
    Q::updatePromptPopup = [](bool) {
        if (!UpdatePrompt::ShouldShowUpdatePrompt) return false;
        UpdatePrompt::ShowUpdatePromptPopup();
        // Still due: nothing could open.
        return !UpdatePrompt::ShouldShowUpdatePrompt;
    };
    Q::notifPromptPopup = [](bool) {
        KVNotificationPromptManager* manager = KVNotificationPromptManager::Instance();
        return manager && manager->ShouldShowNotif() && Open("KVPushNotificationPrompt");
    };
    // Both kinds of pass hand this slot false, so showNext is true only for a caller that invokes
    // the slot itself.
    Q::dailyBonusPopup = [](bool showNext) {
        KVDailyBonusManager* manager = KVDailyBonusManager::Instance();
        if (!manager || !manager->CheckAvailable() || !Meta().supportsDailyLoginRewardPopup()) return false;
        return manager->TryShowDailyBonus(showNext);
    };
    Q::tourneyResultPopup = [](bool) {
        TournamentsManager* manager = TournamentsManager::Instance();
        return manager && Meta().supportsTournaments() && manager->ShowTournamentResults();
    };
    Q::subscriptionReward = [](bool) {
        KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
        if (!manager || !manager->canCollectSubscription(SubscriptionHandler::SubScriptionType::GOLDEN_TICKET)) return false;
        Open("KVSubscriptionPopup");
        return true;
    };
    Q::subscriptionOffer = [](bool) {
        KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
        if (!manager || !(manager->CanAdvertiseGTSubscription() || manager->CanShowSubscriptionOnUnlockedLevel()))
            return false;
        engine::Log::Error("Can show sub offer");
        // Set before the popup opens, so that whatever the popup reads while opening already sees
        // this entry point.
        KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::GT_Promo_popup_Interval_Lvl);
        // The reward slot opens the same popup without this flag, which marks the showing as an
        // offer. The slot reports true even when no popup came back.
        if (auto* popup = Meta().ShowUGUIMonolith<KVSubscriptionPopup>(false)) popup->showingAdvertisement = true;
        return true;
    };
    Q::reviewPopup = [](bool) {
        KVReviewManager* manager = KVReviewManager::Instance();
        if (!manager || !manager->CheckAvailable()) return false;
        Open("KVReviewPopup");
        return true;
    };
    Q::invitePopup = [](bool) {
        // The first-use popup takes precedence. When it can show, its outcome is final for this
        // call: even if the manager is missing or ShowFTUX reports false, the reward branch below
        // is not reached.
        if (KVInviteManager::CanShowFTUX()) {
            KVInviteManager* manager = KVInviteManager::Instance();
            return manager && manager->ShowFTUX();
        }
        if (KVInviteManager::RewardAvailable()) {
            KVInviteManager::ShowInvitePopup(KVInviteStatus::COLLECT);
            return true;
        }
        return false;
    };
    Q::restorePopup = [](bool) {
        RestoreProgressManager* manager = RestoreProgressManager::Instance();
        if (!manager || !Meta().supportsRestoreProgression()) return false;
        // Progress that can be restored comes before the sign-in reminder, so one call opens at
        // most one of the two.
        if (RestoreProgressManager::HasPreviousProgression()) {
            Open("KVRestoreProgressionPopup");
            return true;
        }
        if (manager->ShouldShowReminder()) {
            manager->ShowSignInReminder();
            return true;
        }
        return false;
    };
    Q::gameSpecificPopup = [](bool) { return Meta().ShowGameSpecificPopup(); };
    // The default pass hands in its fromMinimize flag, so returning to the app does not start an
    // event popup there. The tiers pass false.
    Q::eventPopup = [](bool fromMinimize) {
        if (fromMinimize || !Meta().supportsEvents()) return false;
        KavelinEventsController* events = KavelinEventsController::Instance();
        if (!events) return false;
        // The same slot serves both places: the events controller is told that a game scene began
        // or that the menu loaded, and its answer becomes the slot's result.
        return InGameScene() ? events->OnGameSceneBegan() : events->OnMenuLoaded();
    };
    Q::starterPack = [](bool) {
        KVStarterPackController* controller = KVStarterPackController::Instance();
        // The level must match exactly. With a starterPackLevel of 5, a player at level 6 no
        // longer gets the pack from this slot. The controller is tested first because the later
        // checks are pointless without it.
        if (!controller || Meta().PlayerLevel() != App::getGameEcon()->starterPackLevel || !InGameScene() ||
            !KVStarterPackController::featureRelevant())
            return false;
        return controller->TryShowPopup();
    };
    Q::appreciationPack = [](bool) {
        KVAppreciationPackManager* manager = KVAppreciationPackManager::Instance();
        return manager && InGameScene() && manager->CheckAndShowPopup(false);
    };
    Q::waterfallSale = [](bool) {
        KVWaterfallSaleManager* manager = KVWaterfallSaleManager::Instance();
        if (!manager || !manager->CanDisplayWaterfallSale(false)) return false;
        manager->ShowPopup(false, nullptr);
        return true;
    };
    Q::gameOfTheDayPopup = [](bool) {
        GameOfTheDay* promotion = GameOfTheDay::Instance();
        if (!promotion || !Meta().supportsGOTDPopup() || !promotion->isAvailableAndMustShow()) return false;
        Open("GameOfTheDayWindowUGUI");
        return true;
    };
    Q::emailCollectPopup = [](bool) {
        KVEmailCollectManager* manager = KVEmailCollectManager::Instance();
        if (!manager || !manager->CheckAvailable()) return false;
        Open("KVEmailCollectPopup");
        return true;
    };
    Q::recommendFriend = [](bool) {
        KVInviteManager* manager = KVInviteManager::Instance();
        return manager && manager->ShowRecommendPopupWhenReady();
    };
    Q::mysteryGift = [](bool) {
        MysteryGiftManager* manager = MysteryGiftManager::Instance();
        // OnSceneChange sits behind the scene check, so a pass run outside the game scene does not
        // call it at all.
        return manager && InGameScene() && manager->OnSceneChange();
    };
    Q::rewardedVidPopup = [](bool) {
        AdsUIController* ads = AdsUIController::Instance();
        if (!ads || !ads->CanShowFreeHintPopup() || !ads->VideoAdsAllowed()) return false;
        // The flag is static and outlives a single popup, so it is cleared before the new one is
        // created.
        KVFreeHintPopup::dailyCollected = false;
        // The popup is set up only if one came back, but the slot reports true either way, which
        // ends tier 4.
        if (auto* popup = Meta().ShowUGUIMonolith<KVFreeHintPopup>(false))
            popup->InitWithTag(AdEntryTag::rewarded_popup_auto, Events::AD_SEEN_REW_VID_FTUX,
                               CurrencyRewardType::Coins);
        return true;
    };
    Q::adsControlPopup = [](bool) {
        AdsUIController* ads = AdsUIController::Instance();
        if (!ads || !ads->CanShowAdsControlPopup(false) || Meta().paidGameWithNoAds()) return false;
        if (auto* popup = Meta().ShowUGUIMonolith<KVAdsControlPopup>(false))
            popup->InitEntryTag(AdEntryTag::rewarded_ads_control_auto);
        return true;
    };
    // The argument tells whether a sale popup was already reported in this pass. The default pass
    // works that out from three earlier slots; the gameplay tiers pass false, since there tier 4
    // stops at the first slot that reports true.
    Q::limitedTimeBundle = [](bool saleShown) {
        LimitedTimeBundlesManager* manager = LimitedTimeBundlesManager::Instance();
        if (!manager || saleShown || !manager->ShouldShowBundlesPopup()) return false;
        Open("LimitedTimeBundlesPopup");
        return true;
    };
    Q::freebiesPopup = [](bool) {
        ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
        // ShowedPopup keeps the automatic popup from coming back once it is set, even while
        // freebies are still available.
        if (!manager || !manager->Available() || manager->ShowedPopup) return false;
        manager->ShowPopup(TrackerPurchasePoints::Freebies_automated);
        return true;
    };
    // Re-plans the question-of-the-day reminder and opens nothing, yet reports
    // true, so in the tiers it ends tier 3.
    Q::zblQOTDPopup = [](bool) {
        ZBLQuestionOfTheDayManager* manager = ZBLQuestionOfTheDayManager::Instance();
        if (!manager) return false;
        manager->CheckQOTD();
        return true;
    };
    Q::welcomeGift = [](bool) {
        KVWelcomeGiftManager* manager = KVWelcomeGiftManager::Instance();
        return manager && manager->ShowWelcomeGiftPopup();
    };
    Q::additionalSceneChangePopup = [](bool) {
        MetaGameBehavior& meta = Meta();
        return meta.ShowAdditionalSceneChangePopups(meta.getActiveSceneType());
    };
    Q::awardController = [](bool) {
        AwardController* awards = AwardController::Instance();
        return awards && awards->CheckForAwardsReadyToShow();
    };
    Q::dailyVerseAtLobby = [](bool) {
        HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance();
        // The scene type is checked before the manager is asked, so TryShowDailyVerseAtLobby is
        // not called outside the lobby.
        return manager && Meta().getActiveSceneType() == SceneType::Lobby && manager->TryShowDailyVerseAtLobby();
    };
    Q::cvnPiggyBank = [](bool) {
        // All conditions must hold before anything is changed: the game scene, an unlocked and
        // full bank, and permission to show by itself. A bank that is not yet full therefore
        // records no automatic showing.
        ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
        if (!bank || !InGameScene() || !bank->IsUnlocked() || !bank->IsBankFull() || !bank->CanAutoShow())
            return false;
        // Set before the window opens, so that the purchase point is in place by the time the
        // window can use it.
        bank->SetTrackerPurchasePoints(TrackerPurchasePoints::PiggyBank_LevelStartPopUp);
        Open("ZBLPiggyBankPopup");
        bank->RecordAutoShow();
        return true;
    };
    Q::zblMissions = [](bool) {
        ZBLMissionsManager* manager = ZBLMissionsManager::Instance();
        return manager && manager->ShowNewMission();
    };
    // The argument is true only when the pass was started with the UI-ready entry. Any other entry
    // leaves the primer closed without asking its manager.
    Q::rewardedVidPrimer = [](bool onUiReady) {
        ZBLRewardedVideoPrimerManager* manager = ZBLRewardedVideoPrimerManager::Instance();
        return manager && onUiReady && manager->TryShowRewardedVidPrimerPopup();
    };
    // The sale reports false even when its popup opened, so the last tier
    // may show one more popup after it.
    Q::gemSale = [](bool onUiReady) {
        ZBLGemSaleController* sale = ZBLGemSaleController::Instance();
        return sale && onUiReady && sale->TryShowGemSalePopup();
    };
    Q::lowPricePointStarterPack = [](bool) {
        LowPricePointStarterPackController* controller = LowPricePointStarterPackController::Instance();
        return controller && controller->TryShowPopup();
    };
    Q::newUserRewardsPopup = &NewUserRewardsManager::newUserRewardsPopup;
}

}  // namespace

// The order inside these lists is behaviour. In the default list starterPack, waterfallSale and
// adsControlPopup must stay ahead of limitedTimeBundle, because the bundle is told whether one of
// them showed. In the tier 3 lists an earlier slot shuts out the later ones when it reports true,
// while the order in tier 4 does not matter because it is drawn at random. freebiesPopup,
// welcomeGift, additionalSceneChangePopup and dailyVerseAtLobby are in no tier, so they run only
// in the default pass.
PopupPriorityQueue::PopupPriorityQueue()
    : defaultPopupOrders{&userConsentPopup,
                         &updatePromptPopup,
                         &notifPromptPopup,
                         &awardController,
                         &dailyBonusPopup,
                         // The calendar opens through either queue.
                         &newUserRewardsPopup,
                         &tourneyResultPopup,
                         &subscriptionReward,
                         &subscriptionOffer,
                         &reviewPopup,
                         &invitePopup,
                         &restorePopup,
                         &gameSpecificPopup,
                         &eventPopup,
                         &starterPack,
                         &appreciationPack,
                         &waterfallSale,
                         &gameOfTheDayPopup,
                         &emailCollectPopup,
                         &recommendFriend,
                         &mysteryGift,
                         &rewardedVidPopup,
                         &adsControlPopup,
                         &limitedTimeBundle,
                         &zblQOTDPopup,
                         &welcomeGift,
                         &additionalSceneChangePopup,
                         &dailyVerseAtLobby,
                         &cvnPiggyBank,
                         &zblMissions,
                         &rewardedVidPrimer,
                         &freebiesPopup,
                         &lowPricePointStarterPack,
                         &gemSale},
      Priority1List{&userConsentPopup, &updatePromptPopup, &notifPromptPopup, &restorePopup},
      Priority2List_Home{&awardController, &subscriptionReward, &tourneyResultPopup, &dailyBonusPopup,
                         &newUserRewardsPopup},
      Priority3List_Home{&reviewPopup, &gameOfTheDayPopup, &invitePopup, &zblMissions},
      Priority4List_Home{&rewardedVidPopup, &adsControlPopup, &subscriptionOffer, &rewardedVidPrimer, &gemSale},
      Priority2List_Gameplay{&awardController, &subscriptionReward, &dailyBonusPopup, &mysteryGift,
                             &newUserRewardsPopup},
      Priority3List_Gameplay{&zblQOTDPopup, &reviewPopup,       &invitePopup,    &eventPopup,
                             &gameSpecificPopup, &emailCollectPopup, &recommendFriend},
      Priority4List_Gameplay{&rewardedVidPopup, &adsControlPopup, &subscriptionOffer,
                             &cvnPiggyBank,     &starterPack,     &waterfallSale,
                             &appreciationPack, &limitedTimeBundle, &lowPricePointStarterPack} {}

// Matches by the slot's address, not by the function in it, so a slot keeps its name after its
// function is replaced. An address outside the table gives an empty string.
std::string PopupPriorityQueue::SlotName(const Candidate* candidate) {
    for (const Slot& slot : kSlots)
        if (slot.candidate == candidate) return slot.name;
    return {};
}

// Runs one slot and turns each way of not showing into false: a null pointer, an unfilled slot, or
// an exception, which is logged. One failing feature therefore does not stop the pass, and in
// tiers 3 and 4 the search simply moves on to another candidate.
bool PopupPriorityQueue::Try(const Candidate* candidate, bool argument) {
    if (!candidate || !*candidate) return false;
    try {
        return (*candidate)(argument);
    } catch (const std::exception& e) {
        engine::Log::Error("PopupPriorityQueue: " + SlotName(candidate) + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error("PopupPriorityQueue: " + SlotName(candidate) + " failed");
    }
    return false;
}

void PopupPriorityQueue::RunDefaultPopupQueue(bool fromMinimize, const std::string& entry) {
    if (defaultPopupOrders.empty()) return;
    // The flag is cleared on the way out, so it costs exactly one pass. It is shared with
    // RunPopupPriorityQueue, so whichever of the two runs first uses it up.
    if (BlockQueue) {
        BlockQueue = false;
        return;
    }
    const bool onUiReady = entry == kEntryUiReady;
    bool saleShown = false;
    // No result stops the pass: every due feature opens its window, and the
    // windows wait their turn in the window queue.
    for (const Candidate* candidate : defaultPopupOrders) {
        // Slots are recognised by address, since each group needs a different argument. If
        // waterfallSale reports true, saleShown becomes true, and limitedTimeBundle, which comes
        // later in the list, receives true and declines. The flag is never reset within a pass, so
        // a later sale slot that reports false does not undo it.
        if (candidate == &starterPack || candidate == &waterfallSale || candidate == &adsControlPopup) {
            if (Try(candidate, false)) saleShown = true;
        } else if (candidate == &limitedTimeBundle) {
            Try(candidate, saleShown);
        } else if (candidate == &eventPopup) {
            Try(candidate, fromMinimize);
        } else if (candidate == &rewardedVidPrimer || candidate == &gemSale) {
            Try(candidate, onUiReady);
        } else {
            Try(candidate, false);
        }
    }
}

// Picks the tier set for the current scene. Any active scene other than the lobby counts as
// gameplay, and there the tiers run even when the app returns from the background. In the lobby
// such a return shows nothing.
void PopupPriorityQueue::RunPopupPriorityQueue(bool fromMinimize, const std::string& entry) {
    // Checked before the store test, so a blocked pass uses up the flag even while the store is
    // loading.
    if (BlockQueue) {
        BlockQueue = false;
        return;
    }
    MetaGameBehavior& meta = Meta();
    // The store is looked for as the overlaid scene, because the active scene type can still be
    // the one beneath it.
    if (meta.getOverlayedSceneType() == SceneType::Store) {
        engine::Log::Error("loading store scene, not running priority queue");
        return;
    }
    if (meta.getActiveSceneType() != SceneType::Lobby)
        PriorityQueue_Gameplay(entry);
    else if (!fromMinimize)
        PriorityQueue_Home(entry);
}

void PopupPriorityQueue::PriorityQueue_Home(const std::string& entry) {
    // The UI-ready flag reaches tier 4 only. There rewardedVidPrimer and gemSale need it, and the
    // other three slots ignore their argument.
    RunTiers(Priority2List_Home, Priority3List_Home, Priority4List_Home, entry == kEntryUiReady);
}

void PopupPriorityQueue::PriorityQueue_Gameplay(const std::string& /*entry*/) {
    // Among the gameplay tier 4 slots only limitedTimeBundle reads the argument, and false tells
    // it that no sale has been shown.
    RunTiers(Priority2List_Gameplay, Priority3List_Gameplay, Priority4List_Gameplay, false);
}

// Tiers 1 and 2 are tried to the end whatever their slots report, so several of their windows can
// be requested in one pass. Tier 3 stops at the first true in list order, and tier 4 at the first
// true in random order. A success in one tier does not skip the tiers after it.
void PopupPriorityQueue::RunTiers(const CandidateList& tier2, const CandidateList& tier3, const CandidateList& tier4,
                                  bool tier4Argument) {
    for (const Candidate* candidate : Priority1List) Try(candidate, false);
    for (const Candidate* candidate : tier2) Try(candidate, false);
    for (const Candidate* candidate : tier3)
        if (Try(candidate, false)) break;
    // Holds indexes into tier4, so candidates can be struck off without touching the shared list.
    std::vector<int> positions;
    for (int i = 0; i < static_cast<int>(tier4.size()); ++i) positions.push_back(i);
    // A generator set on the queue replaces the shared one, which makes the tier 4 order
    // repeatable when that generator is seeded.
    engine::Random& source = random ? *random : engine::Random::Shared();
    while (!positions.empty()) {
        // The upper bound has to be exclusive, because pick is used as an index. In the lobby
        // positions start as 0 1 2 3 4; a pick of 2 tries subscriptionOffer. If that reports
        // false, 0 1 3 4 remain, and another pick of 2 now means position 3, rewardedVidPrimer.
        // Each round either ends the loop or removes one candidate, so no slot is tried twice and
        // the loop ends.
        const int pick = source.Range(0, static_cast<int>(positions.size()));
        if (Try(tier4[positions[pick]], tier4Argument)) break;
        positions.erase(positions.begin() + pick);
    }
}

// The notification's content is not used; it only signals that the stored knobs may have changed.
void PopupPriorityQueue::OnServerSync(const Notification&) { ReadKnobs(); }

// IsActive keeps its value when the storage, the knobs, the section's data or the key is missing,
// or when the key holds null. A value that is present always decides: true turns the queue on,
// while false or text that is not a boolean turns it off.
void PopupPriorityQueue::ReadKnobs() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (!knobs) return;
    // Kept as a local for the whole method, because value points into the data this section refers
    // to.
    const harbrook::storage::JsonDictionary section = knobs->getWordGameplayKnobs();
    const engine::Json* value = section.dataSource ? KnobValue::Get(*section.dataSource, kKnob) : nullptr;
    if (!value) return;
    bool on = false;
    IsActive = KnobValue::TryBool(*value, on) && on;
}

void PopupPriorityQueue::ShowAvailablePopups(bool fromMinimize, const std::string& entry) {
    // Hands the request to the current behaviour and does not start a pass here, so BlockQueue is
    // not touched by this method itself.
    MetaGameBehavior::Current().ShowAvailablePopups(fromMinimize, entry);
}

void PopupPriorityQueue::InitMonoSingleton() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, kServerSyncMessage);
        // Set only when a notification center was there to subscribe to, so OnDestroy knows
        // whether there is anything to undo.
        observing_ = true;
    }
}

void PopupPriorityQueue::OnDestroy() {
    // Without a subscription there is nothing to remove. The flag is cleared below even if the
    // center has gone by then, so a second call does nothing.
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, kServerSyncMessage);
    observing_ = false;
}

// Drops a pending block and gives each slot its standard function again, which also overwrites any
// slot that was assigned from elsewhere.
void PopupPriorityQueue::ResetStatics() {
    BlockQueue = false;
    FillSlots();
}

// The slots are filled first, so they are ready before the template can create a queue. The
// handler is registered for the type here, while each instance subscribes itself in
// InitMonoSingleton. The template is registered under its path before that path is given to the
// manager loader.
void PopupPriorityQueue::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<PopupPriorityQueue>("PopupPriorityQueue");
    NotificationCenter::RegisterHandler<PopupPriorityQueue>(kServerSyncMessage, &PopupPriorityQueue::OnServerSync);
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<PopupPriorityQueue>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
