#pragma once
// The free-video offer window: watch a quick video for free coins. It shows
// the offer (with the regular amount struck out after a daily bonus), starts
// the video through the ad gating, then either a thank-you panel whose collect
// button pays the coins or a sorry panel naming the cause (no connection, no
// video ready, video not finished). At the daily video cap the watch button
// counts down to the next video day instead.
//
// The window acts on a video result only while a video it started itself is
// under way, and then once: another screen's video never pays here.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/text/Decimal.h"
#include "services/AdEntryTag.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class LineGraphic;
class Text;
class Transform;
}  // namespace engine
class FrameSkipper;
class GridCoinCollectAnimationInstantiator;
class Notification;
class UGUINetworkedButton;

class KVFreeHintPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVFreeHintPopup";
    static constexpr const char* kVideoResponse = "OnVideoResponse";
    static constexpr const char* kUninitialized = "un-initialized";
    static constexpr int kUpdateFrames = 60;

    enum class State { None = 0, WaitForVideo = 1, ShowingVideo = 2 };

    engine::Ref<engine::GameObject> group_start;
    engine::Ref<engine::GameObject> group_sorry;
    engine::Ref<engine::GameObject> group_success;
    engine::Ref<engine::Text> desc_text;
    engine::Ref<engine::GameObject> pet_icon;
    engine::Ref<engine::Text> freeCoinButtonText;
    engine::Ref<UGUINetworkedButton> Button_FreeHint;
    engine::Ref<engine::Button> Button_Close_FreeHint;
    engine::Ref<engine::Text> sorry_message;
    engine::Ref<engine::Text> sorry_button_text;
    engine::Ref<engine::Text> sorry_banner_text;
    engine::Ref<UGUINetworkedButton> Button_WatchAnother;
    engine::Ref<engine::Button> Button_Close_Sorry;
    engine::Ref<engine::Button> Button_CollectHint;
    bool hideTextWhileCollecting = false;
    engine::Ref<engine::Text> message_thankYou;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    engine::Ref<engine::Transform> coinSource;
    engine::Ref<engine::Transform> midCoinTransform;
    engine::Ref<engine::Transform> leftCoinTransform;
    engine::Ref<engine::Transform> rightCoinTransform;
    engine::Ref<engine::Text> coin_amount;
    engine::Ref<engine::LineGraphic> strikeoutLine;
    CurrencyRewardType curRewType = CurrencyRewardType::Coins;
    // Run once when the popup is closed (not when its scene goes away).
    std::function<void()> OnClose;
    engine::Decimal reward;
    engine::Decimal petsReward;
    AdEntryTag initTag = AdEntryTag::unknown;
    AdEntryTag currTag = AdEntryTag::unknown;
    std::string initFreeCointEvent = kUninitialized;
    std::string currFreeCoinEvent = kUninitialized;
    engine::Ref<FrameSkipper> frameSkipper;
    State state = State::None;

    // A daily reward was collected since the offer last showed.
    static inline bool dailyCollected = false;

    // ---- slots, in order ----
    virtual void UpdateLogic();
    // The opener's entry tag, analytics source and currency; call right after opening.
    virtual void InitWithTag(AdEntryTag tag, const std::string& eventName, CurrencyRewardType rt);
    virtual void SetUp();
    virtual void OnVideoResponse(const Notification& notification);
    virtual void OnCollectClicked();
    virtual void CloseSorry();
    virtual void Close(bool dontDestroyMonolith);

    // The networked buttons' result.
    void OnFreeHintClick(bool connected);
    // Draws the strike-out line across `textToStrike` inside the description
    // once the frame has laid the text out.
    void SetStrikeOutLinePos(const std::string& textToStrike);

    // The coin reward of the player's payer class.
    static engine::Decimal CoinRewardForPlayer();
    // The economy's integer form of an amount.
    static std::string FormatAmount(const engine::Decimal& amount);
    // "HH:MM:SS" left in the ad manager's shifted day.
    static std::string TimeLeftInVideoDay();
    // A video this window started is under way.
    bool VideoUnderWay() const { return videoUnderWay_; }

    static void ResetStatics() { dailyCollected = false; }
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // Hands the result of a video that did not start to OnVideoResponse.
    void RespondWithoutVideo(const char* cause);
    // Asks the ad gating for a video with currTag; true when one started.
    bool StartVideo();
    // Fills the sorry texts for the result's cause.
    void FillSorry(const Notification& notification);
    // The watch button's text and interactivity for the cap; `available` is the
    // text below the cap, `countdownLabel` the text placed before the countdown.
    void UpdateWatchButton(const std::string& available, const std::string& countdownLabel);
    // True (and the flag cleared) when a bus result belongs to this window's video.
    bool TakeResult(const Notification& notification);

    bool videoUnderWay_ = false;
    bool closeSorryOnWatchAnother_ = false;

private:
    engine::Routine StrikeOut(std::string textToStrike);
};

// "success" of a video result, read from a truth value or its text.
bool VideoResultFlag(const Notification& notification, const char* key);
