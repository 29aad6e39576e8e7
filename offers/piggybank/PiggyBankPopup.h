#pragma once
// The star piggy bank's window, one card with four views: the preview when a
// bank starts, the progress while it fills, the ready view with its price and
// countdown, and the interstitial that flies newly counted stars into the pig
// and turns into the ready view when the bank is full. It reads the bank
// through the handler's Instance and buys through it. The root carries a plain
// window component beside this one, which closes it.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class TimelinePlayer;
struct TimelineMarker;
}  // namespace engine
class ExtraProgress;
class GemsCollectAnimationInstantiator;
class GoldenCurrencyCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class PiggyBankHandler;
class UGUINetworkedButton;

class PiggyBankPopup : public engine::Behaviour {
public:
    static constexpr const char* kWindowType = "PiggyBankPopup";
    static constexpr const char* kTemplatePath = "Prefabs/Windows/PiggyBankPopup";
    // The timelines' lengths and the moments they act at.
    static constexpr double kPreviewSeconds = 1.0;
    static constexpr double kPigInSeconds = 0.4;
    static constexpr double kInterstitialToReadySeconds = 0.6;
    static constexpr double kReadyAt = 0.3;
    static constexpr float kInterstitialDelay = 0.8f;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kPurchaseCollectDelay = 1.5f;

    // ---- the template's objects ----
    engine::Ref<engine::GameObject> previewWindow, notReadyWindow, readyWindow, interstitialWindow;
    engine::Ref<engine::TimelinePlayer> interstitialToReadyDirector, previewDirector;
    std::vector<engine::Ref<engine::Text>> coinTexts;
    std::vector<engine::Ref<engine::Text>> appleTexts;
    engine::Ref<engine::Text> previewText;
    engine::Ref<ExtraProgress> progressBar;
    engine::Ref<engine::Text> progressBarText;
    engine::Ref<engine::Text> percentageFreeText, valueText, openButtonText, timerText;
    engine::Ref<UGUINetworkedButton> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<ExtraProgress> interstitialProgressBar;
    engine::Ref<engine::Text> interstitialProgressBarText;
    engine::Ref<engine::GameObject> piggyBankGraphic;
    engine::Ref<engine::Image> piggyBankOverlay;
    engine::Ref<GoldenCurrencyCollectAnimationInstantiator> interstitialGoldAnimation, goldAnimation;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnimation;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimation;

    // ---- state ----
    engine::Decimal coinRewardAmount;
    int appleRewardAmount = 0;
    engine::DateTime dealEndTime = engine::DateTime::MinValue;
    bool playPreviewOnStart = false;
    bool playInterstitialOnStart = false;

    // ---- set up by the handler right after opening ----
    virtual void SetupPreview();
    void SetupNotReady();
    void SetupReady(bool fromInterstitial);
    void SetupInterstitial() { playInterstitialOnStart = true; }

    // ---- the window's own controls ----
    void OnOpenButtonClick(bool connected);
    void OnPurchaseAttemptResult(bool success);
    void Close();

    // The countdown line: "Deal ends in" and the time left.
    static std::string CountdownText(engine::TimeSpan left);
    // The preview's line for a target.
    static std::string PreviewLine(int target);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    virtual void AnimateParticleAttraction();
    virtual void DoOnPurchaseAnimation();
    // Points the interstitial flight's particles at the pig, when they carry a steer.
    void AttractParticlesToPig();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // A collect animation ended; the last one closes the window.
    void CollectFinished();
    int collectsRunning = 0;

private:
    engine::Routine Begin();
    engine::Routine Countdown();
    void StartCountdown();
    void ShowCountdown();
    void PlayInterstitial();
    void PlayInterstitialFlight(int from, int to);
    void InterstitialDone();
    void OnPreviewMarker(const engine::TimelineMarker& marker);
    void OnTransitionMarker(const engine::TimelineMarker& marker);
    void StopListening();
    // The failure and offline messages: OK opens a new ready window; this one closes.
    void ShowMessageAndClose(bool offline);
    static void ShowBarValue(ExtraProgress* bar, engine::Text* text, float value, int target);

    bool started_ = false;
    bool flightDone_ = false;
    bool barDone_ = false;
    bool interstitialDone_ = false;
    bool countdownRunning_ = false;
    engine::RoutineHandle countdown_;
    int resultToken_ = 0;
    int previewToken_ = 0;
    int transitionToken_ = 0;
    engine::Tween barTween_;
    engine::Sequence pigPop_;
};
