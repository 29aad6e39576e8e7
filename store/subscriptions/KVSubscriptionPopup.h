#pragma once
// The subscription window of the golden and silver tickets. It chooses one
// of its forms from the ticket's state: the promo (offer and purchase), the
// daily collect, the status with a countdown to the next collect, and an info
// page; its message form tells "INTERNET REQUIRED" and "PURCHASE FAILED".
// Openers set the type, an optional close action and the advert flag after
// opening it; the first form is chosen when the window starts.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
class VerticalLayoutGroup;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;
class KVMessagePopup;
class UGUINetworkedButton;

class KVSubscriptionPopup : public MXRWindow {
public:
    using SubScriptionType = SubscriptionHandler::SubScriptionType;
    using collectResultStatus = KVSubscriptionManager::collectResultStatus;

    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVSubscriptionPopup";
    static constexpr const char* kGoldenSprite = "UI/Store/golden_ticket";
    static constexpr const char* kSilverSprite = "UI/Store/silver_ticket";

    // ---- set in the template ----
    std::string goldenTicket = kGoldenSprite;
    std::string silverTicket = kSilverSprite;
    engine::Ref<KVMessagePopup> localMessagePopup;

    engine::Ref<engine::GameObject> goldenTicketPromoObject;
    engine::Ref<engine::Text> goldenTicketPromoPurchaseCostText;
    engine::Ref<engine::Text> goldenTicketPromoTrialText1;
    engine::Ref<engine::Text> goldenTicketPromoTrialText2;
    engine::Ref<engine::Text> goldenTicketSecondaryDescText;
    engine::Ref<engine::Text> goldenTicketPromoDailyCoins;
    engine::Ref<engine::Text> goldenTicketPromoAppleMulti;
    engine::Ref<engine::Text> goldenTicketPromoValueText;
    engine::Ref<engine::GameObject> goldenTicketValueTagObject;
    engine::Ref<engine::GameObject> goldenTicketTrialDescsObject;
    engine::Ref<UGUINetworkedButton> goldenTicketPromoPurchaseButton;
    engine::Ref<engine::Button> goldenTicketPromoCloseButton;
    engine::Ref<engine::Button> goldenTicketPrivacyPolicy;
    engine::Ref<engine::Button> goldenTicketTermsOfUse;

    engine::Ref<engine::GameObject> silverTicketPromoObject;
    engine::Ref<engine::Text> silverTicketPromoPurchaseCostText;
    engine::Ref<engine::Text> silverTicketPromoTrialText1;
    engine::Ref<engine::Text> silverTicketPromoTrialText2;
    engine::Ref<engine::Text> silverTicketSecondaryDescText;
    engine::Ref<engine::Text> silverTicketPromoDailyCoins;
    engine::Ref<engine::Text> silverTicketPromoAppleMulti;
    engine::Ref<engine::Text> silverTicketPromoValueText;
    engine::Ref<engine::GameObject> silverTicketValueTagObject;
    engine::Ref<engine::GameObject> silverTicketTrialDescsObject;
    engine::Ref<UGUINetworkedButton> silverTicketPromoPurchaseButton;
    engine::Ref<engine::Button> silverTicketPromoCloseButton;
    engine::Ref<engine::Text> promoDescText;

    engine::Ref<engine::GameObject> appleRewardGroup;
    engine::Ref<engine::VerticalLayoutGroup> bonusGrid;
    engine::Ref<engine::Button> silverTicketPrivacyPolicy;
    engine::Ref<engine::Button> silverTicketTermsOfUse;

    engine::Ref<engine::GameObject> collectObject;
    engine::Ref<engine::Text> coinCollectAmountText;
    engine::Ref<UGUINetworkedButton> collectButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> collectCoinCollector;
    engine::Ref<engine::Image> collectImage;

    engine::Ref<engine::GameObject> statusObject;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Button> statusInfoButton;
    engine::Ref<engine::Text> statusCoinTimer;
    engine::Ref<engine::Image> statusImage;

    engine::Ref<engine::GameObject> infoObject;
    engine::Ref<engine::Button> infoCloseButton;
    std::vector<engine::Ref<engine::Text>> infoLines;
    engine::Ref<engine::Image> infoImage;

    // ---- set at run time ----
    std::function<void()> onCloseAction;
    bool forcePromo = false;
    bool showingAdvertisement = false;
    SubScriptionType subPackage = SubScriptionType::GOLDEN_TICKET;
    engine::Ref<engine::GameObject> promoObject;

    // ---- the forms, in their override order ----
    virtual void Init();
    virtual void InitPromoPopup();
    virtual void tryClickPurchase(bool connected, SubScriptionType type);
    virtual void tryClickPurchase(bool connected);
    virtual void OnPurchaseAttemptResult(bool result);
    virtual void CollectAttemptResult(bool result, collectResultStatus status);
    virtual void InitStatusPopup();
    virtual void InitInfoPopup();

    void InitCollectPopup();
    void DoCollect(bool connected);
    void ShowInternetRequired(bool shouldReturn);
    void ShowPurchaseFailed(const std::string& title, const std::string& message);
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
    void CloseInfo();
    void ClosePopup();

    // The countdown text from `now` to `next`: mm:ss under an hour, hh:mm:ss from one on.
    static std::string CountdownText(engine::TimeSpan left);

    static void BuildTemplate(engine::GameObject& root);
    // The window's forms under `root`, wired to `popup` (already on `root`):
    // a title's own form builds on the same layout.
    static void BuildLayout(engine::GameObject& root, KVSubscriptionPopup& popup);
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;
    // Stops hearing the manager's collect result.
    void DetachCollectResult();

private:
    engine::Routine Countdown();
    void SetPromoButtonsUsable(bool usable);
    void HideForms();
    void RemoveListeners();
    KVSubscriptionManager* Manager() const { return KVSubscriptionManager::Instance(); }

    int purchaseListener_ = 0;
    int collectListener_ = 0;
    engine::Ref<KVSubscriptionManager> listenedManager_;
    engine::RoutineHandle countdown_;
};
