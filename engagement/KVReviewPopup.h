#pragma once
// The rating prompt's window: five stars and SUBMIT; a five-star answer leads
// to the store rating and the rate bonus, a lower one to the feedback routes
// (a few days without ads, the subscription's free trial, a message to
// support) or straight to the thanks, depending on the title.
#include <array>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/text/Decimal.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;

class KVReviewPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVReviewPopup";
    static constexpr const char* kCreditSource = "Rate Bonus";
    static constexpr int kStars = 5;

    // The banner and the window's close button.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> closeButton;
    // The review section.
    engine::Ref<engine::GameObject> reviewSection;
    std::array<engine::Ref<engine::Toggle>, kStars> stars;
    engine::Ref<engine::Button> submitButton;
    // The share section.
    engine::Ref<engine::GameObject> shareSection;
    engine::Ref<engine::Button> shareButton;
    std::array<engine::Ref<engine::GameObject>, kStars> chosenStars;
    engine::Ref<engine::Text> shareRewardText;
    engine::Ref<engine::Text> shareRewardText2;  // one title only
    // The feedback sections.
    engine::Ref<engine::GameObject> feedbackChoiceSection;
    engine::Ref<engine::Button> lessAdsButton;
    engine::Ref<engine::Button> moreCoinsButton;
    engine::Ref<engine::Button> otherSuggestionButton;
    engine::Ref<engine::GameObject> suggestionOnlyGroup;
    engine::Ref<engine::Button> giveFeedbackButton;
    engine::Ref<engine::Button> declineFeedbackButton;
    engine::Ref<engine::GameObject> lessAdsSubSection;
    engine::Ref<engine::GameObject> bonusCoinsSubSection;
    engine::Ref<engine::GameObject> giveSuggestionSubSection;
    engine::Ref<engine::Text> feedbackText;
    // The gifts.
    engine::Ref<engine::GameObject> noAdsGift;
    engine::Ref<engine::Button> noAdsGiftButton;
    engine::Ref<engine::Text> noAdsGiftText;
    engine::Ref<engine::GameObject> freeTrialGift;
    engine::Ref<engine::Button> freeTrialGiftButton;
    engine::Ref<engine::Text> freeTrialGiftText;
    // The thanks sections.
    engine::Ref<engine::GameObject> ratingThanks;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> ratingRewardText;
    engine::Ref<engine::Text> ratingRewardText2;  // one title only
    engine::Ref<engine::Text> ratingText;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    engine::Ref<engine::GameObject> feedbackThanks;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Text> feedbackThanksText;
    engine::Ref<engine::Button> feedbackThanksCloseButton;
    engine::Ref<engine::GameObject> freeGiftGroup;

    bool didReview = false;
    engine::Decimal rateReward;
    // Zero-based star index; -1 is no star.
    int currentStarRating = 4;

    // The number of stars (index + 1).
    int CurrentStarRating() const { return currentStarRating + 1; }
    // Takes a zero-based index: lights the stars up to it and lets SUBMIT work from index 0.
    void SetCurrentStarRating(int index);

    void OnClick_Submit();
    void OnClick_Submit_v1();
    void OnClick_Share();
    void OnClickTooManyAds();
    void OnClickNotEnoughCoins();
    void OnClickOtherSuggestion();
    void OnClick_Feedback();
    void OnClick_Collect();
    void Close();

    void SetupShare();
    void SetupFeedback();
    void SetupThanks(bool fromRating);
    // The submit variant of the running title: true for the first one.
    static bool UsesFirstSubmit();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Wire();
    void SetBanner(const std::string& key, const std::string& text);
    engine::Routine ShowAfterASecond(engine::Ref<engine::GameObject> section);
};
