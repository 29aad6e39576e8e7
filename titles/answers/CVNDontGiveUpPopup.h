#pragma once
// The retry offer after a round's last X: play on (the X's go, the answers
// found stay) for coins, gems or a rewarded video, or end the round with its
// X's. A main-queue window the game screen opens; its set-up runs on every
// enable, so each offer reads the prices and balances of its moment.
#include <string>
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class CoinCurrencyCollectAnimationInstantiator;
class GemsCollectAnimationInstantiator;
class Notification;
class UGUINetworkedButton;

class CVNDontGiveUpPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/CVNDontGiveUpPopup";
    // Set once the first offer of the installation showed.
    static constexpr const char* kFirstUseKey = "dontGiveUp";
    static constexpr const char* kVideoResponse = "OnVideoResponse";
    static constexpr const char* kSource = "Remove All Xs";
    static constexpr const char* kFirstUseText = "Ending a round with 3 X's earns 0 stars for that round.";
    static constexpr const char* kWordsLeftText = "You only have {0} word{1} left!";

    enum class PopupType { notUsed = 0, ad = 1, coins = 2, gems = 3 };

    // ---- editor-made parts ----
    engine::Ref<UGUINetworkedButton> playOnButton;
    engine::Ref<engine::Button> endRoundButton;
    engine::Ref<engine::Text> playOnCostText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::GameObject> playOnAdGroup;
    engine::Ref<engine::GameObject> playOnCostGroup;
    engine::Ref<engine::GameObject> ftuxXsGroup;
    std::vector<engine::Ref<engine::GameObject>> ftuxLayoutPadding;
    engine::Ref<engine::Image> currencyCostImage;
    std::string coinSprite = "shape/coin";
    std::string gemSprite = "shape/gem";
    engine::Ref<GemsCollectAnimationInstantiator> gemAnim;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnim;

    // ---- run-time state ----
    PopupType initdAsType = PopupType::ad;
    int currencyCost = 0;

    void OnPlayPressedCurrency();
    void OnPlayOnPressedAd(bool connected);
    void OnVideoResponse(const Notification& notification);
    void RetryRound();
    void OnEndRoundPressed();
    void Close();

    // The description for `wordsLeft` answers not yet found.
    static std::string WordsLeftText(int wordsLeft);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetUp();
    void Observe(bool on);
    // A one-button message whose close makes play-on usable again.
    void ShowMessage(const std::string& title, const std::string& message, const std::string& button);
    void SetPlayOnUsable(bool usable);

    bool observing_ = false;
    // The video look waits for a video; it leaves the waiting state once one is ready.
    bool waitingForVideo_ = false;
    // A video this popup asked for is under way.
    bool videoUnderWay_ = false;
};
