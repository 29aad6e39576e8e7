/*
 * Runs one popup through its preview, progress, ready and interstitial views, and then through a
 * purchase. The setup calls fill texts and set flags, and work that needs a started window waits
 * in those flags until Begin has let a frame end. The interstitial runs a bar tween and a star
 * flight side by side, and whichever ends last leads to the ready view or closes the window. A
 * purchase waits for the handler's result, counts the rewards into the balances and closes after
 * the last count. Timelines act through named markers, and callbacks into the popup test a Ref to
 * it before use.
 */
#include "offers/piggybank/PiggyBankPopup.h"

#include <cmath>
#include <memory>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/ExtraProgress.h"
#include "engine/media/TimelinePlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/common/OfferMessages.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/effects/ParticlePositionToPoint.h"
#include "ui/windows/MXRWindow.h"

namespace {

// Callers fetch the handler at each use and test it for null, so without one the window still
// shows zeros and can be closed.
PiggyBankHandler* Bank() { return PiggyBankHandler::Instance(); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

// ---- texts ----

std::string PiggyBankPopup::PreviewLine(int target) {
    return engine::Format(
        Localization::Localize("piggy_bank_popup_info", "Collect {0} Stars and buy the Piggy Bank to open it!"), target);
}

std::string PiggyBankPopup::CountdownText(engine::TimeSpan left) {
    return engine::Format("{0} {1}", Localization::Localize("deal_ends_in", "Deal ends in"),
                          PiggyBankHandler::DealTimeText(left));
}

// ---- set-up by the handler ----

void PiggyBankPopup::SetupPreview() {
    PiggyBankHandler* bank = Bank();
    if (previewText) previewText->SetText(PreviewLine(bank ? bank->goldCurrencyTarget : 0));
    // A window that is not active yet cannot play its timeline here, so the flag hands the job to
    // Begin.
    if (gameObject().activeInHierarchy() && previewDirector)
        previewDirector->Play();
    else
        playPreviewOnStart = true;
}

// The bank is read once, so a later gain shows only after another call. With 120 of 500 stars the
// text is "120/500"; without a bank it is "0/0".
void PiggyBankPopup::SetupNotReady() {
    PiggyBankHandler* bank = Bank();
    const int target = bank ? bank->goldCurrencyTarget : 0;
    const int gained = bank ? bank->GoldCurrencyGained : 0;
    if (progressBar) {
        progressBar->target = static_cast<float>(target);
        progressBar->SetCurrent(static_cast<float>(gained));
    }
    if (progressBarText) progressBarText->SetText(engine::Format("{0}/{1}", gained, target));
    SetActive(notReadyWindow, true);
}

// With fromInterstitial the ready view stays hidden here, because the transition timeline's
// ShowReady marker turns it on after the interstitial has faded. A direct opening shows it at
// once.
void PiggyBankPopup::SetupReady(bool fromInterstitial) {
    PiggyBankHandler* bank = Bank();
    if (bank) {
        if (percentageFreeText) percentageFreeText->SetText(engine::Format("{0}%", bank->Discount));
        if (valueText) valueText->SetText(bank->PriceUsualString());
        if (openButtonText)
            openButtonText->SetText(
                engine::Format("{0} {1}", Localization::Localize("open_upper", "OPEN"), bank->PricePurchaseString()));
        // Stored ahead of the countdown check below. If the window has not started, that check
        // fails, and Begin starts the countdown later because this value is no longer MinValue.
        dealEndTime = bank->bundleExpireTime;
    }
    if (openButton) {
        engine::Ref<PiggyBankPopup> self(this);
        // Assigned rather than added, so calling SetupReady again replaces the handler and one
        // click still makes one attempt.
        openButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnOpenButtonClick(connected);
        };
    }
    if (gameObject().activeInHierarchy() && started_) StartCountdown();
    if (!fromInterstitial) SetActive(readyWindow, true);
}

// ---- life ----

void PiggyBankPopup::OnEnable() {
    // This can run more than once for the same window. Clearing the close button's listeners and
    // testing the marker tokens keeps a second enabling from handling one click or one marker
    // twice.
    engine::Ref<PiggyBankPopup> self(this);
    if (closeButton) {
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (previewDirector && !previewToken_)
        previewToken_ = previewDirector->markerReached().Add(
            [self](engine::TimelinePlayer&, const engine::TimelineMarker& marker) {
                if (self) self->OnPreviewMarker(marker);
            });
    if (interstitialToReadyDirector && !transitionToken_)
        transitionToken_ = interstitialToReadyDirector->markerReached().Add(
            [self](engine::TimelinePlayer&, const engine::TimelineMarker& marker) {
                if (self) self->OnTransitionMarker(marker);
            });
}

void PiggyBankPopup::Start() { StartRoutine(Begin()); }

engine::Routine PiggyBankPopup::Begin() {
    // The handler sets the window up right after opening it. Waiting out the frame lets those
    // calls leave their flags and end time before they are read below.
    co_await engine::EndOfFrame{};
    // From here on SetupReady may start the countdown itself; until now it could only store the
    // end time.
    started_ = true;
    if (PiggyBankHandler* bank = Bank()) {
        // Both amounts are copied because the purchase animations later subtract them from the
        // player's balances.
        coinRewardAmount = bank->CoinReward;
        appleRewardAmount = bank->GoldReward;
    }
    for (const auto& text : coinTexts)
        if (text) text->SetText(coinRewardAmount.ToString());
    for (const auto& text : appleTexts)
        if (text) text->SetText(std::to_string(appleRewardAmount));
    if (playPreviewOnStart && previewDirector) previewDirector->Play();
    if (dealEndTime != engine::DateTime::MinValue) StartCountdown();
    if (playInterstitialOnStart) PlayInterstitial();
}

// Ends what would still act on a hidden window, then tells the handler, whichever way the window
// went away. The countdown loop is not cut off: it tests its flag after the current wait and one
// more text update.
void PiggyBankPopup::OnDisable() {
    StopListening();
    countdownRunning_ = false;
    barTween_.Kill();
    pigPop_.Kill();
    if (PiggyBankHandler* bank = Bank()) bank->OnMyEventPopupClosed();
}

// ---- the countdown ----

void PiggyBankPopup::StartCountdown() {
    // The text is refreshed before the guard, so a call with a new dealEndTime shows at once while
    // the loop already running carries on with it.
    ShowCountdown();
    if (countdownRunning_) return;
    countdownRunning_ = true;
    countdown_ = StartRoutine(Countdown());
}

void PiggyBankPopup::ShowCountdown() {
    if (timerText) timerText->SetText(CountdownText(dealEndTime - DateTimeCheat::UtcNow()));
}

// Once a second while the window lives; zero does not close it.
engine::Routine PiggyBankPopup::Countdown() {
    while (countdownRunning_) {
        co_await engine::RealSeconds{1.0f};
        ShowCountdown();
    }
}

// ---- the timelines ----

void PiggyBankPopup::OnPreviewMarker(const engine::TimelineMarker& marker) {
    // The names compared here must equal the ones BuildTemplate gives the preview timeline; an
    // unknown name does nothing.
    if (marker.name == "ShowPreview") {
        SetActive(previewWindow, true);
        if (piggyBankGraphic) {
            // The pig starts at zero size so that the tween can grow it to full size in 0.4 s.
            // OutBack carries it a little past 1 before it settles.
            piggyBankGraphic->transform().SetLocalScale({0, 0, 1});
            engine::tween::Scale(piggyBankGraphic->transform(), 1.0f, static_cast<float>(kPigInSeconds))
                .SetEase(engine::Ease::OutBack)
                .SetTarget(this);
        }
        if (previewText) {
            // Only the alpha is cleared, which keeps the text's colour. FadeInText comes at 0.4 s,
            // when the pig has reached full size, and its 0.4 s fade ends at 0.8 s, within the
            // timeline's 1.0 s.
            engine::Color c = previewText->color();
            c.a = 0;
            previewText->SetColor(c);
        }
    } else if (marker.name == "FadeInText" && previewText) {
        engine::tween::Fade(*previewText, 1.0f, 0.4f).SetTarget(this);
    }
}

// The fade lasts kReadyAt, 0.3 s, which is also when ShowReady swaps the views, so the
// interstitial has faded out by the time it is switched off.
void PiggyBankPopup::OnTransitionMarker(const engine::TimelineMarker& marker) {
    if (marker.name == "FadeOutInterstitial") {
        if (interstitialWindow)
            if (auto* group = interstitialWindow->GetComponent<engine::CanvasGroup>())
                engine::tween::Fade(*group, 0.0f, static_cast<float>(kReadyAt)).SetTarget(this);
    } else if (marker.name == "ShowReady") {
        SetActive(interstitialWindow, false);
        SetActive(readyWindow, true);
    }
}

// ---- the interstitial ----

void PiggyBankPopup::ShowBarValue(ExtraProgress* bar, engine::Text* text, float value, int target) {
    if (bar) bar->SetCurrent(value);
    // The tween passes fractions, and rounding up keeps the label whole: 12.2 of 50 reads "13/50",
    // while a whole end value stays as it is.
    if (text) text->SetText(engine::Format("{0}/{1}", static_cast<int>(std::ceil(value)), target));
}

// Counts from the amount last shown, GoldCurrencyGainedOld, to the present one. The bar and the
// flight each test the other's flag when they end, so either may finish first.
void PiggyBankPopup::PlayInterstitial() {
    PiggyBankHandler* bank = Bank();
    const int target = bank ? bank->goldCurrencyTarget : 0;
    const int old = bank ? bank->GoldCurrencyGainedOld : 0;
    const int current = bank ? bank->GoldCurrencyGained : 0;
    if (interstitialProgressBar) interstitialProgressBar->target = static_cast<float>(target);
    ShowBarValue(interstitialProgressBar.get(), interstitialProgressBarText.get(), static_cast<float>(old), target);
    SetActive(interstitialWindow, true);
    // An earlier transition leaves this group at alpha 0, and the view would stay invisible if it
    // were not set back.
    if (interstitialWindow)
        if (auto* group = interstitialWindow->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);

    engine::Ref<PiggyBankPopup> self(this);
    // Cleared before either part starts, since the flight reports itself done at once when there
    // is no animator.
    flightDone_ = barDone_ = interstitialDone_ = false;
    barTween_ = engine::Tweens::Value(static_cast<float>(old), static_cast<float>(current), kBarSeconds,
                                      [self, target](float value) {
                                          if (self)
                                              ShowBarValue(self->interstitialProgressBar.get(),
                                                           self->interstitialProgressBarText.get(), value, target);
                                      })
                    .SetDelay(kInterstitialDelay)
                    .SetTarget(this)
                    .OnComplete([self] {
                        if (!self) return;
                        self->barDone_ = true;
                        if (self->flightDone_) self->InterstitialDone();
                    });

    if (piggyBankGraphic) {
        engine::Transform& pig = piggyBankGraphic->transform();
        // The pig swells for 0.15 s and settles for 0.35 s, together the bar's 0.5 s, so both move
        // from 0.8 s to 1.3 s. The overlay flashes to 0.3 alpha and back in the same steps.
        pigPop_ = engine::Tweens::NewSequence();
        pigPop_.Insert(kInterstitialDelay, engine::tween::Scale(pig, 1.1f, 0.15f));
        if (piggyBankOverlay) pigPop_.Insert(kInterstitialDelay, engine::tween::Fade(*piggyBankOverlay, 0.3f, 0.15f));
        pigPop_.Insert(kInterstitialDelay + 0.15f, engine::tween::Scale(pig, 1.0f, 0.35f));
        if (piggyBankOverlay)
            pigPop_.Insert(kInterstitialDelay + 0.15f, engine::tween::Fade(*piggyBankOverlay, 0.0f, 0.35f));
        pigPop_.SetTarget(this);
    }

    // A view that is not created yet may have no particles to aim, which is why the flight repeats
    // this call in onCreated.
    AnimateParticleAttraction();
    PlayInterstitialFlight(old, current);
}

void PiggyBankPopup::PlayInterstitialFlight(int from, int to) {
    engine::Ref<PiggyBankPopup> self(this);
    GoldenCurrencyCollectAnimationInstantiator* anim = interstitialGoldAnimation.get();
    if (!anim) {
        // With no animator the flight counts as finished, which leaves the bar alone to end the
        // interstitial. Without this the window would wait for a callback that cannot come.
        flightDone_ = true;
        if (barDone_) InterstitialDone();
        return;
    }
    anim->gameObject().SetActive(true);
    // The window moves on once both the flight and the bar have ended.
    anim->OnCompleteCallback = [self] {
        if (!self) return;
        self->flightDone_ = true;
        if (self->barDone_) self->InterstitialDone();
    };
    // Used for both the immediate and the postponed start. The refs are tested again because the
    // postponed one runs later, when the popup or the animator may be gone.
    auto play = [self, from, to] {
        if (!self || !self->interstitialGoldAnimation) return;
        self->interstitialGoldAnimation->Play(from, engine::Decimal(to), 0, -1,
                                              self->piggyBankGraphic ? self->piggyBankGraphic.get() : nullptr);
    };
    // A created animator plays at once (one without its view still ends its play).
    if (anim->created())
        play();
    else
        anim->onCreated = [self, play, previous = anim->onCreated] {
            // The earlier callback must go first: the template's one adds the steering component
            // that AnimateParticleAttraction then looks for.
            if (previous) previous();
            if (!self) return;
            self->AnimateParticleAttraction();
            play();
        };
}

void PiggyBankPopup::InterstitialDone() {
    // Lets only the first call of a run through, so the window cannot move on twice.
    if (interstitialDone_) return;
    interstitialDone_ = true;
    PiggyBankHandler* bank = Bank();
    if (!bank) {
        Close();
        return;
    }
    // Marks the gain as shown. If the bar went from 40 to 55, the next interstitial starts at 55.
    bank->GoldCurrencyGainedOld = bank->GoldCurrencyGained;
    if (!bank->BundleReady) {
        Close();
        return;
    }
    if (interstitialToReadyDirector) interstitialToReadyDirector->Play();
    SetupReady(interstitialToReadyDirector != nullptr);
}

// Each missing piece ends the call quietly, so it can be made before the animator has its
// particles.
void PiggyBankPopup::AttractParticlesToPig() {
    if (!interstitialGoldAnimation || !piggyBankGraphic) return;
    CurrencyParticles* particles = interstitialGoldAnimation->GetParticles();
    if (!particles) return;
    if (auto* steer = particles->gameObject().GetComponentInChildren<ParticlePositionToPoint>(true))
        steer->SetAttractionPoint(&piggyBankGraphic->transform());
}

void PiggyBankPopup::AnimateParticleAttraction() {
    // Only these two games aim the stars at the pig; a derived popup can override the choice.
    const Kavelin::GameNames game = App::Game();
    if (game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark) AttractParticlesToPig();
}

// ---- buying ----

void PiggyBankPopup::OnOpenButtonClick(bool connected) {
    if (!connected) {
        ShowMessageAndClose(true);
        return;
    }
    PiggyBankHandler* bank = Bank();
    // Both controls are taken away until the result arrives, which prevents a second attempt and
    // keeps the player from closing the window in the middle of one.
    if (openButton) openButton->SetInteractable(false);
    if (closeButton) closeButton->gameObject().SetActive(false);
    if (!bank) {
        OnPurchaseAttemptResult(false);
        return;
    }
    // An old subscription is dropped first, because overwriting its token would leave no way to
    // remove it. The new one is added before TryPurchase so that a result given during that call
    // is not missed.
    StopListening();
    engine::Ref<PiggyBankPopup> self(this);
    resultToken_ = bank->OnPurchaseAttemptResult.Add([self](bool success) {
        if (self) self->OnPurchaseAttemptResult(success);
    });
    bank->TryPurchase();
}

void PiggyBankPopup::OnPurchaseAttemptResult(bool success) {
    StopListening();
    if (!success) {
        ShowMessageAndClose(false);
        return;
    }
    DoOnPurchaseAnimation();
    Player* player = App::Player();
    if (goldAnimation && player) {
        ++collectsRunning;
        goldAnimation->gameObject().SetActive(true);
        engine::Ref<PiggyBankPopup> self(this);
        goldAnimation->OnCompleteCallback = [self] {
            if (self) self->CollectFinished();
        };
        // The count ends at the present balance, so its start is found by taking the reward off:
        // with 250 stars and a reward of 50 it runs from 200 to 250.
        goldAnimation->Play(player->stars() - appleRewardAmount, engine::Decimal(player->stars()), 0,
                            kPurchaseCollectDelay);
    }
    // With no player or no animators nothing was started, and no callback would come to close the
    // window.
    if (collectsRunning == 0) Close();
}

void PiggyBankPopup::DoOnPurchaseAnimation() {
    Player* player = App::Player();
    if (!player) return;
    engine::Ref<PiggyBankPopup> self(this);
    // The same test picks the reward's icon in the template, so the balance that counts up matches
    // the icon on the card.
    if (MetaGameBehavior::Current().PiggyBankUsesGems()) {
        if (!gemAnimation) return;
        ++collectsRunning;
        gemAnimation->gameObject().SetActive(true);
        gemAnimation->OnCompleteCallback = [self] {
            if (self) self->CollectFinished();
        };
        const engine::Decimal gems(player->gems);
        gemAnimation->Play((gems - coinRewardAmount).ToInt(), gems, 0, kPurchaseCollectDelay);
        return;
    }
    if (!coinAnimation) return;
    ++collectsRunning;
    coinAnimation->gameObject().SetActive(true);
    coinAnimation->OnCompleteCallback = [self] {
        if (self) self->CollectFinished();
    };
    coinAnimation->Play(player->credits - coinRewardAmount, player->credits, 0, kPurchaseCollectDelay, true);
}

// With gems and stars both running the count goes from 2 to 1 to 0, so the slower animation
// decides when the window closes.
void PiggyBankPopup::CollectFinished() {
    if (collectsRunning > 0) --collectsRunning;
    if (collectsRunning == 0) Close();
}

void PiggyBankPopup::ShowMessageAndClose(bool offline) {
    OfferMessages::Options options;
    options.window = OfferMessages::Window::Main;
    options.showNext = true;
    // Captures nothing from this popup, which is closed below before the player can answer. The
    // new window is found by its type and may be null.
    options.onOk = [] {
        MXRWindow* window = MetaGameBehavior::Current().ShowUGUIMonolith(kWindowType, true);
        if (auto* popup = window ? window->GetComponent<PiggyBankPopup>() : nullptr) popup->SetupReady(false);
    };
    if (offline)
        OfferMessages::InternetRequired(options);
    else
        OfferMessages::PurchaseFailed(options);
    Close();
}

void PiggyBankPopup::StopListening() {
    // A zero token means there is no subscription, so Close, OnDisable and the purchase steps can
    // each call this without keeping track of the others.
    if (!resultToken_) return;
    if (PiggyBankHandler* bank = Bank()) bank->OnPurchaseAttemptResult.Remove(resultToken_);
    resultToken_ = 0;
}

// Without a window component the object is merely deactivated, which still brings OnDisable and
// its notice to the handler.
void PiggyBankPopup::Close() {
    StopListening();
    if (MXRWindow* window = GetComponent<MXRWindow>()) {
        window->CloseWindow();
        return;
    }
    gameObject().SetActive(false);
}
