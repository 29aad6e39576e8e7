/*
 * Runs a contribution from the choice of an amount to the refreshed club progress, for coins and,
 * through a few overrides, for gems. A click first waits for a connection result, then passes the
 * cooldown, balance and level checks, and only then sends the request. The reply is handled after
 * a short delay, which plays the collect animation on success and redraws the window. Three flags
 * (ping, response, animation) are shared by these steps; the first two hold the button in WAIT
 * whatever state is asked for. WireWindow must run before clicks and animation endings reach the
 * window.
 */
#include "social/leagues/ClubLevelContribution_Window.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MetricSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/MXRWindow.h"

namespace MXR::Social::Leagues {

namespace {

// The manager is tested before DAO() is asked, so without a manager callers get null; each of them
// tests the result.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Takes the economy's integer format when there is an economy. Otherwise the fallback pattern
// groups thousands, so 25000 reads as 25,000.
std::string WholeNumber(const engine::Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

std::string Short(const engine::Decimal& value) {
    return MetricSystem::Abbreviate(value, 3, true, true, engine::Decimal(1000), true, false);
}

// The store's callback reopens the window under this name. The same name serves both currencies,
// and the gems argument passed beside it tells them apart.
constexpr const char* kWindowType = "MXR::Social::Leagues::ClubLevelContribution_Window";

// The number of options the economy holds, at least one slot's worth of bounds.
int OptionCount() { return static_cast<int>(LeaguesEconomy::SupportOptions.size()); }

// Replaces the balance view's store button action with `action`.
void RewireStoreButton(CurrencyCollectAnimationInstantiator* anim, bool show, std::function<void()> action) {
    if (!anim) return;
    // The stat view is read on the next line, so the animation's objects have to be created first.
    if (!anim->created()) anim->Create();
    CurrencyStatView* view = anim->StatView.get();
    engine::Button* store = view ? view->getStoreButton() : nullptr;
    if (!store) return;
    // show can only turn the button on; false leaves its visibility as it was.
    if (show) store->gameObject().SetActive(true);
    // Earlier listeners go first, otherwise one tap would run their actions as well as the new
    // one.
    store->onClick().RemoveAllListeners();
    store->onClick().AddListener(std::move(action));
}

}  // namespace

// ---- start and visibility ----

void ClubLevelContribution_Window::Start() { StartWindow(); }

// Start calls this through the virtual, so the gem window can wire its own animation while the
// rest of the setup stays shared.
void ClubLevelContribution_Window::StartWindow() { WireWindow(coinsGainedAnim.get(), false); }

void ClubLevelContribution_Window::WireWindow(CurrencyCollectAnimationInstantiator* gained, bool gems) {
    // observing_ records that the observer was added: it prevents a second registration and tells
    // OnDestroy whether there is one to remove.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter(); center && !observing_) {
        center->AddObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate));
        observing_ = true;
    }
    // The callbacks below capture this Ref in place of a raw pointer and test it before they call
    // into the window.
    engine::Ref<ClubLevelContribution_Window> self(this);
    if (contributeButton) {
        contributeButton->onClick().AddListener([self] {
            if (self) self->ContributeButton_OnInitialClick();
        });
        // Second stage of a click: the listener above marks the ping as pending, and this result
        // either continues the contribution or closes the window.
        contributeButton->OnConnectionClick = [self](bool result) {
            if (self) self->ContributeButton_OnConnectionClick(result);
        };
    }
    if (gained) {
        // The end of the animation clears _isAnimating, which until then makes
        // OnContributeButtonClick return early.
        gained->OnCompleteCallback = [self] {
            if (self) self->ConcludeAnimation();
        };
        // gems doubles as the show argument: the gem window switches its store button on, while
        // the coin window only replaces the button's action.
        RewireStoreButton(gained, gems, [self, gems] {
            if (self) self->GoToStore(gems);
        });
    }
}

// Instant, so the slider starts at its value when the window opens instead of sliding there.
void ClubLevelContribution_Window::OnEnable() { RefreshUI(true); }

void ClubLevelContribution_Window::OnDisable() {
    // With deferred_ killed, DeferredUpdate will not run, so the response flag it would have
    // cleared is reset below, together with the animation flag.
    deferred_.Kill();
    sliderTween_.Kill();
    _isAnimating = false;
    _isAwaitingResponse = false;
}

void ClubLevelContribution_Window::OnDestroy() {
    deferred_.Kill();
    sliderTween_.Kill();
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate));
    observing_ = false;
}

void ClubLevelContribution_Window::OnMyGuildUpdate(const Notification&) {
    // An update that arrives while a response is pending is skipped; DeferredUpdate does its own
    // refresh once the response is handled.
    if (!_isAwaitingResponse) RefreshUI(false);
}

void ClubLevelContribution_Window::CloseThis() { MXRWindow::CloseWindow(&gameObject()); }

// ---- the options ----

void ClubLevelContribution_Window::SetSelectedIndex(int index) {
    const int count = OptionCount();
    // Zero options is handled apart because std::clamp is undefined when its upper bound lies
    // below the lower one. With 3 options, index 5 becomes 2 and -1 becomes 0.
    selectedIndex = count <= 0 ? 0 : std::clamp(index, 0, count - 1);
    if (contributeButtonAmount)
        contributeButtonAmount->SetText(WholeNumber(LeaguesEconomy::GetSupportOption(selectedIndex)));
    if (contributeLowCreditsError) contributeLowCreditsError->SetActive(false);
}

// ---- refresh ----

bool ClubLevelContribution_Window::AtTopLevel() const {
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    // The top level is recognised by the next level being the level itself. Without data or a club
    // the answer is false, so no maximum is reported.
    return club && club->Level() == club->NextLevel();
}

void ClubLevelContribution_Window::HideErrors() {
    for (const auto& error : {contributeLowCreditsError, contributeCooldownError, contributeMaxLevelError})
        if (error) error->SetActive(false);
}

// Works in two parts: the option buttons are filled even when there is no club, while name, level
// and progress need one.
void ClubLevelContribution_Window::RefreshUI(bool instant) {
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    // The cooldown is counted from this time. Until data is available it stays at
    // DateTime::MinValue, which lies so far back that no cooldown runs.
    if (data) lastDonationTime = data->MyProfile().GetContributedAt();
    // Sized once, from the number of buttons, and reused by later refreshes; the buttons must
    // therefore be in place before the first call.
    if (!contributionValues) contributionValues.emplace(selectionButtons.size());
    // The server may send fewer options than there are buttons: the rest hide.
    const int count = OptionCount();
    for (size_t i = 0; i < contributionValues->size(); ++i) {
        // With 3 buttons and 2 options, index 2 is not offered: its value becomes a default
        // Decimal and its button is hidden.
        const bool offered = static_cast<int>(i) < count;
        (*contributionValues)[i] = offered ? LeaguesEconomy::GetSupportOption(static_cast<int>(i)) : engine::Decimal();
        if (i < choiceButtonsText.size() && choiceButtonsText[i] && offered)
            choiceButtonsText[i]->SetText(Short((*contributionValues)[i]));
        if (i < selectionButtons.size() && selectionButtons[i]) selectionButtons[i]->gameObject().SetActive(offered);
    }
    // Looks redundant, but the number of options may have shrunk since the last refresh: this
    // clamps the old choice again and rewrites the amount on the button.
    SetSelectedIndex(selectedIndex);
    if (!club) return;
    if (clubNameText) clubNameText->SetText(club->Name);
    if (clubLevelText) clubLevelText->SetText(std::to_string(club->guildLevel));
    if (club->Level() != club->NextLevel()) {
        SetProgressRemainingText(instant);
    } else {
        // At the top there is no next requirement to divide by, so the bar is simply filled.
        SetSliderValue(1, instant);
        if (progressRemainingText)
            progressRemainingText->SetText(Localization::Localize("max_club_level", "Maximum Club Level!"));
        // Has to be set here, because UpdateLogic returns early at the top level and would not set
        // it.
        SetContributeButtonState(ContributeState::MAX_LEVEL);
    }
    // Each refresh that finds a club also clears the messages on display, including a refresh
    // caused by a club update.
    HideErrors();
}

void ClubLevelContribution_Window::SetProgressRemainingText(bool instant) {
    Guild* club = Data() ? Data()->MyGuild() : nullptr;
    if (!club) return;
    // Progress counts from the start value of the current level. With 1500 contributed, a start of
    // 1000 and a need of 2000, progress is 500, the slider goes to 0.25 and 1500 remain.
    const engine::Decimal progress = club->GetLeagueContributedCoins() - club->ProgressThisLevel(club->guildLevel);
    const engine::Decimal need = club->NextLevel().CoinSupportRequired();
    // A need of zero gives a full bar and avoids the division by zero.
    SetSliderValue(need == engine::Decimal::Zero ? 1.0f : (progress / need).ToFloat(), instant);
    if (progressRemainingText)
        progressRemainingText->SetText(engine::Format(Localization::Localize("num_coins_remaining", "{0} Coins Remaining"),
                                                      progress < need ? Short(need - progress) : std::string("0")));
}

void ClubLevelContribution_Window::SetSliderValue(float value, bool instant) {
    if (!clubLevelSlider) return;
    // A tween still running would go on writing its own values over the new one.
    sliderTween_.Kill();
    engine::Slider& slider = *clubLevelSlider;
    // Only a rise is animated. A drop, say from 0.9 to 0.1 after a new level begins, jumps
    // straight to the value, so the bar does not run backwards.
    if (instant || slider.value() > value) {
        slider.SetValue(value);
        return;
    }
    engine::Ref<engine::Slider> sliderRef(&slider);
    sliderTween_ = engine::Tweens::Value(slider.value(), value, kSliderSeconds, [sliderRef](float v) {
                       if (sliderRef) sliderRef->SetValue(v);
                   }).SetEase(engine::Ease::Linear);
    sliderTween_.SetTarget(this);
}

// ---- the button ----

void ClubLevelContribution_Window::SetContributeButtonState(ContributeState state) {
    // A pending ping or response overrides the requested state, so a caller asking for CONTRIBUTE
    // or MAX_LEVEL gets WAIT until both flags are clear.
    if (_isAwaitingResponse || _isAwaitingPing) state = ContributeState::WAIT;
    state_ = state;
    const bool maxLevel = state == ContributeState::MAX_LEVEL;
    if (contributeButtonLabel)
        contributeButtonLabel->SetText(maxLevel ? Localization::Localize("max_level_upper", "MAX LEVEL")
                                                : Localization::Localize("contribute_upper", "CONTRIBUTE"));
    // The cooldown message stays up during TIMER and goes once the state moves on to WAIT or
    // CONTRIBUTE.
    if ((state == ContributeState::WAIT || state == ContributeState::CONTRIBUTE) && contributeCooldownError)
        contributeCooldownError->SetActive(false);
    if (contributeButton) contributeButton->SetInteractable(state == ContributeState::CONTRIBUTE);
    // The overlay lies over the button in every state but CONTRIBUTE and receives the taps that
    // end in OnLockedButtonTapped.
    if (contributeButtonOverlay) contributeButtonOverlay->SetActive(state != ContributeState::CONTRIBUTE);
    if (contributeButtonTimeGroup) contributeButtonTimeGroup->SetActive(state == ContributeState::TIMER);
    // WAIT keeps the amount visible, so the button's content does not change during a request.
    // MAX_LEVEL shows neither the amount nor the time.
    if (contributeButtonAmountGroup)
        contributeButtonAmountGroup->SetActive(state == ContributeState::WAIT || state == ContributeState::CONTRIBUTE);
    if (state != ContributeState::TIMER && contributeButtonAmount)
        contributeButtonAmount->SetText(WholeNumber(LeaguesEconomy::GetSupportOption(selectedIndex)));
}

void ClubLevelContribution_Window::UpdateLogic() {
    // Leaves WAIT alone during a request, and keeps the MAX_LEVEL state that RefreshUI has set.
    if (_isAwaitingResponse || AtTopLevel()) return;
    // Interval minus elapsed time: with an interval of 8 hours and a contribution 3 hours ago, 5
    // hours remain. Exactly zero still counts as TIMER, the same limit that CooldownRunning uses.
    const engine::TimeSpan remaining =
        LeaguesEconomy::AllowedDonationInterval - (DateTimeCheat::UtcNow() - lastDonationTime);
    if (remaining >= engine::TimeSpan::Zero) {
        SetContributeButtonState(ContributeState::TIMER);
        // Hours come from the total, cut to a whole number, so they can pass 23: one day, 2 hours,
        // 5 minutes and 9 seconds reads 26:05:09.
        if (contributeButtonTime)
            contributeButtonTime->SetText(engine::Format("{0:00}:{1:00}:{2:00}",
                                                         static_cast<long long>(remaining.TotalHours()),
                                                         remaining.Minutes(), remaining.Seconds()));
    } else {
        SetContributeButtonState(ContributeState::CONTRIBUTE);
    }
}

// ---- contributing ----

void ClubLevelContribution_Window::ContributeButton_OnInitialClick() {
    // Set before the state call. While it stands, UpdateLogic may still ask for CONTRIBUTE, but
    // the button stays in WAIT and cannot be pressed twice.
    _isAwaitingPing = true;
    SetContributeButtonState(ContributeState::WAIT);
}

void ClubLevelContribution_Window::ContributeButton_OnConnectionClick(bool result) {
    if (!result) {
        _isAwaitingPing = false;
        // Without a connection nothing is sent: the window closes and the leagues screen, if there
        // is one, shows the notice.
        CloseThis();
        if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->ShowConnectionRequired();
        return;
    }
    // Cleared before the contribution starts, since OnContributeButtonClick may return at a failed
    // check and the button would then stay in WAIT.
    _isAwaitingPing = false;
    OnContributeButtonClick();
}

void ClubLevelContribution_Window::OnContributeButtonClick() {
    if (_isAnimating || _isAwaitingResponse) return;
    // Index and amount are fixed at this moment, so choosing another option during the request
    // changes neither the sum sent nor the sum that PlayCollect animates.
    ContributionIndex = selectedIndex;
    ContributionAmountFractional = ContributionAmountCredits = LeaguesEconomy::GetSupportOption(selectedIndex);
    // Old messages go before the checks run, so only the reason that applies now is shown.
    HideErrors();
    if (!CheckAllowedAndShowError()) return;
    LeaguesDataController* data = Data();
    if (!data) return;
    _isAnimating = true;
    _isAwaitingResponse = true;
    SetContributeButtonState(ContributeState::WAIT);
    engine::Ref<ClubLevelContribution_Window> self(this);
    // Balance and cooldown were checked locally just before; the callback receives the outcome of
    // the request itself.
    data->ContributeCoins(ContributionAmountFractional, [self](bool success) {
        if (self) self->SuccessfulContribution(success);
    });
}

bool ClubLevelContribution_Window::CooldownRunning() const {
    return LeaguesEconomy::AllowedDonationInterval - (DateTimeCheat::UtcNow() - lastDonationTime) >=
           engine::TimeSpan::Zero;
}

engine::Decimal ClubLevelContribution_Window::Balance() const {
    ::Player* player = App::Player();
    // No player counts as a zero balance, so an option above zero then leads to the store.
    return player ? player->credits : engine::Decimal();
}

bool ClubLevelContribution_Window::CheckAllowedAndShowError() { return CheckAllowed(false); }

bool ClubLevelContribution_Window::CheckAllowed(bool gems) {
    // Checked first, so a member who has to wait anyway is told so and not sent to the store.
    if (CooldownRunning()) {
        if (contributeCooldownError) contributeCooldownError->SetActive(true);
        return false;
    }
    // Balance() is virtual, so the gem window compares gems. An equal balance passes: an option of
    // 500 is allowed with 500 and leads to the store with 499.
    if (LeaguesEconomy::GetSupportOption(selectedIndex) > Balance()) {
        GoToStore(gems);
        return false;
    }
    if (AtTopLevel()) {
        if (contributeMaxLevelError) contributeMaxLevelError->SetActive(true);
        return false;
    }
    return true;
}

void ClubLevelContribution_Window::GoToStore(bool gems) {
    // Set before the store opens, so that the purchase point is already in place when the store
    // starts.
    PurchaseProxy::SetCurrentPurchasePoint(gems ? TrackerPurchasePoints::Club_Contribute_OOG
                                                : TrackerPurchasePoints::Club_Contribute_OOC);
    if (gems) GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance())
        if (auto* store = windows->ShowUGUIMonolith<KVStoreProxy>(false))
            store->Init(true, [gems] {
                // The callback captures only the gems flag, as this window closes below and must
                // not be needed later. The manager is looked up again for the same reason.
                if (LeaguesWindowManager* again = LeaguesWindowManager::Instance())
                    again->ShowUGUIMonolith(kWindowType, gems);
            });
    CloseThis();
}

void ClubLevelContribution_Window::SuccessfulContribution(bool success) {
    // Called for failures too, with success false. A reply that reaches a hidden window is
    // dropped, since OnDisable has already reset the flags.
    if (!gameObject().activeInHierarchy() || !isActiveAndEnabled()) return;
    deferred_.Kill();
    engine::Ref<ClubLevelContribution_Window> self(this);
    // Waits kDebitWait, 0.25 seconds, and then calls the virtual DeferredUpdate, so each window
    // plays the animation of its own currency.
    deferred_ = engine::Tweens::DelayedCall(kDebitWait, [self, success] {
        if (self) self->DeferredUpdate(success);
    });
    deferred_.SetTarget(this);
}

void ClubLevelContribution_Window::PlayCollect(CurrencyCollectAnimationInstantiator* anim,
                                               const engine::Decimal& balance) {
    if (!anim) {
        // Without an animation no completion callback would come, so the flag is cleared directly.
        ConcludeAnimation();
        return;
    }
    if (!anim->created()) anim->Create();
    engine::GameObject* origin = anim->StatView ? &anim->StatView->AppleIcon().gameObject() : nullptr;
    // With a balance of 700 and a contribution of 300 the first two arguments are 1000 and 700.
    // The sum is truncated to a whole number; the balance is passed as it is.
    anim->Play(engine::Decimal::Truncate(balance + ContributionAmountCredits).ToInt(), balance, 0, -1,
               contributeAnimParent.get(), origin);
}

void ClubLevelContribution_Window::DeferredUpdate(bool success) {
    // Cleared before RefreshUI, because SetContributeButtonState would otherwise still turn
    // MAX_LEVEL into WAIT.
    _isAwaitingResponse = false;
    if (success && gameObject().activeInHierarchy()) PlayCollect(coinsGainedAnim.get(), Balance());
    RefreshUI(false);
}

void ClubLevelContribution_Window::ConcludeAnimation() { _isAnimating = false; }

void ClubLevelContribution_Window::OnLockedButtonTapped() {
    // While a ping or a response is pending there is no reason to show, so the tap is ignored.
    if (_isAwaitingResponse || _isAwaitingPing) return;
    if (CooldownRunning()) {
        if (contributeCooldownError) contributeCooldownError->SetActive(true);
    } else if (AtTopLevel()) {
        if (contributeMaxLevelError) contributeMaxLevelError->SetActive(true);
    }
}

// ---- the gem window ----

void ClubLevelContribution_WindowGems::StartWindow() { WireWindow(gemGainedAnim.get(), true); }

// The gem count becomes a Decimal so that the shared checks and PlayCollect work unchanged; no
// player means 0.
engine::Decimal ClubLevelContribution_WindowGems::Balance() const {
    ::Player* player = App::Player();
    return engine::Decimal(player ? player->gems : 0);
}

void ClubLevelContribution_WindowGems::SetProgressRemainingText(bool instant) {
    Guild* club = Data() ? Data()->MyGuild() : nullptr;
    if (!club) return;
    // Same arithmetic and same club figures as the coin version; only the remaining text differs,
    // so a change to the calculation belongs in both.
    const engine::Decimal progress = club->GetLeagueContributedCoins() - club->ProgressThisLevel(club->guildLevel);
    const engine::Decimal need = club->NextLevel().CoinSupportRequired();
    SetSliderValue(need == engine::Decimal::Zero ? 1.0f : (progress / need).ToFloat(), instant);
    if (progressRemainingText)
        progressRemainingText->SetText(engine::Format(Localization::Localize("num_gems_remaining", "{0} Gems Remaining"),
                                                      progress < need ? Short(need - progress) : std::string("0")));
}

// true makes a short balance open the store on its gem category, with the gem purchase point.
bool ClubLevelContribution_WindowGems::CheckAllowedAndShowError() { return CheckAllowed(true); }

void ClubLevelContribution_WindowGems::DeferredUpdate(bool success) {
    _isAwaitingResponse = false;
    // Plays gemGainedAnim, because the template leaves coinsGainedAnim unset in the gem window.
    if (success && gameObject().activeInHierarchy()) PlayCollect(gemGainedAnim.get(), Balance());
    RefreshUI(false);
}

}  // namespace MXR::Social::Leagues
