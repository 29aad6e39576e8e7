#pragma once
// The offer to get rid of ads: buy a remove-ads package (which also carries
// coins or gems), or watch a number of rewarded videos for an ad-free day;
// shows how long ads stay off and can send the player on to the store.
// V2 shows the package's rewards and a value price instead; V3 lists several
// remove-ads packages side by side. A button toggler hides the offer's button
// for players who removed ads.
//
// A video result counts only while a video the popup started is under way,
// and then once: another screen's video never earns ad-free time here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/AdEntryTag.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class FrameSkipper;
class GemsCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class KVAdsControlPackageDisplay;
class Notification;
class UGUINetworkedButton;

class KVAdsControlPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVAdsControlPopup";
    static constexpr const char* kVideoResponse = "OnVideoResponse";
    // CPlayerPrefs: 0 or absent never seen, 1 seen, 2 set by the store.
    static constexpr const char* kNoAdsNotifProgKey = "noAdsNotifProg";
    static constexpr const char* kTimeFromAdsSource = "Ads Control Time From Ads";

    // One row of the entry-tag table.
    struct EntryPoints {
        TrackerPurchasePoints purchase = TrackerPurchasePoints::Unknown;
        std::optional<TrackerPurchasePoints> store;
        std::optional<TrackerPurchasePoints> subscription;
    };
    static EntryPoints EntryPointsFor(AdEntryTag tag);

    engine::Ref<engine::GameObject> main_group;
    engine::Ref<engine::GameObject> sorry_group;
    engine::Ref<engine::GameObject> unavailable_group;
    engine::Ref<engine::GameObject> noAdsGroup;
    engine::Ref<UGUINetworkedButton> purchaseButton;
    engine::Ref<UGUINetworkedButton> watchButton;
    engine::Ref<UGUINetworkedButton> watchAnotherButton;
    engine::Ref<UGUINetworkedButton> storeButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> noAdsButtonTextTop;
    engine::Ref<engine::Text> noAdsButtonPriceText;
    engine::Ref<engine::Text> xMonthNoAds;
    engine::Ref<engine::Text> xHoursNoAds;
    engine::Ref<engine::Text> watchButtonText;
    engine::Ref<engine::Text> watchButtonText2ndLine;
    engine::Ref<engine::Text> noAdsTimer;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimControl;
    engine::Ref<GridCoinCollectAnimationInstantiator> spinAnimControl;
    engine::Ref<FrameSkipper> frameSkipper;
    AdEntryTag initTag = AdEntryTag::unknown;
    std::optional<PurchaseModel> noAdsPackage;
    std::optional<PurchaseModel> valuePackage;
    TrackerPurchasePoints currentEntryPoint = TrackerPurchasePoints::Unknown;

    // ---- slots, in order ----
    virtual KVAdsControlPopup* InitEntryTag(AdEntryTag tag);
    virtual void FetchNoAdsPackage();
    virtual void OnPurchaseNoAdsPackSuccess();

    virtual void UpdateUI();
    void OnClick_NoAds(bool result);
    void OnClick_WatchVideo(bool result);
    void OnClick_WatchAnotherVideo(bool result);
    void OnClick_Store(bool result);
    void OnVideoResponse(const Notification& notif);
    void OnPurchaseNoAdsPackFailed(const std::string& title, const std::string& message);
    void OnCoinAnimFinished();
    void ActivateMainGroup();
    void ActivateSorryGroup();
    void ActivateUnavailableGroup();
    void SetPopupSeen();
    void SetSubscriptionEntryPoint();
    // A completed purchase of any package.
    void OnPurchaseCompleted(const PurchaseModel& purchase);
    // The timer text from the two ad-free periods.
    void UpdateTimer();

    // "1d 3h", "2h 5m", "4m 10s", "59s" or "0s".
    static std::string FormatRemaining(double seconds);
    // The first package with `fragment` in its id whose sale price is `price`.
    static std::optional<PurchaseModel> FindPackage(const std::vector<PurchaseModel>& packs, const char* fragment,
                                                    float price);
    // Opens the popup at the front of the main queue with `tag`.
    static KVAdsControlPopup* Reopen(AdEntryTag tag);
    bool VideoUnderWay() const { return videoUnderWay_; }

    static void BuildTemplate(engine::GameObject& root);
    static void RegisterTemplates();
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // What showing does; V2 and V3 do less.
    virtual void OnShown();
    void StopListeningToFailure();
    // Opens a message at the front of the main queue whose OK reopens this popup.
    void ShowMessageThenReopen(const std::string& title, const std::string& message);
    void PlayGems(const engine::Decimal& amount);
    void PlayCoins(const engine::Decimal& amount);

    bool created_ = false;
    int completedToken_ = 0;
    int failureToken_ = 0;
    bool videoUnderWay_ = false;
};

class KVAdsControlPopupV2 : public KVAdsControlPopup {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVAdsControlPopupV2";

    engine::Ref<engine::Text> coinRewardText;
    engine::Ref<engine::Text> gemsRewardText;
    engine::Ref<engine::Text> displayValueText;
    engine::Ref<engine::Text> startedPackPrice;

    void UpdateUI() override;
    void OnPurchaseNoAdsPackSuccess() override;

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnShown() override;
};

class KVAdsControlPopupV3 : public KVAdsControlPopup {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVAdsControlPopupV3";

    std::vector<engine::Ref<KVAdsControlPackageDisplay>> packageDisplays;

    KVAdsControlPopup* InitEntryTag(AdEntryTag tag) override;
    void FetchNoAdsPackage() override;
    void OnPurchaseNoAdsPackSuccess() override;
    void OnNoAdsPackageClicked(const PurchaseModel& pmToPurchase, KVAdsControlPackageDisplay* clickedDisplay,
                               bool connectionClick);

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnShown() override;
};

// One remove-ads package of the V3 popup: its coins, gems, price and buy button.
class KVAdsControlPackageDisplay : public engine::Behaviour {
public:
    using ClickAction = std::function<void(const PurchaseModel&, KVAdsControlPackageDisplay*, bool)>;

    engine::Ref<engine::Text> coinAmount;
    engine::Ref<engine::Text> gemAmount;
    engine::Ref<engine::Text> costText;
    engine::Ref<UGUINetworkedButton> purchaseButton;
    std::optional<PurchaseModel> model;

    void Init(const PurchaseModel& myModel, ClickAction onClick);
};

// Shows the button that opens the offer while the player still sees ads.
class KVAdsControlButtonToggler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> adsControlButton;
    bool doAutomatically = true;

    // `removedNow`: a purchase that removes ads just completed.
    void UpdateButton(bool removedNow = false);
    void OnDeferredReady(const Notification& n);
    void OnServerSync(const Notification& n);

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int completedToken_ = 0;
    bool observing_ = false;
};
