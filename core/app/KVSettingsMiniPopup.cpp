/*
 * Runs the settings card and builds its template. BuildTemplate creates the switches row and the
 * buttons and stores them in the component's fields; Awake connects them to handlers and
 * subscribes to notifications and purchase events; OnEnable decides at each showing which buttons
 * apply. Networked buttons report whether there is a connection, and each handler chooses what to
 * do without one. SetFacebookButtons sets isFbCherry, which OnFacebookPluginUpdate later reads to
 * decide on the login bonus. A restore and a completed ad-removal purchase share one ending that
 * saves and closes the window.
 */
#include "core/app/KVSettingsMiniPopup.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/PrefabLoader.h"
#include "core/app/SceneDictator.h"
#include "core/app/TrackingComponent.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonWindowToggle.h"
#include "core/util/KVMyToggle.h"
#include "core/util/WidgetStyle.h"
#include "engagement/KVLanguageSelectPopup.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/FacebookPlugin.h"
#include "services/LocalNotificationsPlugin.h"
#include "services/SignInWithApplePlugin.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

constexpr const char* kFbBonusSource = "FB Connect Bonus";

// An unset button is ignored, so a template may leave any of them out.
void Show(const engine::Ref<UGUINetworkedButton>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// Without a scene dictator the answer is no, which lets the language button show.
bool InGameScene() {
    SceneDictator* dictator = SceneDictator::Instance();
    return dictator && dictator->IsInGameScene();
}

// Without a queue controller, or when no popup comes back, the click simply ends.
void ShowInternetRequiredOnTop() {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    if (!queues) return;
    if (auto* popup = queues->ShowPopupOnTop<KVMessagePopup>()) popup->SetupInternetRequired({[] { return true; }});
}

// Hands a networked button's connection result to one of the popup's handlers.
void Wire(const engine::Ref<UGUINetworkedButton>& button, KVSettingsMiniPopup& popup,
          void (KVSettingsMiniPopup::*handler)(bool)) {
    if (!button) return;
    // The callback holds a Ref and tests it at click time, so a button that outlives the popup
    // does not call into a destroyed object.
    engine::Ref<KVSettingsMiniPopup> self(&popup);
    button->OnConnectionClick = [self, handler](bool connected) {
        if (self) (self.get()->*handler)(connected);
    };
}

}  // namespace

void KVSettingsMiniPopup::Register() {
    engine::TypeRegistry::Register<KVSettingsMiniPopup>("KVSettingsMiniPopup");
    NotificationCenter::RegisterHandler<KVSettingsMiniPopup>(
        "OnFacebookPluginUpdate", &KVSettingsMiniPopup::OnFacebookPluginUpdate);
    // The method has two overloads, one without arguments, so the cast is needed to pick the one
    // that takes a notification.
    NotificationCenter::RegisterHandler<KVSettingsMiniPopup>(
        "OnRestoreTransactionsSuccess",
        static_cast<void (KVSettingsMiniPopup::*)(const Notification&)>(&KVSettingsMiniPopup::OnRestoreTransactionsSuccess));
    engine::Templates::Register(kTemplatePath, &KVSettingsMiniPopup::BuildTemplate);
}

void KVSettingsMiniPopup::Awake() {
    MXRWindow::Awake();
    Wire(Button_FbConnect, *this, &KVSettingsMiniPopup::OnClick_FbConnect);
    Wire(Button_FbShare, *this, &KVSettingsMiniPopup::OnClick_FbShare);
    Wire(Button_AppleConnect, *this, &KVSettingsMiniPopup::OnClick_AppleConnect);

    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (bus) bus->AddObserver(this, "OnFacebookPluginUpdate");

    if (languageButton) {
        // Decided once, when the window wakes, and not again at later showings. A hidden button
        // gets no listener.
        const bool shown = MetaGameBehavior::Current().supportsLocalization() && !InGameScene();
        languageButton->gameObject().SetActive(shown);
        if (shown) {
            engine::Ref<KVSettingsMiniPopup> self(this);
            languageButton->onClick().AddListener([self] {
                if (self) self->OnClick_Languages();
            });
        }
    }

    engine::Ref<KVSettingsMiniPopup> self(this);
    // The returned tokens are kept because they are what RemovePurchaseHandlers needs to take off
    // exactly these two handlers.
    processToken_ = PurchasesHandler::OnProcessPurchase.Add([self](std::shared_ptr<PurchaseModel>& purchase) {
        if (self && purchase) self->OnProcessPurchase(*purchase);
    });
    completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& purchase) {
        if (self) self->OnPurchaseCompleted(purchase);
    });

    if (bus) bus->AddObserver(this, "OnRestoreTransactionsSuccess");
    // One flag covers both observers, as they are added to the same bus; StopObserving relies on
    // it.
    observing_ = bus != nullptr;

    Wire(restoreTransactionsButton, *this, &KVSettingsMiniPopup::OnClick_RetoreTransaction);
    Wire(manageSubscriptions, *this, &KVSettingsMiniPopup::OnClick_ManageSubscriptions);

    // Has to come before the child count below: the switches created here are what keeps the row
    // visible.
    if (MetaGameBehavior::Current().supportsMiniSettingsPopupSoundButtons()) LoadToggleButtons();
    // An empty row would still take its gap in the card.
    if (transform_button_toggles_parent && transform_button_toggles_parent->childCount() == 0)
        transform_button_toggles_parent->gameObject().SetActive(false);
}

// A switch whose prefab is missing is skipped and the others are still made. Each copy is renamed
// to its template's name.
void KVSettingsMiniPopup::LoadToggleButtons() {
    if (!transform_button_toggles_parent) return;
    for (const char* name : {KVMyToggle::kSoundTemplate, KVMyToggle::kMusicTemplate, KVMyToggle::kNotificationsTemplate})
        if (engine::GameObject* prefab = PrefabLoader::LoadPrefab(KVMyToggle::kFeatureFolder, name))
            if (engine::GameObject* copy = engine::Instantiate(prefab, transform_button_toggles_parent.get()))
                copy->SetName(name);
}

void KVSettingsMiniPopup::OnEnable() {
    MXRWindow::OnEnable();
    Show(restoreTransactionsButton, false);
    KVSubscriptionManager* subscriptions = KVSubscriptionManager::Instance();
    // With no subscription manager the button stays hidden, just as with no subscription.
    Show(manageSubscriptions, subscriptions && subscriptions->hasAnySubscription());
    SetFacebookButtons();
    StartRoutine(UpdateLayout());
    // A snapshot for OnDisable, which compares it with the state at closing to see whether the
    // player changed notifications while the window was open.
    pnEnabled = LocalNotificationsPlugin::IsNotificationEnabled();
    AdjustButtonsSpacing();
}

// Hides the three account buttons first and then shows those that apply, so the outcome does not
// depend on what was visible before. It runs at each showing and again after each Facebook
// notification.
void KVSettingsMiniPopup::SetFacebookButtons() {
    Show(Button_FbConnect, false);
    Show(Button_FbShare, false);
    Show(Button_AppleConnect, false);
    ::Player* player = App::Player();
    // True when there is no player or the player has no Facebook id stored. It controls the reward
    // badge here and the bonus in OnFacebookPluginUpdate.
    isFbCherry = !player || player->Properties().online_fb_id.empty();

    MetaGameBehavior& meta = MetaGameBehavior::Current();
    // Both have to agree: the title supports connecting and the plugin currently offers a login.
    const bool login = meta.supportsFBConnect() && FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN);
    Show(Button_FbConnect, login);
    // The badge needs the login button as well as a missing id, so a player with an id can see the
    // button without a reward.
    if (FbConnectRewardGroup) FbConnectRewardGroup->SetActive(login && isFbCherry);
    if (FbConnectRewardAmount)
        if (GameEcon* econ = App::getGameEcon())
            FbConnectRewardAmount->SetText(econ->fbConnectBonus.ToString(econ->numberFormatInt));
    const bool share = meta.supportsFBShare() && FacebookPlugin::IsLoggedIn();
    Show(Button_FbShare, share);
    // The observer stays on the bus while the window is hidden, so a notification can bring
    // control here on an inactive object; the routine is not started then.
    if (!login && !share && gameObject().activeInHierarchy()) StartRoutine(UpdateLayout());
}

void KVSettingsMiniPopup::AdjustButtonsSpacing() {
    if (buttons_v) buttons_v->SetSpacing(verticalSpacing);
}

engine::Routine KVSettingsMiniPopup::UpdateLayout() {
    // Waiting for the end of the frame lets the button changes made in this frame settle first, so
    // the rebuild measures the final set. It covers the first layout group found under the window
    // and does nothing if there is none.
    co_await engine::EndOfFrame{};
    if (auto* group = gameObject().GetComponentInChildren<engine::LayoutGroup>())
        if (auto* rect = group->gameObject().GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void KVSettingsMiniPopup::Close() { CloseWindow(); }

void KVSettingsMiniPopup::OnFacebookPluginUpdate(const Notification&) {
    ::Player* player = App::Player();
    // Three things are needed for the bonus: no Facebook id at the last button update, a login
    // now, and a player to credit.
    if (isFbCherry && FacebookPlugin::IsLoggedIn() && player) {
        isFbCherry = false;
        GameEcon* econ = App::getGameEcon();
        // Without an economy the bonus is 0, and the credit and the animation still run with that
        // amount.
        const engine::Decimal bonus = econ ? econ->fbConnectBonus : engine::Decimal(0);
        CurrencyController::CreditBalance(bonus, kFbBonusSource, nullptr, false);
        if (coinsAnim) {
            // The balance is read after the credit, so the count starts at coins minus bonus. With
            // a balance now of 1700 and a bonus of 500 it runs from 1200 to 1700.
            const engine::Decimal coins = CurrencyController::GetBalance();
            coinsAnim->Play(coins - bonus, coins, -1, -1, true);
        }
    }
    // Done for every update, with or without a bonus, because the login state decides which of the
    // two pills shows.
    SetFacebookButtons();
}

void KVSettingsMiniPopup::OnClick_FbConnect(bool connected) {
    if (!connected) return ShowInternetRequiredOnTop();
    if (FbConnectRewardGroup && isFbCherry) FbConnectRewardGroup->SetActive(true);
    // Asked again at the click, since the plugin's state may have changed after the button was
    // shown.
    if (!FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN)) return;
    // Set before the login starts, so it is already in place if the login pauses the app.
    TrackingComponent::currentIntent = AppPauseIntent::Facebook;
    FacebookPlugin::PerformTask(FBTasks::TASK_LOGIN);
}

// A share flow is not part of this window: connected, the button does nothing.
void KVSettingsMiniPopup::OnClick_FbShare(bool connected) {
    if (!connected) ShowInternetRequiredOnTop();
}

void KVSettingsMiniPopup::OnClick_AppleConnect(bool connected) {
    // Offline the click ends here without the internet notice that the Facebook buttons give.
    if (!connected) return;
    if (SignInWithApplePlugin* signIn = SignInWithApplePlugin::Instance()) signIn->LogIn();
}

void KVSettingsMiniPopup::OnClick_RetoreTransaction(bool) {
    engine::Log::Error("OnClick: RestoreTransactions");
    InAppPurchasesManager::Instance()->RestorePreviousPurchases();
}

// The connection result is ignored; without a subscription manager nothing opens.
void KVSettingsMiniPopup::OnClick_ManageSubscriptions(bool) {
    if (KVSubscriptionManager* subscriptions = KVSubscriptionManager::Instance()) subscriptions->OpenManageLink();
}

void KVSettingsMiniPopup::OnClick_Languages() {
    if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
        queues->ShowPopupOnTop<KVLanguageSelectPopup>();
}

void KVSettingsMiniPopup::OnProcessPurchase(PurchaseModel&) {}

void KVSettingsMiniPopup::OnPurchaseCompleted(const PurchaseModel& purchase) {
    // Only products with "remove" in their internal id go on, and the match is case-sensitive: an
    // id such as "remove_ads" passes, "coins_500" returns here and leaves the window open.
    if (purchase.InternalId().find("remove") == std::string::npos) return;
    // Set before the save below so that the flag is part of what is stored.
    if (::Player* player = App::Player()) player->SetRemovedAds(true);
    engine::PlayerPrefs::Save();
    OnRestoreTransactionsSuccess();
}

void KVSettingsMiniPopup::OnRestoreTransactionsSuccess(const Notification&) { OnRestoreTransactionsSuccess(); }

// Reached from the restore notification and from OnPurchaseCompleted. Ads go away here only for
// titles whose purchases always remove them, while the restored flag is set whenever there is a
// player. Saving, hiding the button and closing happen even without one.
void KVSettingsMiniPopup::OnRestoreTransactionsSuccess() {
    ::Player* player = App::Player();
    if (player) {
        if (MetaGameBehavior::Current().purchasesAlwaysRemoveAds()) player->SetRemovedAds(true);
        player->SetRestoredTransactions(true);
    }
    engine::PlayerPrefs::Save();
    Show(restoreTransactionsButton, false);
    AdjustButtonsSpacing();
    Close();
}

void KVSettingsMiniPopup::OnDisable() {
    RemovePurchaseHandlers();
    // Asks for a data flush only if the notification setting differs from the snapshot taken in
    // OnEnable, so merely opening and closing the window sends nothing.
    if (LocalNotificationsPlugin::IsNotificationEnabled() != pnEnabled)
        if (ServerHandler* sync = ServerHandler::Existing()) sync->RequestDataFlush(false, false);
    MXRWindow::OnDisable();
}

void KVSettingsMiniPopup::OnDestroy() {
    RemovePurchaseHandlers();
    StopObserving();
    MXRWindow::OnDestroy();
}

void KVSettingsMiniPopup::RemovePurchaseHandlers() {
    // A token of 0 means no handler. Both are zeroed afterwards, so the second call, from
    // OnDestroy after OnDisable, has nothing left to remove.
    if (processToken_) PurchasesHandler::OnProcessPurchase.Remove(processToken_);
    if (completedToken_) PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
    processToken_ = completedToken_ = 0;
}

void KVSettingsMiniPopup::StopObserving() {
    // The flag makes repeated calls harmless and skips the work when Awake found no bus.
    if (!observing_) return;
    observing_ = false;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->RemoveObserver(this, "OnFacebookPluginUpdate");
        bus->RemoveObserver(this, "OnRestoreTransactionsSuccess");
    }
}

namespace {

using WidgetStyle::Hex;

constexpr float kButtonWidth = 660;
constexpr float kButtonHeight = 118;

// The layout groups size what they hold; these stay where they are put.
void KeepOutOfLayout(engine::GameObject& go) { go.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true); }

engine::GameObject& Row(engine::GameObject& parent, const std::string& name, float height) {
    engine::GameObject& go = WidgetStyle::Child(parent, name);
    // The groups on this card control their children's size, so a row's height comes from this
    // element and not from its rectangle.
    auto& element = go.AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(kButtonWidth);
    element.SetPreferredHeight(height);
    return go;
}

// A pill of the column with its caption; `T` is the button component.
template <class T>
T& PillButton(engine::GameObject& column, const std::string& name, const std::string& caption, uint32_t colour) {
    engine::GameObject& go = Row(column, name, kButtonHeight);
    engine::Image& face = WidgetStyle::PillImage(go, Hex(colour), kButtonHeight);
    // The face takes the touches and the caption does not, so a tap on the words still lands on
    // the button.
    face.SetRaycastTarget(true);
    T& button = go.AddComponent<T>();
    button.SetTargetGraphic(&face);
    WidgetStyle::Label(go, "Caption", caption, 48).SetRaycastTarget(false);
    return button;
}

}  // namespace

// Each part is stored in its field as it is created, and the code above checks those fields before
// use. The order in which children are added is their order on the card.
void KVSettingsMiniPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 600}, {0, 0}, "SETTINGS", Hex(0x3C7BE0), 620);
    auto& popup = root.AddComponent<KVSettingsMiniPopup>();

    // The card grows with what it shows: the switches, then the buttons that apply.
    auto& card = panel.AddComponent<engine::VerticalLayoutGroup>();
    card.SetPadding({70, 70, 200, 70});
    card.SetSpacing(40);
    card.SetChildAlignment(engine::TextAnchor::UpperCenter);
    card.SetChildControlWidth(true);
    card.SetChildControlHeight(true);
    card.SetChildForceExpandWidth(true);
    card.SetChildForceExpandHeight(false);
    // Makes the card's height follow its active contents, so the 600 given above is only a
    // starting value: hiding a button shortens the card.
    panel.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // Relies on PopupCard having made a child named Banner. Left in the layout, it would be
    // stacked as the first row instead of sitting where it was placed.
    KeepOutOfLayout(panel.transform().Find("Banner")->gameObject());

    engine::Button& close = WidgetStyle::PopupCloseButton(panel);
    // Taken out of the vertical group for the same reason, so that it keeps its own position on
    // the card.
    KeepOutOfLayout(close.gameObject());
    engine::Ref<KVSettingsMiniPopup> self(&popup);
    close.onClick().AddListener([self] {
        if (self) self->Close();
    });

    // Created empty; LoadToggleButtons fills it when the window wakes, and Awake hides it if it is
    // still empty.
    engine::GameObject& toggles = WidgetStyle::Child(panel, "Toggles");
    auto& row = toggles.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(30);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    // Without forced expansion the switches keep their preferred size and sit together in the
    // middle, 30 units apart.
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    popup.transform_button_toggles_parent = &toggles.transform();

    engine::GameObject& column = WidgetStyle::Child(panel, "Buttons");
    auto& buttons = column.AddComponent<engine::VerticalLayoutGroup>();
    buttons.SetChildAlignment(engine::TextAnchor::UpperCenter);
    buttons.SetChildControlWidth(true);
    buttons.SetChildControlHeight(true);
    buttons.SetChildForceExpandWidth(true);
    buttons.SetChildForceExpandHeight(false);
    // Kept because the gap between the buttons is not set here: AdjustButtonsSpacing writes
    // verticalSpacing into it at each showing.
    popup.buttons_v = &buttons;

    UGUINetworkedButton& login = PillButton<UGUINetworkedButton>(column, "Button_FbConnect", "CONNECT", 0x3B5BDB);
    popup.Button_FbConnect = &login;
    // The caption leaves room for the badge.
    login.transform().Find("Caption")->gameObject().GetComponent<engine::RectTransform>()->SetOffsetMax({-120, 0});
    // The first-login reward: a coin and the bonus at the pill's right end.
    engine::GameObject& badge = WidgetStyle::At(login.gameObject(), "FbConnectRewardGroup", {1, 0.5f}, {-20, 0},
                                                {190, 84});
    // The pivot is on the badge's right edge, so -20 leaves a 20-unit margin inside the pill and
    // the 190 width runs left from there, reaching 210 units from the pill's end.
    badge.GetComponent<engine::RectTransform>()->SetPivot({1, 0.5f});
    WidgetStyle::PillImage(badge, Hex(0x1E2F8F), 84).SetRaycastTarget(false);
    engine::GameObject& coin = WidgetStyle::At(badge, "Coin", {0, 0.5f}, {42, 0}, {60, 60});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amount = WidgetStyle::At(badge, "Amount", {0, 0.5f}, {120, 0}, {110, 70});
    // This amount shows until SetFacebookButtons writes the economy's bonus over it; with no
    // economy it stays.
    engine::Text& amountText = WidgetStyle::Label(amount, "Text", "500", 40, Hex(0xFFE27A));
    amountText.SetRaycastTarget(false);
    popup.FbConnectRewardGroup = &badge;
    popup.FbConnectRewardAmount = &amountText;

    popup.Button_FbShare = &PillButton<UGUINetworkedButton>(column, "Button_FbShare", "SHARE", 0x2F9E8F);
    popup.Button_AppleConnect = &PillButton<UGUINetworkedButton>(column, "Button_AppleConnect", "SIGN IN", 0x2B2D42);
    popup.restoreTransactionsButton =
        &PillButton<UGUINetworkedButton>(column, "RestoreTransactions", "RESTORE PURCHASES", 0x7048E8);
    popup.manageSubscriptions =
        &PillButton<UGUINetworkedButton>(column, "ManageSubscriptions", "MANAGE SUBSCRIPTIONS", 0xE8890C);
    // A plain button, so its click carries no connection result. Awake adds its listener.
    popup.languageButton = &PillButton<engine::Button>(column, "LanguageButton", "LANGUAGE", 0x1098AD);
    engine::Button& help = PillButton<engine::Button>(column, "HelpButton", "HELP", 0x3FB56B);
    // Help needs no handler in this class: the toggle is told which window to open and that this
    // root closes itself.
    auto& toggle = help.gameObject().AddComponent<ButtonWindowToggle>();
    toggle.toggleWindow = KVWindowPool::HELP;
    toggle.selfWindow = &root;
    toggle.closeSelf = true;

    // The coin fly-in of the first-login reward, shown only while it plays.
    engine::GameObject& fly = WidgetStyle::Child(root, "GridCoinCollectAnimationInstantiator");
    WidgetStyle::Place(fly, {0, 1}, {0, 1}, {0.5f, 0.5f}, {20, -65}, {0, 0});
    // The object is inactive while the component is added, so the default-off setting is in place
    // before activation wakes the component.
    fly.SetActive(false);
    auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
    coins.SetEnabledByDefault(false);
    fly.SetActive(true);
    popup.coinsAnim = &coins;

    // The platform sign-in's controller comes with account restore, a layer above this one.
    if (engine::TypeRegistry::Has("ZBLAppleSignInController")) root.AddComponentByName("ZBLAppleSignInController");
}
