#pragma once
// The window of one special category, opened by the category choice, the end
// of a promo quiz and the promo's event buttons. It shows the promo's icon,
// texts, progress towards its reward thresholds and time left, and, by how it
// was opened, pays the entry and plays from the lobby, continues into the
// promo quiz, or collects the reward just earned.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "trivia/quiz/ZBLDynamicSliderTick.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class CoinCurrencyCollectAnimationInstantiator;
class FrameSkipper;
class GemsCollectAnimationInstantiator;
class ZBLPromoCategoriesHandler;
class ZBLPromoCategory;

// A reward threshold on the popup's slider: its count of quizzes and, above
// it, the gems it pays.
class ZBLPromoCategoriesSliderTick : public ZBLDynamicSliderTick {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::GameObject> rewardGroup;

    std::string FormatMyText(int amount) override { return std::to_string(amount); }
    void ShowRewardAmount(bool showReward, int rewardAmount);
};

class ZBLPromoCategoriesPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLPromoCategoriesPopup";
    static constexpr float kLastTickOffset = 22;
    static constexpr double kCoinFlightSeconds = 1.25;
    static constexpr const char* kDebitSource = "Promo Category";

    // ---- scene members ----
    engine::Ref<engine::Image> categoryImage;
    engine::Ref<engine::Image> progressFillBar;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> entryCostText;
    engine::Ref<engine::Text> categoryNameText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::GameObject> sponsoredByObject;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> entryButton;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnim;
    engine::Ref<engine::Transform> coinFlyTo;
    engine::Ref<engine::GameObject> playbuttonLobbyGroup;
    std::vector<engine::Ref<ZBLPromoCategoriesSliderTick>> sliderTicks;
    engine::Ref<GemsCollectAnimationInstantiator> gemsAnim;

    // ---- state ----
    std::shared_ptr<ZBLPromoCategory> currentPromo;
    bool categoryComplete = false;
    bool shouldReward = false;
    // Its continue button starts the promo quiz.
    bool initNextLevelOnContinue = false;
    bool returnToCategorySelectOnClose = false;
    // Kept for the titles that show a failed-level form.
    bool failedLevel = false;
    // The entry cost is already paid (or never charged): no lobby play button.
    bool paidForEntryAlready = false;

    // ---- virtual operations ----
    virtual int entryCost() const;
    virtual ZBLPromoCategoriesHandler* PromoHandler() const;
    virtual void SetupUI();
    virtual void OnRewardButtonClicked();
    virtual void OnGemsRewardAnimComplete();
    virtual void OnButtonClickLobby();
    virtual void OnButtonClickedCatSelectMenu();
    virtual engine::Routine WaitForCoinAnimation();
    virtual void CloseButtonClicked();

    // Makes the promo the handler's shown one, keeps the flags and fills the window.
    void SetupWithPromo(std::shared_ptr<ZBLPromoCategory> promo, bool hidePaidEntry,
                        bool returnToCategorySelectOnButtonClose, bool continueToNextLevel, bool faileLevel);
    // Every few frames: the time left; closes the window once the promo ends.
    void UpdateTime();
    void GoToExternalUrl();
    // Closes once, however many buttons ask.
    void CloseWindow();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookGemsAnimation();
    engine::Ref<FrameSkipper> skipper_;
    bool closing_ = false;
    bool gemsHooked_ = false;
};
