/*
 * Runs the piggy bank window from set-up to closing. SetupMain fills the main view from the
 * handler, while the preview and interstitial are flags that Begin reads after Start. The
 * interstitial runs a number count and a coin flight side by side; whichever ends last leads to
 * InterstitialDone, which closes the window or moves on to the main view. A purchase listens for
 * one result through resultToken_, then plays the coins or shows a message. Close tells the
 * handler and CloseWindow does not; both respect closed_, which stays set once the window has
 * closed.
 */
#include "offers/piggybank/PiggyBankV2Popup.h"

#include <cmath>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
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
#include "offers/piggybank/PiggyBankV2Handler.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/MXRWindow.h"

namespace {

// Looked up again at each use instead of being kept, and it may be null: callers test it and fall
// back to zero amounts, an empty price or a plain close.
PiggyBankV2Handler* Bank() { return PiggyBankV2Handler::Instance(); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

// ---- texts ----

std::string PiggyBankV2Popup::CountdownText(engine::TimeSpan left) {
    // A deadline already passed reads as "0m 0s" instead of negative parts.
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    std::string time;
    // The largest non-zero unit picks the format, and seconds are dropped once days show. 1 day, 2
    // hours, 3 minutes and 4 seconds gives "1d 2h 3m"; 2 hours less gives "22h 3m 4s"; 3 minutes
    // and 4 seconds gives "3m 4s".
    if (left.Days() > 0)
        time = engine::Format("{0}d {1}h {2}m", left.Days(), left.Hours(), left.Minutes());
    else if (left.Hours() > 0)
        time = engine::Format("{0}h {1}m {2}s", left.Hours(), left.Minutes(), left.Seconds());
    else
        time = engine::Format("{0}m {1}s", left.Minutes(), left.Seconds());
    return engine::Format("{0} {1}", Localization::Localize("deal_ends_in", "Deal ends in"), time);
}

// ---- set-up by the handler ----

void PiggyBankV2Popup::SetupPreview() {
    // Leaves only a flag for the timeline, as Begin plays it later; the main view is filled at
    // once and lies under the preview.
    playPreviewOnStart = true;
    SetupMain();
}

// Can run more than once on the same popup: InterstitialDone calls it again to refresh the
// figures. Texts and images are optional, so a template without one of them still sets up.
void PiggyBankV2Popup::SetupMain() {
    SetActive(mainWindow, true);
    PiggyBankV2Handler* bank = Bank();
    // Kept in a field because a successful purchase later needs this same amount to work out the
    // balance from before the coins were added.
    coinRewardAmount = bank ? bank->BankAmountCurrent() : engine::Decimal();
    SetActive(maxedOutImage, bank && bank->BankFull);
    if (bankAmountText) bankAmountText->SetText(PiggyBankV2Handler::FormatCoins(coinRewardAmount));
    if (openButtonText) openButtonText->SetText(bank ? bank->PricePurchaseString() : std::string());
    // MinValue stands for "no end time" and keeps the countdown from starting, both here and in
    // OnEnable.
    dealEndTime = bank ? bank->GetTimeEnd() : engine::DateTime::MinValue;
    if (openButton) {
        engine::Ref<PiggyBankV2Popup> self(this);
        openButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnOpenButtonClick(connected);
        };
    }
    if (dealEndTime != engine::DateTime::MinValue) StartCountdown();
}

// ---- life ----

void PiggyBankV2Popup::OnEnable() {
    engine::Ref<PiggyBankV2Popup> self(this);
    if (closeButton) {
        // OnEnable can run again on the same object, so the old listener goes first; otherwise one
        // click would call Close several times.
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    // A non-zero token means the marker listener is already attached. OnDisable leaves it in
    // place, so this test prevents a second one after the window is enabled again.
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
    // A window set up while it waited in the queue counts down once it shows.
    if (dealEndTime != engine::DateTime::MinValue && !countdown_.IsActive() && !closed_) StartCountdown();
}

void PiggyBankV2Popup::Start() { StartRoutine(Begin()); }

engine::Routine PiggyBankV2Popup::Begin() {
    // The flags are read at the end of the frame, so a set-up call made after Start but within the
    // same frame still counts.
    co_await engine::EndOfFrame{};
    if (playPreviewOnStart && previewDirector) previewDirector->Play();
    if (playInterstitialOnStart) PlayInterstitial();
}

// The countdown stopped here is started again by OnEnable if the window comes back unclosed, since
// dealEndTime is kept.
void PiggyBankV2Popup::OnDisable() {
    StopListening();
    StopCountdown();
    countTween_.Kill();
    pigPop_.Kill();
}

void PiggyBankV2Popup::OnDestroy() {
    StopListening();
    StopCountdown();
}

// ---- the countdown ----

void PiggyBankV2Popup::StartCountdown() {
    if (!timerText) return;
    // Ends any earlier sequence, so repeated set-ups leave one countdown running.
    StopCountdown();
    engine::Ref<PiggyBankV2Popup> self(this);
    // Once a second for as long as the window lives; zero closes the window.
    countdown_ = engine::Tweens::NewSequence();
    // The callback stands before the interval, so the time appears as a loop begins and not a
    // second later.
    countdown_.AppendCallback([self] {
        if (self) self->ShowCountdown();
    });
    countdown_.AppendInterval(1.0f);
    countdown_.SetLoops(-1).SetUpdate(true).SetTarget(this);
}

void PiggyBankV2Popup::StopCountdown() { countdown_.Kill(); }

void PiggyBankV2Popup::ShowCountdown() {
    PiggyBankV2Handler* bank = Bank();
    // The handler's own remaining time comes first; the stored end time serves when the handler is
    // gone.
    const engine::TimeSpan left = bank ? bank->TimeRemaining() : dealEndTime - DateTimeCheat::UtcNow();
    if (left <= engine::TimeSpan::Zero) {
        // Running out goes through Close, so the handler hears of it just as it does for the close
        // button.
        Close();
        return;
    }
    if (timerText) timerText->SetText(CountdownText(left));
}

// ---- the timelines ----

void PiggyBankV2Popup::OnPreviewMarker(const engine::TimelineMarker& marker) {
    // Marker names are matched as text and must agree with those given to the timelines in
    // BuildTemplate; other names are ignored.
    if (marker.name == "ShowPreview") {
        SetActive(previewWindow, true);
        if (piggyBankGraphic) {
            // The pig is shrunk to nothing first so that the tween has something to grow from;
            // OutBack carries it slightly past full size before it settles at 1.
            piggyBankGraphic->transform().SetLocalScale({0, 0, 1});
            engine::tween::Scale(piggyBankGraphic->transform(), 1.0f, static_cast<float>(kPigInSeconds))
                .SetEase(engine::Ease::OutBack)
                .SetTarget(this);
        }
    }
}

void PiggyBankV2Popup::OnTransitionMarker(const engine::TimelineMarker& marker) {
    // The fade lasts kMainAt seconds, the same moment at which the "ShowMain" marker swaps the
    // views, so the interstitial has faded out when it is switched off.
    if (marker.name == "FadeOutInterstitial") {
        if (interstitialWindow)
            if (auto* group = interstitialWindow->GetComponent<engine::CanvasGroup>())
                engine::tween::Fade(*group, 0.0f, static_cast<float>(kMainAt)).SetTarget(this);
    } else if (marker.name == "ShowMain") {
        SetActive(interstitialWindow, false);
        SetActive(mainWindow, true);
    }
}

// ---- the interstitial ----

void PiggyBankV2Popup::PlayInterstitial() {
    PiggyBankV2Handler* bank = Bank();
    const engine::Decimal old = bank ? bank->BankAmountOld() : engine::Decimal();
    const engine::Decimal current = bank ? bank->BankAmountCurrent() : old;
    if (interstitialBankAmountText) interstitialBankAmountText->SetText(PiggyBankV2Handler::FormatCoins(old));
    SetActive(mainWindow, false);
    SetActive(interstitialWindow, true);
    // A fade from an earlier transition would leave the group transparent, so full opacity is
    // restored.
    if (interstitialWindow)
        if (auto* group = interstitialWindow->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);

    engine::Ref<PiggyBankV2Popup> self(this);
    // Must come before the count and the flight start: without a flight animation,
    // PlayInterstitialFlight sets flightDone_ at once, and a later reset would lose that.
    flightDone_ = countDone_ = interstitialDone_ = false;
    const float from = static_cast<float>(old.ToDouble());
    const float to = static_cast<float>(current.ToDouble());
    // Waits 0.8 s, then counts for 0.5 s, ending 1.3 s in. Steps are rounded to whole coins: going
    // from 40 to 50, a value of 44.6 shows as 45.
    countTween_ = engine::Tweens::Value(from, to, kCountSeconds,
                                        [self](float value) {
                                            if (self && self->interstitialBankAmountText)
                                                self->interstitialBankAmountText->SetText(PiggyBankV2Handler::FormatCoins(
                                                    engine::Decimal(static_cast<long long>(std::lround(value)))));
                                        })
                      .SetDelay(kInterstitialDelay)
                      .SetTarget(this)
                      .OnComplete([self] {
                          if (!self) return;
                          self->countDone_ = true;
                          if (self->flightDone_) self->InterstitialDone();
                      });

    if (piggyBankGraphic) {
        engine::Transform& pig = piggyBankGraphic->transform();
        // The pig swells to 1.1 from 0.8 s to 0.95 s and is back at 1.0 by 1.3 s, the moment the
        // count ends. The overlay flashes to 0.3 and out again on the same beats.
        pigPop_ = engine::Tweens::NewSequence();
        pigPop_.Insert(kInterstitialDelay, engine::tween::Scale(pig, 1.1f, 0.15f));
        if (piggyBankOverlay) pigPop_.Insert(kInterstitialDelay, engine::tween::Fade(*piggyBankOverlay, 0.3f, 0.15f));
        pigPop_.Insert(kInterstitialDelay + 0.15f, engine::tween::Scale(pig, 1.0f, 0.35f));
        if (piggyBankOverlay)
            pigPop_.Insert(kInterstitialDelay + 0.15f, engine::tween::Fade(*piggyBankOverlay, 0.0f, 0.35f));
        pigPop_.SetTarget(this);
    }

    PlayInterstitialFlight(old.ToInt(), current);
}

void PiggyBankV2Popup::PlayInterstitialFlight(int from, const engine::Decimal& to) {
    engine::Ref<PiggyBankV2Popup> self(this);
    GoldenCurrencyCollectAnimationInstantiator* anim = interstitialGoldAnimation.get();
    if (!anim) {
        // With no animation the flight counts as finished, and the count alone decides when the
        // window moves on.
        flightDone_ = true;
        if (countDone_) InterstitialDone();
        return;
    }
    anim->gameObject().SetActive(true);
    // The window moves on once both the flight and the count have ended.
    anim->OnCompleteCallback = [self] {
        if (!self) return;
        self->flightDone_ = true;
        if (self->countDone_) self->InterstitialDone();
    };
    auto play = [self, from, to] {
        if (self && self->interstitialGoldAnimation) self->interstitialGoldAnimation->Play(from, to);
    };
    // Play needs a created animator. If it isn't ready yet, the call is hung on onCreated, and the
    // callback already there is copied and run first so that it isn't lost.
    if (anim->created())
        play();
    else
        anim->onCreated = [play, previous = anim->onCreated] {
            if (previous) previous();
            play();
        };
}

void PiggyBankV2Popup::InterstitialDone() {
    // Keeps the closing or the transition from running twice.
    if (interstitialDone_) return;
    interstitialDone_ = true;
    PiggyBankV2Handler* bank = Bank();
    // Marks the gain as shown by making the old figure equal to the current one.
    if (bank) bank->GoldCurrencyGainedOld = bank->GoldCurrencyGained;
    // Short of the ceiling the window goes without the popup-closed hook.
    if (!bank || !bank->BankFull) {
        CloseWindow();
        return;
    }
    // SetupMain switches the main view on, so it is hidden again below while the timeline runs,
    // until the "ShowMain" marker. Without a timeline it stays visible straight away.
    if (interstitialToReadyDirector) interstitialToReadyDirector->Play();
    SetupMain();
    // Coming from the interstitial, the transition shows the main view.
    if (interstitialToReadyDirector) SetActive(mainWindow, false);
}

// ---- buying ----

void PiggyBankV2Popup::OnOpenButtonClick(bool connected) {
    if (!connected) {
        ShowMessageAndClose(true);
        return;
    }
    PiggyBankV2Handler* bank = Bank();
    // Both buttons are put out of use while the purchase is pending, so it can't be started twice
    // or the window closed by hand before the result.
    if (openButton) openButton->SetInteractable(false);
    if (closeButton) closeButton->gameObject().SetActive(false);
    if (!bank) {
        OnPurchaseAttemptResult(false);
        return;
    }
    // Drops any listener from an earlier try, so one result is not handled twice.
    StopListening();
    engine::Ref<PiggyBankV2Popup> self(this);
    // The listener and its token are in place before TryPurchase, so a result that arrives during
    // that call is still caught.
    resultToken_ = bank->OnPurchaseAttemptResult.Add([self](bool success) {
        if (self) self->OnPurchaseAttemptResult(success);
    });
    bank->TryPurchase();
}

void PiggyBankV2Popup::OnPurchaseAttemptResult(bool success) {
    StopListening();
    if (!success) {
        ShowMessageAndClose(false);
        return;
    }
    Player* player = App::Player();
    // Without an animator or a player there is nothing to count, so the window closes directly.
    if (!coinAnimation || !player) {
        Close();
        return;
    }
    // The count starts from the balance less the stored reward: with 1500 credits now and a reward
    // of 500 it runs from 1000 to 1500. The window stays open until the animation reports its end.
    coinAnimation->gameObject().SetActive(true);
    engine::Ref<PiggyBankV2Popup> self(this);
    coinAnimation->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    // The coins were granted before this call: the balance already holds them.
    coinAnimation->Play(player->credits - coinRewardAmount, player->credits, -1, kPurchaseCollectDelay, true);
}

void PiggyBankV2Popup::ShowMessageAndClose(bool offline) {
    OfferMessages::Options options;
    options.window = OfferMessages::Window::Main;
    options.showNext = true;
    // Captures nothing from this popup, which is closed below before OK can matter; the new window
    // is found by its type and set up afresh.
    options.onOk = [] {
        MXRWindow* window = MetaGameBehavior::Current().ShowUGUIMonolith(kWindowType, true);
        if (auto* popup = window ? window->GetComponent<PiggyBankV2Popup>() : nullptr) popup->SetupMain();
    };
    if (offline)
        OfferMessages::InternetRequired(options);
    else
        OfferMessages::PurchaseFailed(options);
    CloseWindow();
}

// Zero means no listener, so this can be called from several clean-up paths in a row without harm.
void PiggyBankV2Popup::StopListening() {
    if (!resultToken_) return;
    if (PiggyBankV2Handler* bank = Bank()) bank->OnPurchaseAttemptResult.Remove(resultToken_);
    resultToken_ = 0;
}

void PiggyBankV2Popup::CloseWindow() {
    if (closed_) return;
    // Set before the window is asked to close, so calls that come back here meanwhile return early
    // and OnEnable won't restart the countdown.
    closed_ = true;
    StopListening();
    StopCountdown();
    if (MXRWindow* window = GetComponent<MXRWindow>()) {
        window->CloseWindow();
        return;
    }
    // Without a window component beside it, the popup just switches its object off.
    gameObject().SetActive(false);
}

void PiggyBankV2Popup::Close() {
    // Tested before the hook, so the handler isn't told about a window that has already gone, for
    // instance after a failed purchase.
    if (closed_) return;
    if (PiggyBankV2Handler* bank = Bank()) bank->OnMyEventPopupClosed();
    CloseWindow();
}
