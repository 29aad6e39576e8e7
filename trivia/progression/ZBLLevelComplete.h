#pragma once
// The window that ends a quiz in the titles whose quiz is paid by a card
// game: a closed chest with the quiz's base rewards, three dealt cards whose
// pick multiplies them (paid through the quiz controller), then the star
// total, chapter or mission progress, portrait and tournament progress and
// the next-quiz button; a lost quiz shows its stars and a try-again button.
// Each animation plays once per level: a window reopened after the store, the
// menu or a reward popup shows its final state and pays nothing again.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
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
class ZBLLevelCompleteEventDisplay;
class ZBLMainController;
class ZBLPickerGameButton;
class ZBLPortraitCollectionProgressbar;
class ZBLQuizProgress;

class ZBLLevelComplete : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLLevelComplete";
    static constexpr const char* kEntrySource = "ZBLQuizEntry";
    static constexpr float kNextQuizDelay = 1.25f;

    ZBLLevelComplete();

    // ---- editor references, in declared order ----
    engine::Ref<engine::GameObject> levelFailureGroup;
    engine::Ref<engine::GameObject> levelFailureProgressBar;
    engine::Ref<engine::GameObject> levelFailureStarCount;
    engine::Ref<engine::GameObject> failureFreeCostGO;
    engine::Ref<engine::Text> failurePointRewardText;
    engine::Ref<engine::Text> failureLevelProgressText;
    engine::Ref<engine::Text> failureTryAgainCost;
    engine::Ref<engine::Text> failureStarMultiplierText;
    engine::Ref<engine::Image> failureLevelProgressBar;
    engine::Ref<engine::Button> tryAgainButton;
    engine::Ref<engine::RectTransform> tryAgainButtonParent;
    engine::Ref<TweenCoinsText> failureStarTotal;
    engine::Ref<engine::GameObject> levelSuccessGroup;
    engine::Ref<engine::GameObject> levelCompleteBanner;
    engine::Ref<TweenCoinsText> pregameCointext;
    engine::Ref<TweenCoinsText> pregameStarText;
    engine::Ref<engine::Button> pregameOpenButton;
    engine::Ref<engine::GameObject> preminigameTapContinueObject;
    engine::Ref<engine::GameObject> preminigameRewardGroup;
    engine::Ref<engine::GameObject> chestGroup;
    engine::Ref<engine::Image> openChestImage;
    engine::Ref<engine::Image> closedChestImage;
    engine::Ref<ZBLPickerGameButton> minigameButtonTemplate;
    // The dealt cards in dealing order, with the multiplier each carries.
    std::vector<std::pair<engine::Ref<ZBLPickerGameButton>, int>> gameButtons;
    engine::Ref<engine::GameObject> chestRewardMultiParent;
    engine::Ref<engine::Image> minigameBackdrop;
    engine::Ref<engine::Text> minigameOpenText;
    engine::Ref<engine::GameObject> progressBarParent;
    engine::Ref<engine::Text> postMinigameNextGameText;
    engine::Ref<engine::Text> postMinigameChapterProgressText;
    engine::Ref<engine::Text> postMinigameTryAgainCost;
    engine::Ref<engine::Text> postMinigameStarMultiText;
    engine::Ref<engine::Image> postMinigameChapterProgressBar;
    engine::Ref<engine::Button> postMinigameNextButton;
    engine::Ref<engine::RectTransform> postMinigameNextButtonParent;
    engine::Ref<engine::GameObject> postMinigameStarGroup;
    engine::Ref<TweenCoinsText> postMinigameStarCount;
    engine::Ref<engine::GameObject> missionsParent;
    engine::Ref<engine::Text> postMinigameMissionProgressText;
    engine::Ref<engine::Text> postMiniMissionDescText;
    engine::Ref<engine::Text> postMissionRewardText;
    engine::Ref<engine::Image> postMinigameMissionProgressBar;
    engine::Ref<engine::Image> postMiniMissionReward;
    engine::Ref<engine::Image> postMiniRewardCurrencyIcon;
    std::string coinSprite, gemSprite;
    std::vector<engine::Ref<engine::GameObject>> statViews;
    engine::Ref<CoinCurrencyParticles> coinParticleSystem;
    engine::Ref<GoldenApplesParticles> starParticleSystem;
    engine::Ref<GemsParticles> gp;
    engine::Ref<CurrencyStatView> starStatView, coinStatView, gemStatView;
    engine::Ref<engine::CanvasGroup> topBarBackground;
    engine::Ref<engine::Button> storeButton, gemStoreButton, homeButton, howToPlayButton;
    std::string WoodChestIcon, WoodChestOpen, SilverChestIcon, SilverChestOpen, GoldenChestIcon, GoldenChestOpen;
    // Entry m - 1 is the face of multiplier m.
    std::vector<std::string> cardSpecificSprites;
    engine::Ref<ZBLPortraitCollectionProgressbar> portraitProgressBar;
    engine::Ref<TournamentLevelCompleteButton> tournamenetButton;
    engine::Ref<ZBLLevelCompleteEventDisplay> levelCompleteEventDisplay;
    int playerRankBeforeMultiplier = -1;
    // Run instead of restarting the quiz controller after a next-quiz payment.
    std::function<void()> playNextLevelAction;

    // ---- class-wide ----
    static constexpr const char* lastChapterCollectedKey = "LCCK";
    // The level whose animations were last played; survives reopening.
    static inline int lastLevelCompleteAnimShownAt = -1;
    static void ResetStatics() { lastLevelCompleteAnimShownAt = -1; }

    // ---- virtual operations, in slot order ----
    virtual engine::Routine StartMinigame();
    virtual engine::Routine animateReveal(engine::Ref<ZBLPickerGameButton> selected, bool rerollAvailable);
    virtual engine::Routine SetupPostMinigameState(bool fromPreGameState);
    virtual void NextQuizButtonClicked();
    virtual void HomeButtonClicked();

    // ---- the card game ----
    void SetupPreGameState();
    void setChestSprite(engine::Image& image, bool closed);
    void MultiplierPicked(int multi, engine::Ref<ZBLPickerGameButton> selectedButton);
    // The multipliers the chest's cards carry: the chest's list shuffled, at
    // most three; an empty list deals a single 1 so the player can go on.
    static std::vector<int> DealMultipliers(std::vector<int> list);

    // ---- chapters and missions ----
    static int chapterLength();
    static bool CompletedChapterCycle();
    static bool ChapterRewardAvailable();
    static bool MissionsAvailable();
    static bool MissionsUnlocked();
    bool MissionRewardAvailable() const;
    // "{0} / {1}" and the fill of the two layouts' chapter progress.
    static int FailureChapterCount();
    static int PostRewardChapterCount();
    static std::string StarMultiplierCaption();
    static bool StarMultiplierCaptionShown();
    // The next quiz's cost as the post-reward layout shows it ("FREE" at 0).
    static std::string EntryCostText();
    // The failure layout's: "FREE" below the paying level.
    static std::string FailureCostText();

    // ---- post-reward, missions, failure ----
    engine::Routine OnRewardAnimFinished(float delay);
    void UpdateMissionUI();
    // The chapter gift: its popup, "LCCK" written as it opens, this window again after it.
    void OpenChapterReward();
    engine::Routine MissionRewardAnimation(int amountReward, bool isGemReward);
    void SetupLevelFailureState();
    engine::Routine AnimateLevelFailure();
    engine::Routine WaitForCoinAnimation();

    // ---- leaving ----
    void Close(bool showAd, bool load);
    void TryShowFomoOnComplete();
    void TryShowFlashSaleOnComplete();
    void StoreButtonClicked();
    void GemStoreButtonClicked();
    void NoAdButtonClicked();
    void HowToPlayButtonClicked();
    // The close action of the side windows: this window again.
    static void ReopenLevelComplete();

    // The post-reward or failure layout reached its final state.
    bool settled() const { return settled_; }

    // The template's layout under `root`, wired into `window` (a subclass may
    // bring its own component).
    static void BuildLayout(engine::GameObject& root, ZBLLevelComplete& window);
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShowStatViews(bool show);
    // Hides or shows the object that holds `text` (its caption group).
    void SetCaptionParentShown(const engine::Ref<engine::Text>& text, bool shown);
    // Plays `count` particles of `effect` from `origin` towards `destination`.
    virtual void Fly(CurrencyParticles* effect, engine::GameObject* origin, engine::Transform* destination, int count,
                     bool animate);

    static ZBLMainController* Controller();
    static ZBLQuizProgress* CurrentQuiz();

    // A paid next quiz waits for its coins; a title's own layout marks its final state.
    bool paying_ = false;
    bool settled_ = false;

private:
    void WireButtons();
    void ShowNextButtonCost();
};
