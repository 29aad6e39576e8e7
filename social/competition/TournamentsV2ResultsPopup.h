#pragma once
// The window that closes a finished tournament: its ranking and the player's
// place on the tier ladder, a collect with the coin and gem payouts of what
// the manager already granted, the acknowledgement, the gift cards in the gift
// popup, and an ending that moves the badge a tier up or down or keeps it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/economy/GiftReward.h"
#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class CurrencyCollectAnimationInstantiator;
class Notification;
class TournamentInfo;
class TournamentsMembersListView;

class TournamentsV2ResultsPopup : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/TournamentsV2ResultsPopup";
    static constexpr float kGemDelay = 2;
    static constexpr float kFadeOut = 1;
    static constexpr float kShrink = 2;
    static constexpr float kFadeIn = 1;
    static constexpr float kMoveStep = 1;
    static constexpr float kShrunkWidth = 994;
    static constexpr float kShrunkHeight = 270;

    enum class Ending { None, Promotion, Demotion, NoChange };

    engine::Ref<engine::RectTransform> memberViewRect;
    engine::Ref<TournamentsMembersListView> membersListView;
    engine::Ref<engine::RectTransform> rankingContent;
    engine::Ref<engine::RectTransform> progressionContainer;
    engine::Ref<engine::Slider> progressionSlider;
    // Ladder order: 0 is "Bronze VII", 19 "Master"; labels "Master" first.
    std::vector<engine::Ref<engine::RectTransform>> rankingBadges;
    std::vector<engine::Ref<engine::Text>> rankNameTexts;
    engine::Ref<engine::CanvasGroup> promotedSection;
    engine::Ref<engine::Text> promoteDemoteText;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> noRewardContinueButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<CurrencyCollectAnimationInstantiator> coinsAnimControl;
    engine::Ref<CurrencyCollectAnimationInstantiator> gemAnimControl;
    engine::Vector2 tierBadgeSmallSize{150, 150};
    engine::Vector2 tierBadgeBigSize{250, 250};

    int coins = 0;
    int gemsOrPetFood = 0;
    std::vector<GiftReward> giftRewards;
    bool canCollect = false;
    int lastTourneyTier = 0;
    int currentRank = 0;
    std::shared_ptr<TournamentInfo> tournamentInfo;

    void ShowResults(int coinReward, int gemReward, std::vector<GiftReward> gifts,
                     std::shared_ptr<TournamentInfo> info);
    void RefreshUI(bool refill);
    void CollectRewardOnClick();
    void OnCollectAnimsFinished();
    void OnMyProfileUpdate(const Notification&);
    void OnFacebookPluginUpdate(const Notification&);

    // What the results end with for a ladder index and a rank (1 = first),
    // the demotion zone counted over `players` rows.
    static Ending ChooseEnding(int ladderIndex, int rank, int players);
    // The ending's text, for a ladder index.
    static std::string EndingText(Ending ending, int ladderIndex);
    Ending chosenEnding() const { return ending_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine PlayAnimation(engine::Ref<CurrencyCollectAnimationInstantiator> view, float delay, int from,
                                  long long to, std::function<void()> done);
    void PlayEnding(bool demote, bool noChange);
    void MoveBadge(int to, bool up);
    void ContinueReady();

    bool observing_ = false;
    bool collected_ = false;
    Ending ending_ = Ending::None;
    engine::Tween endingTween_;
};
