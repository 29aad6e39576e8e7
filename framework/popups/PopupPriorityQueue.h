#pragma once
// Decides which automatic popups appear when a screen becomes ready, when the
// player comes back and after a board is generated. A candidate tests one
// feature and, when it is due, opens that feature's window (not shown next)
// and reports true. A pass runs either the default order (every candidate)
// or, with the knob "pp_e", the tiered mode: every due popup of tiers 1 and 2,
// at most one of tier 3 and one randomly picked of tier 4.
#include <functional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"

namespace engine {
class Random;
class Scene;
}  // namespace engine
class Notification;

class PopupPriorityQueue : public MonoSingleton<PopupPriorityQueue> {
public:
    using Candidate = std::function<bool(bool)>;
    using CandidateList = std::vector<const Candidate*>;

    static constexpr const char* kTemplatePath = "Managers/PopupPriorityQueue";
    static constexpr const char* kEntryUiReady = "OnWordAppUIReady";
    static constexpr const char* kEntryScreenChanged = "OnScreenChanged";
    static constexpr const char* kServerSyncMessage = "OnServerSync";
    static constexpr const char* kKnob = "pp_e";

    // Set: the next pass of either mode does nothing and clears it.
    static bool BlockQueue;

    // The candidate slots, in declaration order. The lists below point at
    // these same functions.
    static Candidate userConsentPopup, updatePromptPopup, notifPromptPopup, dailyBonusPopup, tourneyResultPopup,
        subscriptionReward, subscriptionOffer, reviewPopup, invitePopup, restorePopup, gameSpecificPopup, eventPopup,
        starterPack, appreciationPack, waterfallSale, gameOfTheDayPopup, emailCollectPopup, recommendFriend,
        mysteryGift, rewardedVidPopup, adsControlPopup, limitedTimeBundle, freebiesPopup, zblQOTDPopup, welcomeGift,
        additionalSceneChangePopup, awardController, dailyVerseAtLobby, cvnPiggyBank, zblMissions, rewardedVidPrimer,
        gemSale, lowPricePointStarterPack;
    // The new-user rewards manager's candidate, which only the tiers use.
    static Candidate newUserRewardsPopup;

    // True selects the tiered mode; false until the first "OnServerSync".
    bool IsActive = false;
    CandidateList defaultPopupOrders;
    CandidateList Priority1List;
    CandidateList Priority2List_Home, Priority3List_Home, Priority4List_Home;
    CandidateList Priority2List_Gameplay, Priority3List_Gameplay, Priority4List_Gameplay;
    // The tier-4 pick's source; the shared one when null.
    engine::Random* random = nullptr;

    PopupPriorityQueue();

    // One pass in the default order.
    virtual void RunDefaultPopupQueue(bool fromMinimize, const std::string& entry);
    // One pass in the tiered mode.
    virtual void RunPopupPriorityQueue(bool fromMinimize, const std::string& entry);
    void PriorityQueue_Home(const std::string& entry);
    void PriorityQueue_Gameplay(const std::string& entry);

    void OnServerSync(const Notification& notification);
    // Reads "pp_e" of the "zezi_daraplay" knobs: a boolean text (any case)
    // sets the mode, another text switches the tiers off, no key keeps it.
    void ReadKnobs();

    // The slot's name ("reviewPopup"), or "" for a function that is no slot.
    static std::string SlotName(const Candidate* candidate);

    // The automatic entry (MetaGameBehavior::ShowAvailablePopups) from the
    // running title's meta behaviour.
    static void ShowAvailablePopups(bool fromMinimize, const std::string& entry);

    static void Register();
    // Clears the block and fills the slots with their features' functions.
    static void ResetStatics();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    // Calls one candidate; an error inside it is logged with the slot's name
    // and counts as false, so one faulty feature does not silence the rest.
    static bool Try(const Candidate* candidate, bool argument);
    void RunTiers(const CandidateList& tier2, const CandidateList& tier3, const CandidateList& tier4,
                  bool tier4Argument);
    void SceneLoaded(engine::Scene& scene);
    int uiReadyToken_ = 0;
    int sceneLoadedToken_ = 0;
    bool observing_ = false;
};
