/*
 * Runs the rating window as a stack of sections on one card, where click handlers hide one section
 * and show the next. Showing the window resets it to the star question; Start wires the buttons
 * and asks the manager to fetch the in-app review early. A submit leads five stars to the share
 * section and lower ratings to feedback or thanks, and reports the rating to KVReviewManager,
 * which schedules and tracks it. The share route ends in COLLECT, which pays the bonus and plays
 * the coin flight before closing. BuildTemplate creates the sections and fills the references that
 * the handlers use.
 */
#include "engagement/KVReviewPopup.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/TrackingComponent.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/KVReviewManager.h"
#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/HelpshiftPlugin.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace {

using Game = Kavelin::GameNames;

// The one title whose share and thanks texts differ.
bool SpecialTextTitle() { return App::Game() == Game::Bellquist; }

// Missing references are skipped, so a handler can name a section that a given layout does not
// have.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the whole game object that carries the component, so a hidden button takes its caption
// and picture with it.
template <class T>
void Show(const engine::Ref<T>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}
void Put(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The fallback pattern covers a missing economy object: 1500 then reads "1,500".
std::string IntText(const engine::Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}
std::string DecimalText(const engine::Decimal& value) { return value.ToString(GameEcon::numberFormatDecimal); }

// Empty when the configuration is not loaded; the texts built from it then simply lack the name.
std::string GameName() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->appConfig ? configs->appConfig->gameName : std::string();
}

std::string FeedbackRatingText() {
    return engine::Format(
        Localization::Localize("kvreviewpopup_feedback_rating", "Your feedback helps make {0} the best game possible!"),
        GameName());
}

// May be null, so callers test it and the window still works without scheduling or tracking.
KVReviewManager* Manager() { return KVReviewManager::Instance(); }

}  // namespace

// Chooses which submit handler Wire binds. The titles listed here use OnClick_Submit_v1, which has
// no feedback choices; other titles use OnClick_Submit.
bool KVReviewPopup::UsesFirstSubmit() {
    switch (App::Game()) {
        case Game::Hemplow:
        case Game::Zorbalee:
        case Game::Dovecraft:
        case Game::Pellucine:
        case Game::Rangoly:
        case Game::Corvane:
        case Game::Wendmark:
        case Game::Halvesta:
        case Game::Brockvale:
        case Game::Mendrova:
            return true;
        default:
            return false;
    }
}

void KVReviewPopup::Register() {
    engine::TypeRegistry::Register<KVReviewPopup>("KVReviewPopup");
    engine::Templates::Register(kTemplatePath, &KVReviewPopup::BuildTemplate);
}

// The localised text is placed into the economy's title format; the fallback "{0}" leaves it
// unchanged. Does nothing when BuildTemplate found no title in the banner.
void KVReviewPopup::SetBanner(const std::string& key, const std::string& text) {
    if (!titleText) return;
    GameEcon* econ = App::getGameEcon();
    const std::string format = econ ? econ->titleFormat() : std::string("{0}");
    titleText->SetText(engine::Format(format, Localization::Localize(key, text)));
}

void KVReviewPopup::OnEnable() {
    MXRWindow::OnEnable();
    // SetupThanks hides this button, so a window shown again needs it switched back on.
    Show(closeButton, true);
    Show(reviewSection, true);
    SetBanner("having_fun_q_upper", "HAVING FUN?");
    Show(shareSection, false);
    Show(feedbackChoiceSection, false);
    Show(suggestionOnlyGroup, false);
    Show(ratingThanks, false);
    Show(feedbackThanks, false);
    // No star is chosen, which also leaves SUBMIT disabled until the first tap.
    SetCurrentStarRating(-1);
}

void KVReviewPopup::Start() {
    MXRWindow::Start();
    didReview = false;
    GameEcon* econ = App::getGameEcon();
    // Read once and kept, so the amount shown in the share and thanks sections is the amount
    // COLLECT credits. Without an economy object it is zero.
    rateReward = econ ? econ->ratingReward : engine::Decimal(0);
    KVReviewManager* manager = Manager();
    // Drops the rating left by an earlier prompt, so it cannot leak into this window's tracking.
    if (manager) manager->selectedRating = -1;
    // Listeners are added here and not in OnEnable, which would add another set each time the
    // window is enabled.
    Wire();
    // Asked for now so that the answer has time to arrive while the player picks a star;
    // ShowInAppReview does not wait for it.
    if (manager) manager->LoadAppReview();
}

// Connects the buttons to their handlers. The listeners hold a handle to the popup and test it, so
// a click that arrives after the popup is gone does nothing.
void KVReviewPopup::Wire() {
    engine::Ref<KVReviewPopup> self(this);
    // Takes the button and a member function; a button that is missing from the layout is left
    // out.
    auto on = [&self](const engine::Ref<engine::Button>& button, void (KVReviewPopup::*action)()) {
        if (!button) return;
        button->onClick().AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    // The title is tested once, here, so the choice of submit handler is fixed for the life of
    // this window.
    on(submitButton, UsesFirstSubmit() ? &KVReviewPopup::OnClick_Submit_v1 : &KVReviewPopup::OnClick_Submit);
    on(shareButton, &KVReviewPopup::OnClick_Share);
    on(giveFeedbackButton, &KVReviewPopup::OnClick_Feedback);
    // Refusing feedback closes through Close, but records no decline by itself, because a submit
    // has already set didReview.
    on(declineFeedbackButton, &KVReviewPopup::Close);
    on(collectButton, &KVReviewPopup::OnClick_Collect);
    on(continueButton, &KVReviewPopup::Close);
    on(lessAdsButton, &KVReviewPopup::OnClickTooManyAds);
    on(moreCoinsButton, &KVReviewPopup::OnClickNotEnoughCoins);
    on(otherSuggestionButton, &KVReviewPopup::OnClickOtherSuggestion);
    on(closeButton, &KVReviewPopup::Close);
    on(feedbackThanksCloseButton, &KVReviewPopup::Close);
    on(noAdsGiftButton, &KVReviewPopup::Close);
    on(freeTrialGiftButton, &KVReviewPopup::Close);
}

// The index counts from zero and -1 means none. Index 2 lights stars 0, 1 and 2, clears the rest
// and enables SUBMIT.
void KVReviewPopup::SetCurrentStarRating(int index) {
    currentStarRating = index;
    // Setting the toggles without notifying keeps their listeners from calling back into this
    // method.
    for (int i = 0; i < kStars; ++i)
        if (stars[i]) stars[i]->SetIsOnWithoutNotify(i <= index);
    if (submitButton) submitButton->SetInteractable(index >= 0);
}

// ---- submit ----

void KVReviewPopup::OnClick_Submit_v1() {
    Show(reviewSection, false);
    const int rating = CurrentStarRating();
    // Five stars go on to the share section, three or four straight to the thanks, and one or two
    // to the suggestion group, with no choice of reasons in between.
    if (rating == 5) {
        Show(shareSection, true);
        SetupShare();
    } else if (rating >= 3) {
        SetupThanks(false);
    } else {
        SetBanner("thank_you_e_upper", "THANK YOU!");
        Show(suggestionOnlyGroup, true);
    }
    // Set before the player can close the window, so that Close does not treat an answered prompt
    // as a decline.
    didReview = true;
    // Tracking is forced because this route offers no choice buttons that could send the event
    // later. For fewer than five stars the feedback field reads "None".
    if (KVReviewManager* manager = Manager()) manager->HandleReviewSelected(rating, true);
}

// The submit handler for titles with feedback choices: five stars lead to the share section and
// anything lower to SetupFeedback.
void KVReviewPopup::OnClick_Submit() {
    Show(reviewSection, false);
    const int rating = CurrentStarRating();
    if (rating == 5) {
        Show(shareSection, true);
        SetupShare();
    } else {
        SetupFeedback();
    }
    didReview = true;
    // Not forced, so one to four stars normally wait for a choice button to send the event with
    // the reason picked. Five stars are tracked at once by the manager.
    if (KVReviewManager* manager = Manager()) manager->HandleReviewSelected(rating, false);
}

void KVReviewPopup::SetupShare() {
    SetBanner("thank_you_e_upper", "THANK YOU!");
    // Repeats the player's choice as pictures, using the same zero-based index: index 4 shows five
    // stars.
    for (int i = 0; i < kStars; ++i) Show(chosenStars[i], i <= currentStarRating);
    if (SpecialTextTitle()) {
        Put(shareRewardText, Localization::Localize("kvreviewpopup_rate_us_store",
                                                    "Can you help us out by rating us on the App Store?"));
        // This title shows the bonus as a decimal hundredth of the credited amount: a reward of
        // 250 becomes 2.5 before formatting. The credit itself is not divided.
        Put(shareRewardText2, DecimalText(rateReward / engine::Decimal(100)));
    } else {
        Put(shareRewardText, IntText(rateReward));
    }
}

void KVReviewPopup::OnClick_Share() {
    Show(shareSection, false);
    // The thanks section is prepared before the review opens, so the bonus is waiting when the
    // player comes back to the game.
    SetupThanks(true);
    // Marks the coming pause as caused by the rating, and must be set before the review or the
    // store page takes over the screen.
    TrackingComponent::currentIntent = AppPauseIntent::Ratings;
    if (KVReviewManager* manager = Manager()) manager->ShowInAppReview();
}

// ---- the feedback routes ----

void KVReviewPopup::SetupFeedback() {
    SetBanner("thank_you_e_upper", "THANK YOU!");
    // The three rows start hidden, and the branches below switch on only those that suit this
    // player.
    Show(lessAdsSubSection, false);
    Show(bonusCoinsSubSection, false);
    Show(giveSuggestionSubSection, false);
    const bool subscriptions = MetaGameBehavior::Current().supportsSubscriptions();
    KVSubscriptionManager* subs = KVSubscriptionManager::Instance();
    const bool trial = subs && subs->WillGetFreeTrial();
    const ::Player* player = App::Player();
    // A missing player counts as one without purchases.
    const int purchases = player ? player->num_purchase : 0;
    bool choices = true;
    // A free trial on offer gives the coins and suggestion rows, plus the ads row if nothing was
    // bought. Without a trial, a player with no purchases gets ads and suggestion. For example,
    // two purchases and a trial show coins and suggestion, while two purchases and no trial fall
    // to the last branch.
    if (subscriptions && trial) {
        Show(feedbackChoiceSection, true);
        Show(bonusCoinsSubSection, true);
        Show(moreCoinsButton, true);
        if (purchases == 0) Show(lessAdsSubSection, true);
        Show(giveSuggestionSubSection, true);
    } else if (purchases == 0 && subscriptions) {
        Show(feedbackChoiceSection, true);
        Show(lessAdsSubSection, true);
        Show(giveSuggestionSubSection, true);
    } else {
        // With nothing to give, the choice section stays hidden and its text is not filled; the
        // player is asked for a suggestion instead.
        choices = false;
        Show(suggestionOnlyGroup, true);
    }
    if (choices)
        Put(feedbackText, Localization::Localize("kvreviewpopup_feedback_info",
                                                 "Could you provide some additional information about your feedback?"));
}

void KVReviewPopup::OnClickTooManyAds() {
    Show(feedbackChoiceSection, false);
    Show(noAdsGift, true);
    KVReviewManager* manager = Manager();
    // The gift takes effect at the click, before its text appears, so closing the page early does
    // not lose it.
    if (manager) manager->GrantNoAdTime();
    Put(noAdsGiftText,
        engine::Format(Localization::Localize("kvreviewpopup_no_ads_gift", "We’d like to give you {0} days with no ads on us!"),
                       manager ? manager->freeNoAdsDuration : 3));
    // Sent from the choice because the submit left it out; the manager still holds the rating from
    // that submit.
    if (manager) manager->Tracking("Too Many Ads");
}

void KVReviewPopup::OnClickNotEnoughCoins() {
    Show(feedbackChoiceSection, false);
    Show(freeTrialGift, true);
    KVReviewManager* manager = Manager();
    Put(freeTrialGiftText,
        engine::Format(Localization::Localize("kvreviewpopup_free_trial_gift",
                                              "We’d like to give you {0} days with the Vavede Zarade. Enjoy the extra coins!"),
                       manager ? manager->freeTrialDuration : 3));
    if (manager) {
        // The subscription popup opens in addition to this gift page, which stays behind with its
        // own button to close it.
        manager->TryGrantFreeTrial();
        manager->Tracking("Not enough Coins");
    }
}

// Sends the "Other" event and then follows the plain feedback route. The event is sent here
// because OnClick_Feedback, which the suggestion group also uses, tracks nothing.
void KVReviewPopup::OnClickOtherSuggestion() {
    Show(feedbackChoiceSection, false);
    Show(suggestionOnlyGroup, false);
    Show(lessAdsButton, false);
    Show(moreCoinsButton, false);
    if (KVReviewManager* manager = Manager()) manager->Tracking("Other");
    OnClick_Feedback();
}

void KVReviewPopup::OnClick_Feedback() {
    Show(feedbackChoiceSection, false);
    Show(suggestionOnlyGroup, false);
    // The thanks section needs its own close button here, since SetupThanks takes away the card's.
    Show(feedbackThanksCloseButton, true);
    SetupThanks(false);
    const ::Player* player = App::Player();
    // Such a player sees the same thanks, but support is not opened.
    if (player && player->isTroll) return;
    if (HelpshiftPlugin* support = HelpshiftPlugin::Instance()) support->ShowSupport("");
}

// ---- thanks ----

void KVReviewPopup::SetupThanks(bool fromRating) {
    // From here on the window is left through the buttons of the thanks sections.
    Show(closeButton, false);
    // Brings up the coin balance view ahead of a possible payout; both the coin component and its
    // view may be missing.
    if (coinsAnim)
        if (engine::GameObject* view = coinsAnim->StatViewObject()) view->SetActive(true);
    SetBanner("thank_you_e_upper", "THANK YOU!");
    const std::string thanks =
        MetaGameBehavior::Current().isKavelin()
            ? Localization::Localize("rfeedback_thanks_popup", "Your feedback helps us make #game-name the best word game!")
            : FeedbackRatingText();
    // Both sections get the text, so it does not matter which of the two is shown below.
    Put(ratingText, thanks);
    Put(feedbackThanksText, thanks);
    // In most titles feedback thanks appear at once, while the rating thanks follow after a second
    // with the bonus as a whole number.
    if (!SpecialTextTitle()) {
        if (!fromRating) {
            Show(feedbackThanks, true);
        } else {
            Put(ratingRewardText, IntText(rateReward));
            StartRoutine(ShowAfterASecond(ratingThanks));
        }
        return;
    }
    // The special title delays both kinds of thanks. Its bonus goes to the second reward line as a
    // hundredth, and the first line carries the feedback sentence instead of an amount.
    if (fromRating) {
        Put(ratingRewardText2, DecimalText(rateReward / engine::Decimal(100)));
        Put(ratingRewardText, FeedbackRatingText());
        StartRoutine(ShowAfterASecond(ratingThanks));
    } else {
        Show(feedbackThanks, false);
        StartRoutine(ShowAfterASecond(feedbackThanks));
    }
}

engine::Routine KVReviewPopup::ShowAfterASecond(engine::Ref<engine::GameObject> section) {
    co_await engine::Seconds{1.0f};
    // The section can be destroyed with the window during the wait, so the handle is tested again
    // before use.
    if (section) section->SetActive(true);
}

void KVReviewPopup::OnClick_Collect() {
    // Disabled before the credit, so a second tap during the coin flight cannot pay the bonus
    // twice.
    if (collectButton) collectButton->SetInteractable(false);
    // The balance is credited before the animation starts, so the player keeps the bonus even if
    // the flight is cut short.
    CurrencyController::CreditBalance(rateReward, kCreditSource);
    // Without the animation nothing would call back to close the window, so it closes here.
    if (!coinsAnim) {
        MXRWindow::CloseWindow();
        return;
    }
    const engine::Decimal balance = CurrencyController::GetBalance();
    // The balance already includes the bonus, so the view is set back to the old value and counts
    // up. With 500 coins and a bonus of 100, the balance is now 600 and the view runs from 500 to
    // 600.
    coinsAnim->SetStatViewBalanceNow(balance - rateReward);
    engine::Ref<KVReviewPopup> self(this);
    // The base window's close is called directly, which passes by the decline handling in Close.
    // The callback must be in place before Play starts.
    coinsAnim->OnCompleteCallback = [self] {
        if (self) self->MXRWindow::CloseWindow();
    };
    coinsAnim->Play(balance - rateReward, balance, -1, -1, true);
}

void KVReviewPopup::Close() {
    // Closing without an answer is handled as a decline: -1 brings the prompt back after a day and
    // is tracked at once. The title named here records it on this path even after a submit.
    if (!didReview || App::Game() == Game::Hemplow)
        if (KVReviewManager* manager = Manager()) manager->HandleReviewSelected(-1, false);
    MXRWindow::CloseWindow();
}

// ---- the template ----

namespace {

namespace W = EngagementWidgets;
using WidgetStyle::Hex;

// A star picture of `size` centred at `position` from the top centre of `parent`.
engine::GameObject& StarPicture(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                float size, engine::Color colour) {
    engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 1}, position, {size, size});
    // The picture is decoration and must not catch taps meant for what lies under it.
    WidgetStyle::ShapeImage(go, "shape/star", colour).SetRaycastTarget(false);
    return go;
}


// A gift page: a round badge with a picture, the gift text and its button.
void GiftPage(engine::GameObject& card, const std::string& name, const std::string& picture, uint32_t badge,
              engine::Ref<engine::GameObject>& group, engine::Ref<engine::Text>& text,
              engine::Ref<engine::Button>& button) {
    // Builds one hidden gift page and hands its group, text and button back through the reference
    // parameters. The text stays empty until the click handler fills in the number of days.
    engine::GameObject& page = W::Group(card, name);
    group = &page;
    engine::GameObject& circle = WidgetStyle::At(page, "Badge", {0.5f, 1}, {0, -170}, {260, 260});
    WidgetStyle::ShapeImage(circle, "shape/circle", Hex(badge)).SetRaycastTarget(false);
    engine::GameObject& icon = WidgetStyle::At(circle, "Icon", {0.5f, 0.5f}, {0, 0}, {160, 160});
    WidgetStyle::ShapeImage(icon, picture, engine::Color::white()).SetRaycastTarget(false);
    text = &W::Paragraph(page, "Text", "", 440, {780, 230}, 50);
    button = &W::Pill<engine::Button>(page, "Button", "OK", 700, {560, 130}, W::kGreen);
    page.SetActive(false);
}

}  // namespace

// Builds the whole window under the root. The sections share the same card and overlap, so those
// after the review section are switched off as they are built and the handlers show them one at a
// time.
void KVReviewPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {920, 1120}, {0, 0}, Localization::Localize("having_fun_q_upper", "HAVING FUN?"), Hex(W::kBlue), 660);
    auto& popup = root.AddComponent<KVReviewPopup>();
    // The card's helper creates the banner, so its title is looked up by path; if it is not found,
    // SetBanner has nothing to write to.
    if (engine::Transform* title = card.transform().Find("Banner/Title"))
        popup.titleText = title->gameObject().GetComponent<engine::Text>();

    // The review section: five stars and SUBMIT.
    engine::GameObject& review = W::Group(card, "ReviewSection");
    popup.reviewSection = &review;
    W::Paragraph(review, "Question", Localization::Localize("kvreviewpopup_question", "How much do you enjoy the game?"),
                 110, {780, 150}, 54);
    // The star listeners keep this handle instead of a plain pointer to the popup.
    engine::Ref<KVReviewPopup> self(&popup);
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on the third star: offsets run from -316 for the first to 316 for the
        // fifth, in steps of 158.
        const float x = (static_cast<float>(i) - 2.0f) * 158.0f;
        engine::GameObject& star = WidgetStyle::At(review, "Star" + std::to_string(i + 1), {0.5f, 1}, {x, -360},
                                                   {150, 150});
        // The star sprite is coloured: an unlit star is a pale copy of it.
        engine::Image& back = WidgetStyle::ShapeImage(star, "shape/star", engine::Color(1, 1, 1, 0.28f));
        // The pale star takes the taps, since the lit picture above it is set to ignore them.
        back.SetRaycastTarget(true);
        engine::GameObject& lit = WidgetStyle::At(star, "On", {0.5f, 0.5f}, {0, 0}, {150, 150});
        engine::Image& on = WidgetStyle::ShapeImage(lit, "shape/star", engine::Color::white());
        on.SetRaycastTarget(false);
        auto& toggle = star.AddComponent<engine::Toggle>();
        toggle.SetTargetGraphic(&back);
        // The lit star is the toggle's graphic, so switching the toggle shows or hides it over the
        // pale copy.
        toggle.SetGraphic(&on);
        toggle.SetToggleTransition(engine::Toggle::ToggleTransition::None);
        // Set before the listener is added and without notifying, so building the template does
        // not choose a rating.
        toggle.SetIsOnWithoutNotify(false);
        // The new toggle value is ignored on purpose: tapping a lit star turns it off, and
        // SetCurrentStarRating lights it again. With four stars chosen, a tap on the second leaves
        // two lit.
        toggle.onValueChanged().AddListener([self, i](bool) {
            if (self) self->SetCurrentStarRating(i);
        });
        // The array order must match the index the listener passes, because lighting compares
        // positions in this array.
        popup.stars[i] = &toggle;
    }
    W::Paragraph(review, "Hint", Localization::Localize("kvreviewpopup_hint", "Tap a star to rate"), 500, {780, 80}, 40,
                 W::kMuted);
    popup.submitButton = &W::Pill<engine::Button>(review, "SubmitButton", "SUBMIT", 740, {600, 140}, W::kGreen);

    // The share section: the chosen stars, the bonus and RATE US.
    engine::GameObject& share = W::Group(card, "ShareSection");
    popup.shareSection = &share;
    for (int i = 0; i < kStars; ++i) {
        // The same centring with smaller stars: from -240 to 240 in steps of 120.
        const float x = (static_cast<float>(i) - 2.0f) * 120.0f;
        popup.chosenStars[i] =
            &StarPicture(share, "ChosenStar" + std::to_string(i + 1), {x, -90}, 110, engine::Color::white());
    }
    W::Paragraph(share, "Ask", Localization::Localize("kvreviewpopup_rate_ask", "Rate us and collect a bonus:"), 230,
                 {780, 120}, 50);
    popup.shareRewardText = &W::CoinAmount(share, "Reward", "Amount", 390);
    // Stays empty except in the special title, where SetupShare writes the decimal amount here.
    popup.shareRewardText2 = &W::Paragraph(share, "Reward2", "", 510, {780, 80}, 44, W::kMuted, true);
    popup.shareButton = &W::Pill<engine::Button>(share, "ShareButton", "RATE US", 740, {600, 140}, W::kGreen);
    share.SetActive(false);

    // The feedback choices: three rows, each in its own sub-section.
    engine::GameObject& choices = W::Group(card, "FeedbackChoiceSection");
    popup.feedbackChoiceSection = &choices;
    popup.feedbackText = &W::Paragraph(choices, "FeedbackText", "", 110, {780, 180}, 48);
    engine::GameObject& rows = WidgetStyle::At(choices, "Rows", {0.5f, 1}, {0, -520}, {780, 520});
    auto& column = rows.AddComponent<engine::VerticalLayoutGroup>();
    // Three rows of 130 with two gaps of 36 take 462, which fits the 520 height of the column.
    column.SetSpacing(36);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The layout leaves the size of its children alone, so a row keeps the size set in the helper
    // below.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    // Creates one row and returns its sub-section and button through the references. SetupFeedback
    // switches the sub-section, not the button, to offer or withhold a row.
    auto row = [&rows](const std::string& name, const std::string& caption, uint32_t colour,
                       engine::Ref<engine::GameObject>& sub, engine::Ref<engine::Button>& button) {
        engine::GameObject& go = WidgetStyle::Child(rows, name);
        go.GetComponent<engine::RectTransform>()->SetSizeDelta({640, 130});
        sub = &go;
        button = &W::Pill<engine::Button>(go, "Button", caption, 65, {640, 130}, colour);
    };
    row("LessAdsSubSection", "LESS ADS", W::kBlue, popup.lessAdsSubSection, popup.lessAdsButton);
    row("BonusCoinsSubSection", "MORE COINS", 0xE59A1E, popup.bonusCoinsSubSection, popup.moreCoinsButton);
    row("GiveSuggestionSubSection", "SOMETHING ELSE", 0x8A63D2, popup.giveSuggestionSubSection,
        popup.otherSuggestionButton);
    choices.SetActive(false);

    // The suggestion-only group: a word to support, or no thanks.
    engine::GameObject& suggestion = W::Group(card, "SuggestionOnlyGroup");
    // Reached from a low rating in the first submit route and from SetupFeedback when there is no
    // gift to offer.
    popup.suggestionOnlyGroup = &suggestion;
    W::Paragraph(suggestion, "Text",
                 Localization::Localize("kvreviewpopup_suggestion", "Tell us how we can make the game better for you!"),
                 160, {780, 220}, 52);
    popup.giveFeedbackButton =
        &W::Pill<engine::Button>(suggestion, "FeedbackButton", "FEEDBACK", 520, {600, 140}, W::kGreen);
    popup.declineFeedbackButton =
        &W::Pill<engine::Button>(suggestion, "NoThanksButton", "NO THANKS", 700, {600, 140}, W::kMuted);
    suggestion.SetActive(false);

    GiftPage(card, "NoAdsGift", "shape/check", W::kBlue, popup.noAdsGift, popup.noAdsGiftText, popup.noAdsGiftButton);
    GiftPage(card, "FreeTrialGift", "shape/coin", 0xE59A1E, popup.freeTrialGift, popup.freeTrialGiftText,
             popup.freeTrialGiftButton);

    // The rating thanks: the thanks, the bonus and COLLECT.
    engine::GameObject& rating = W::Group(card, "RatingThanks");
    popup.ratingThanks = &rating;
    popup.ratingText = &W::Paragraph(rating, "RatingText", "", 140, {780, 200}, 50);
    popup.ratingRewardText = &W::CoinAmount(rating, "Reward", "Amount", 400);
    // The second reward line, used by SetupThanks in the special title only.
    popup.ratingRewardText2 = &W::Paragraph(rating, "Reward2", "", 530, {780, 80}, 44, W::kMuted, true);
    popup.collectButton = &W::Pill<engine::Button>(rating, "CollectButton", "COLLECT", 740, {600, 140}, W::kGreen);
    rating.SetActive(false);

    // The feedback thanks: the thanks, CONTINUE and a close of its own.
    engine::GameObject& thanks = W::Group(card, "FeedbackThanks");
    popup.feedbackThanks = &thanks;
    engine::GameObject& badge = WidgetStyle::At(thanks, "Badge", {0.5f, 1}, {0, -170}, {220, 220});
    WidgetStyle::ShapeImage(badge, "shape/circle", Hex(W::kGreen)).SetRaycastTarget(false);
    engine::GameObject& tick = WidgetStyle::At(badge, "Check", {0.5f, 0.5f}, {0, 0}, {140, 140});
    WidgetStyle::ShapeImage(tick, "shape/check", engine::Color::white()).SetRaycastTarget(false);
    popup.feedbackThanksText = &W::Paragraph(thanks, "Text", "", 430, {780, 220}, 50);
    engine::GameObject& gift = W::Group(thanks, "FreeGiftGroup");
    popup.freeGiftGroup = &gift;
    // Off from the start, and no handler in this code switches it on.
    gift.SetActive(false);
    popup.continueButton = &W::Pill<engine::Button>(thanks, "ContinueButton", "CONTINUE", 740, {600, 140}, W::kGreen);
    engine::GameObject& thanksClose = WidgetStyle::At(thanks, "CloseButton", {1, 1}, {20, 160}, {110, 110});
    engine::Image& closeFace = WidgetStyle::ShapeImage(thanksClose, "shape/circle", Hex(W::kRed));
    // A separate button from the card's, wired to the same Close.
    popup.feedbackThanksCloseButton = &WidgetStyle::TintButton(thanksClose, closeFace);
    engine::GameObject& cross = WidgetStyle::At(thanksClose, "Cross", {0.5f, 0.5f}, {0, 0}, {50, 50});
    WidgetStyle::ShapeImage(cross, "shape/cross", engine::Color::white()).SetRaycastTarget(false);
    // Hidden on its own as well as through its section: it appears only after OnClick_Feedback, so
    // thanks reached directly from a rating offer just CONTINUE.
    thanksClose.SetActive(false);
    thanks.SetActive(false);

    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    // The coin view and its flight, shown while the bonus is paid.
    engine::GameObject& fly = WidgetStyle::Child(root, "GridCoinCollectAnimationInstantiator");
    WidgetStyle::Place(fly, {0, 1}, {0, 1}, {0.5f, 0.5f}, {20, -65}, {0, 0});
    // The object is inactive while the component is added and configured, so the default is
    // already in place when it is switched on again.
    fly.SetActive(false);
    auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
    // The coin view stays out of sight until SetupThanks turns it on.
    coins.SetEnabledByDefault(false);
    fly.SetActive(true);
    popup.coinsAnim = &coins;
}
