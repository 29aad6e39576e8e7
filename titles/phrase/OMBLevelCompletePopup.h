#pragma once
// The window a solved phrase opens. Its pick-a-card stage opens the level's
// chest, deals one face-down card per multiplier of the chest and pays the
// level's coins and stars times the card picked, once; its final stage shows
// the balances, the chapter bar and the next-level button, which collects the
// chapter gift every `levelsPerChapter` levels and otherwise pays the entry
// fee and starts the next level. Reopened after the store it pays nothing
// and skips the reward animation.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class CurrencyParticles;
class CurrencyStatView;
class OMBEcon;
class OMBGameplayState;
class OMBPickerGameButton;
class PortraitCollectionProgressBar;
class TweenCoinsText;
enum class OMBChestType;

class OMBLevelCompletePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Windows/OMBLevelCompletePopup";
    static constexpr const char* lastChapterCollectedKey = "lastChapterCollected";
    static constexpr const char* kChestOpenSound = "ZBLChestOpen";
    static constexpr const char* kCollectSound = "ZBLQuizCompleteCollect";
    static constexpr const char* kFeeSource = "Start Quiz";
    static constexpr float kNextLevelDelay = 1.25f;
    static constexpr int kCoinsPerParticle = 10;

    // The level whose reward animation has run this session (-1: none).
    static inline int lastLevelCompletAnimShownAt = -1;

    // ---- pre-game stage ----
    engine::Ref<engine::CanvasGroup> levelSuccessGroup;
    engine::Ref<engine::GameObject> levelCompleteBanner;
    engine::Ref<engine::Text> pregameCointext;
    engine::Ref<engine::Text> pregameStarText;
    engine::Ref<engine::Button> pregameOpenButton;
    engine::Ref<engine::CanvasGroup> preminigameTapContinueObject;
    engine::Ref<engine::Image> openChestImage;
    engine::Ref<engine::Image> closedChestImage;
    // ---- the cards ----
    std::string cardTemplate;
    engine::Ref<engine::Transform> chestRewardMultiParent;
    engine::Ref<engine::CanvasGroup> tapToPick;
    engine::Ref<engine::GameObject> minigameBackdrop;
    engine::Ref<TweenCoinsText> minigameCoinText;
    engine::Ref<TweenCoinsText> minigameStarText;
    // ---- post-game stage ----
    engine::Ref<engine::GameObject> postMinigameGroup;
    engine::Ref<engine::GameObject> nextQuizCostHolder;
    engine::Ref<engine::Text> chapterProgressBarText;
    engine::Ref<engine::Text> nextGameButtonText;
    engine::Ref<engine::Text> nextQuizCostText;
    engine::Ref<engine::Image> progressBarImage;
    engine::Ref<engine::Button> nextQuizButton;
    engine::Ref<PortraitCollectionProgressBar> portraitProgressBar;
    // ---- shared ----
    std::vector<engine::Ref<engine::GameObject>> statViews;
    engine::Ref<CurrencyParticles> coinParticle;
    engine::Ref<CurrencyParticles> goldParticle;
    engine::Ref<CurrencyStatView> starStatView;
    engine::Ref<CurrencyStatView> coinStatView;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> gemStoreButton;
    engine::Ref<engine::Button> homeButton;
    // ---- sprites: closed and open per chest quality, card faces for 1, 2, ... ----
    std::string WoodChestIcon, WoodChestOpen, SilverChestIcon, SilverChestOpen;
    std::string GoldenChestIcon, GoldenChestOpen, DiamondChestIcon, DiamondChestOpen;
    std::vector<std::string> cardSpecificSprites;

    // The cards dealt, in dealing order.
    std::vector<engine::Ref<OMBPickerGameButton>> gameButtons;

    // ---- computed ----
    // The level just won: the solve has already raised the player's level.
    static int playerLevel();
    static int chapterLength();
    static const OMBEcon& econ();
    static OMBGameplayState* currentGame();
    static int lastChapterCollected();
    bool ChapterRewardAvailable() const;

    void SetupPreGameState();
    void SetupPostMinigameState();
    // The chest of the level's quality on `image`; a lost chest leaves it as it is.
    void setChestSprite(engine::Image* image, bool closed) const;
    engine::Routine StartMinigame();
    engine::Routine animateReveal(engine::Ref<OMBPickerGameButton> selected);
    void MultiplierPicked(int multi, OMBPickerGameButton* selectedButton);

    void NextQuizButtonClicked();
    void StoreButtonClicked();
    void GemStoreButtonClicked();
    void HomeButtonClicked();
    void Close(bool showAd);

    // The coins of the fee are flying into the button; the next level loads after them.
    bool WaitingForNextLevel() const { return waitingForNextLevel_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
    static void ResetStatics() { lastLevelCompletAnimShownAt = -1; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Begin();
    // The store over this popup; it comes back when the store closes.
    void OpenStore(bool outOfCredits);
    engine::Routine OnRewardAnimFinished(float delay);
    engine::Routine WaitForCoinAnimation();
    std::string LevelButtonText() const;
    void ClearCards();

    bool begun_ = false;
    // Where the star counter sits before the final stage borrows it.
    engine::Ref<engine::Transform> starTextHome_;
    engine::Vector2 starTextAnchor_{0.5f, 0.5f};
    engine::Vector2 starTextPosition_{0, 0};
    bool waitingForNextLevel_ = false;
};
