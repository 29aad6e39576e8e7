#pragma once
// The coin piggy bank's window: the main view with the coins in the bank, the
// buy button with the bank's price and the countdown to the bank's end; the
// preview played when a bank starts; and the interstitial that counts newly
// earned coins into the bank after play and turns into the main view when the
// bank is full. It reads the bank through the handler's Instance and buys
// through it. The root carries a plain window component beside this one,
// which closes it.
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class TimelinePlayer;
struct TimelineMarker;
}  // namespace engine
class GoldenCurrencyCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class UGUINetworkedButton;

class PiggyBankV2Popup : public engine::Behaviour {
public:
    static constexpr const char* kWindowType = "PiggyBankV2Popup";
    static constexpr const char* kTemplatePath = "Prefabs/Windows/PiggyBankV2Popup";
    // The timelines follow the first generation's lengths.
    static constexpr double kPreviewSeconds = 1.0;
    static constexpr double kPigInSeconds = 0.4;
    static constexpr double kInterstitialToMainSeconds = 0.6;
    static constexpr double kMainAt = 0.3;
    static constexpr float kInterstitialDelay = 0.8f;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kPurchaseCollectDelay = 1.5f;

    // ---- the template's objects ----
    engine::Ref<engine::GameObject> previewWindow, mainWindow, interstitialWindow;
    engine::Ref<engine::TimelinePlayer> interstitialToReadyDirector, previewDirector;
    engine::Ref<engine::GameObject> maxedOutImage;
    engine::Ref<engine::Text> bankAmountText, openButtonText, timerText, interstitialBankAmountText;
    engine::Ref<UGUINetworkedButton> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> piggyBankGraphic;
    engine::Ref<engine::Image> piggyBankOverlay;
    engine::Ref<GoldenCurrencyCollectAnimationInstantiator> interstitialGoldAnimation;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnimation;

    // ---- state ----
    engine::Decimal coinRewardAmount;
    engine::DateTime dealEndTime = engine::DateTime::MinValue;
    bool playPreviewOnStart = false;
    bool playInterstitialOnStart = false;

    // ---- set up by the handler right after opening ----
    void SetupMain();
    void SetupPreview();
    void SetupInterstitial() { playInterstitialOnStart = true; }

    // ---- the window's own controls ----
    void OnOpenButtonClick(bool connected);
    void OnPurchaseAttemptResult(bool success);
    void Close();

    // "Deal ends in" and what is left: days, hours and minutes; else hours,
    // minutes and seconds; else minutes and seconds.
    static std::string CountdownText(engine::TimeSpan left);
    // Whether the countdown's sequence runs.
    bool CountdownRunning() const { return countdown_.IsActive(); }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    // The close button closes through Close; the timelines report their markers.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Begin();
    void StartCountdown();
    void StopCountdown();
    void ShowCountdown();
    void PlayInterstitial();
    void PlayInterstitialFlight(int from, const engine::Decimal& to);
    void InterstitialDone();
    void OnPreviewMarker(const engine::TimelineMarker& marker);
    void OnTransitionMarker(const engine::TimelineMarker& marker);
    void StopListening();
    // Closes the window without telling the handler.
    void CloseWindow();
    // The failure and offline messages: OK opens a new main window; this one closes.
    void ShowMessageAndClose(bool offline);

    bool flightDone_ = false;
    bool countDone_ = false;
    bool interstitialDone_ = false;
    bool closed_ = false;
    int resultToken_ = 0;
    int previewToken_ = 0;
    int transitionToken_ = 0;
    engine::Sequence countdown_;
    engine::Tween countTween_;
    engine::Sequence pigPop_;
};
