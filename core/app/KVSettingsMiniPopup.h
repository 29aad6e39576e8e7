#pragma once
// The small settings window: sound, music and notification switches, the
// social-network login with its first-login coin reward, the platform sign-in,
// purchase restore, subscription management, the language choice and help.
#include <string>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;
class PurchaseModel;
class UGUINetworkedButton;
class Notification;

class KVSettingsMiniPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVSettingsMiniPopup";

    engine::Ref<UGUINetworkedButton> Button_FbConnect;
    engine::Ref<UGUINetworkedButton> Button_FbShare;
    engine::Ref<UGUINetworkedButton> Button_AppleConnect;
    engine::Ref<UGUINetworkedButton> restoreTransactionsButton;
    engine::Ref<UGUINetworkedButton> manageSubscriptions;
    engine::Ref<engine::GameObject> FbConnectRewardGroup;
    engine::Ref<engine::Text> FbConnectRewardAmount;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    engine::Ref<engine::VerticalLayoutGroup> buttons_v;
    float verticalSpacing = 20;
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::Transform> transform_button_toggles_parent;
    // The player has never linked a social-network account.
    bool isFbCherry = false;
    // Whether notifications were on when the window opened.
    bool pnEnabled = false;

    // Places the title's sound, music and notification switches.
    virtual void LoadToggleButtons();
    void SetFacebookButtons();
    void AdjustButtonsSpacing();
    // At the end of the frame, rebuilds the first layout group of the window.
    engine::Routine UpdateLayout();
    void Close();

    void OnClick_FbConnect(bool connected);
    void OnClick_FbShare(bool connected);
    void OnClick_AppleConnect(bool connected);
    void OnClick_RetoreTransaction(bool connected);
    void OnClick_ManageSubscriptions(bool connected);
    void OnClick_Languages();

    void OnFacebookPluginUpdate(const Notification& notification);
    void OnRestoreTransactionsSuccess(const Notification& notification);
    void OnRestoreTransactionsSuccess();
    void OnProcessPurchase(PurchaseModel& purchase);
    void OnPurchaseCompleted(const PurchaseModel& purchase);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RemovePurchaseHandlers();
    void StopObserving();
    int processToken_ = 0;
    int completedToken_ = 0;
    bool observing_ = false;
};
