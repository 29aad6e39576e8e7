#pragma once
// The window that ends every quiz of the main trivia title. A won quiz shows
// its coin and star rewards, the portrait progress, the tournament rank and
// the final buttons; a lost one shows the stars it earned and the buttons.
// The quiz controller has paid the reward before the window opens: the
// sequences only move the displayed balances from what they were before the
// payment. Reopened after the store or the menu it shows a static summary.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CoinCurrencyParticles;
class CurrencyParticles;
class CurrencyStatView;
class GemsParticles;
class GoldenApplesParticles;
class TournamentLevelCompleteButton;
class TweenCoinsText;
class ZBLMainController;
class ZBLPortraitCollectionProgressbar;

class ZBLLevelCompleteV2 : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLLevelCompleteV2";
    static constexpr float kNextQuizDelay = 1.25f;
    static constexpr int kCoinRewardParticles = 15;
    static constexpr const char* kEntrySource = "ZBLQuizEntry";

    // ---- editor references, in declared order ----
    // Run instead of the controller's Init after a next-quiz payment.
    std::function<void()> playNextLevelAction;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> gemStoreButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> howToPlayButton;
    engine::Ref<engine::Button> portraitEntryButton;
    engine::Ref<CoinCurrencyParticles> coinParticleSystem;
    engine::Ref<GoldenApplesParticles> starParticleSystem;
    engine::Ref<GemsParticles> gemParticles;
    engine::Ref<CurrencyStatView> starStatView;
    engine::Ref<CurrencyStatView> coinStatView;
    engine::Ref<CurrencyStatView> gemStatView;
    engine::Ref<engine::GameObject> levelSuccessGroup;
    engine::Ref<engine::Text> levelText;
    engine::Ref<TweenCoinsText> totalStarText;
    engine::Ref<engine::GameObject> rewardGroup;
    engine::Ref<engine::RectTransform> rewardGroupBg;
    engine::Ref<engine::RectTransform> rewardCoinGrp;
    engine::Ref<engine::Text> rewardStarText;
    engine::Ref<engine::RectTransform> rewardStarGrp;
    engine::Ref<engine::Text> rewardCoinText;
    engine::Ref<engine::RectTransform> portraitCollectionGroup;
    engine::Ref<ZBLPortraitCollectionProgressbar> portraitProgressBar;
    engine::Ref<engine::RectTransform> tournamentGroup;
    engine::Ref<TournamentLevelCompleteButton> tournamenetButton;
    engine::Ref<engine::RectTransform> missionGroup;
    engine::Ref<engine::Text> missionProgressText;
    engine::Ref<engine::Text> missionDescText;
    engine::Ref<engine::Image> missionProgressBar;
    engine::Ref<engine::Image> missionRewardImage;
    std::string coinSprite;
    std::string gemSprite;
    engine::Ref<engine::RectTransform> buttonContainer;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::Text> nextLevelButtonCostText;
    engine::Ref<engine::GameObject> levelFailureGroup;
    engine::Ref<TweenCoinsText> failureTotalStarText;
    engine::Ref<engine::GameObject> failureRewardGroup;
    engine::Ref<engine::RectTransform> failureRewardBg;
    engine::Ref<engine::RectTransform> failureStarGroup;
    engine::Ref<engine::Text> failureRewardStarText;
    // The tournament rank when the window started; -1 without a tournament.
    int prevTournamentRanking = -1;

    // ---- virtual operations, in slot order ----
    // Opens the menu; closing the menu without going home brings the summary back.
    virtual void HomeButtonClicked();
    // Pays the next quiz's entry (or opens the store when short) and starts it.
    virtual void NextQuizButtonClicked();

    // ---- sequences and their steps ----
    engine::Routine ShowLevelSuccessGroup();
    engine::Routine ShowLevelFailureGroup(bool failed);
    engine::Routine ShowCoinStarRewards();
    engine::Routine RewardAnimFinished();
    engine::Routine ShowFailureStarGroup();
    engine::Routine ShowPortraitCollection();
    engine::Routine ShowTournament();
    engine::Routine ShowMissions();
    engine::Routine ShowFinalState(bool isFailure);
    void LevelSuccessNoAnimation();
    void LevelFailureNoAnimation();
    void UpdateMissionUI();

    engine::Routine MissionRewardAnimation(int amountReward, bool isGemReward);
    // The missions manager exists; its missions are unlocked below the
    // player's level; the quiz was won and the current mission is complete.
    bool MissionsAvailable() const;
    bool MissionsUnlocked() const;
    bool MissionRewardAvailable() const;

    // ---- buttons ----
    void StoreButtonClicked();
    void GemStoreButtonClicked();
    void HowToPlayButtonClicked();
    // The template decides what the portrait entry does.
    void PortraitEntryButtonClicked() {}

    engine::Routine WaitForCoinAnimation();
    void Close(bool showAd, bool load);
    void TryShowFomoOnComplete();
    void TryShowFlashSaleOnComplete();

    // The close action given to the store and the menu: a new window that
    // shows the static summary.
    static void ReopenSummary();
    // The next quiz's cost label: "FREE" below the paying level or at cost 0.
    static std::string CostLabel();

    // The balances the views started from (before this quiz's reward).
    long long shownCoinsBefore() const { return coinsBefore_; }
    long long shownStarsBefore() const { return starsBefore_; }
    // Which sequence runs: 0 none yet, 1 win, 2 loss, 3 win summary, 4 loss summary.
    enum class Shown { None, Win, Loss, WinSummary, LossSummary };
    Shown shown() const { return shown_; }
    // The sequence reached the final buttons.
    bool finished() const { return finished_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    // A window that goes away while a payment's coins fly gives the input back.
    void OnDisable() override;

private:
    ZBLMainController* Controller() const;
    int BaseStarReward() const;
    void WireButtons();
    void ReadTournamentRank();
    void HoldBalanceViews();
    // Plays `count` particles of `effect` from `origin` to `destination`'s
    // position; nothing for a missing piece or no particles.
    static void Fly(CurrencyParticles* effect, engine::GameObject* origin, engine::Transform* destination, int count,
                    bool animate);
    void ShowButtons(bool isFailure, bool animate);

    long long coinsBefore_ = 0;
    long long starsBefore_ = 0;
    Shown shown_ = Shown::None;
    bool finished_ = false;
    bool paying_ = false;
};
