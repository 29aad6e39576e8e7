/*
 * Maps button types to the code that opens a popup, flyout, pause menu or scene, and runs the
 * entry for the button's type on a click. The table is built once, and each button copies it when
 * constructed, so changing one button's entries leaves the others alone. Start hides the
 * ads-control types where they don't apply, and RegisterTemplates supplies a settings button with
 * its type already set.
 */
#include "ui/widgets/KVConnectionlessPopupButton.h"

#include "core/app/KVHowToPlayPopup.h"
#include "core/app/KVSettingsMiniPopup.h"
#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "events/framework/KVEventsListPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "services/AdEntryTag.h"
#include "services/AdsManager.h"
#include "services/Events.h"
#include "services/KVAdsControlPopup.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVRewardedVideoPopup.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"

namespace {

using T = KVConnectionlessType;

MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

void OpenStore() {
    if (auto* store = Meta().ShowUGUIMonolith<KVStoreProxy>(false)) store->Init(false, nullptr);
}

void OpenAdsControl(bool asFlyout) {
    auto* popup = asFlyout ? Meta().ShowUGUIFlyOut<KVAdsControlPopup>(false)
                           : Meta().ShowUGUIMonolith<KVAdsControlPopup>(false);
    if (!popup) return;
    // The close action is cleared on the object InitEntryTag returns, which is tested separately
    // from `popup`.
    if (KVAdsControlPopup* shown = popup->InitEntryTag(AdEntryTag::rewarded_ads_control_button))
        shown->Action_OnClose = nullptr;
}

}  // namespace

const std::map<KVConnectionlessType, KVConnectionlessPopupButton::Action>& KVConnectionlessPopupButton::DefaultActions() {
    // Built on the first call and then kept. The lambdas capture nothing and look up the current
    // game behaviour when they run, so no entry holds on to an old one.
    static const std::map<T, Action> actions = {
        {T::NONE, [] { engine::Log::Warning("NOT DEFINED"); }},
        {T::MENU, [] { Meta().OpenPauseMenu(); }},
        {T::STORE, [] { OpenStore(); }},
        {T::STORE_COINS,
         [] {
             // Set before OpenStore, so the focus is in place by the time the store is shown.
             GameStoreManager::StoreCategoryFocus = Meta().GetCoinStoreBannerText();
             OpenStore();
         }},
        {T::STORE_GEMS,
         [] {
             GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
             OpenStore();
         }},
        {T::SETTINGS_MINI, [] { Meta().ShowUGUIMonolith<KVSettingsMiniPopup>(false); }},
        {T::HOW_TO_PLAY, [] { Meta().ShowUGUIMonolith<KVHowToPlayPopup>(false); }},
        {T::ADS_CONTROL, [] { OpenAdsControl(false); }},
        {T::ADS_CONTROL_FLYOUT, [] { OpenAdsControl(true); }},
        {T::HOW_TO_PLAY_2,
         [] {
             if (auto* popup = Meta().ShowUGUIMonolith<KVHowToPlayPopup>(false)) popup->OpenToPageIndex(1);
         }},
        {T::LEAGUES, [] { Meta().ShowUGUIMonolith("KVLeaguesLoadingPopup", false); }},
        {T::EVENTS, [] { Meta().ShowUGUIMonolith<KVEventsListPopup>(false); }},
        {T::FREE_HINT_GEMS,
         [] {
             auto* popup = Meta().ShowUGUIMonolith<KVFreeHintPopup>(false);
             // The popup is requested as one type and set up as another. The cast gives null if
             // nothing was shown or the popup isn't a KVRewardedVideoPopup, and the setup is then
             // skipped.
             if (auto* video = dynamic_cast<KVRewardedVideoPopup*>(popup)) {
                 video->InitWithTag(AdEntryTag::rewarded_popup_button, Events::AD_SEEN_REW_VID_BUTTON,
                                    CurrencyRewardType::Coins);
                 video->InitAsLowGems(false);
             }
         }},
        {T::FOREST, [] { Meta().LoadScene(SceneType::Special, false); }},
        {T::HOW_TO_PLAY_FLYOUT, [] { Meta().ShowUGUIFlyOut<KVHowToPlayPopup>(false); }},
    };
    return actions;
}

KVConnectionlessPopupButton::KVConnectionlessPopupButton() : ConnectionlessPopupActions(DefaultActions()) {}

void KVConnectionlessPopupButton::Start() {
    MyButton::Start();
    // Either condition alone hides an ads-control button; the other types never reach these
    // checks.
    if (ConnectionlessType == T::ADS_CONTROL || ConnectionlessType == T::ADS_CONTROL_FLYOUT)
        if (Meta().paidGameWithNoAds() || !AdsManager::AdsAllowed()) gameObject().SetActive(false);
}

void KVConnectionlessPopupButton::OnButtonClick() {
    auto it = ConnectionlessPopupActions.find(ConnectionlessType);
    // A type with no entry, such as MINIGAMES, gets only the base click. The second test skips an
    // empty function, which would throw when called.
    if (it != ConnectionlessPopupActions.end() && it->second) {
        // Runs a copy, so the function stays alive even if the action replaces this button's own
        // table entry.
        Action action = it->second;
        action();
    }
    MyButton::OnButtonClick();
}

void KVConnectionlessPopupButton::RegisterTemplates() {
    engine::Templates::Register(kSettingsButtonTemplate, [](engine::GameObject& root) {
        WidgetStyle::Place(root, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {140, 140});
        engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", WidgetStyle::Hex(0x2A5BB8));
        WidgetStyle::TintButton(root, face);
        engine::GameObject& ring = WidgetStyle::Child(root, "Ring");
        WidgetStyle::Stretch(ring);
        // The ring and the icon ignore raycasts, so they don't take taps meant for the face
        // beneath them.
        WidgetStyle::ShapeImage(ring, "shape/ring", WidgetStyle::Hex(0xF4F6FB)).SetRaycastTarget(false);
        engine::GameObject& icon = WidgetStyle::At(root, "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96});
        WidgetStyle::ShapeImage(icon, "UI/Settings/icon_settings", engine::Color::white()).SetRaycastTarget(false);
        // Without this the type would stay NONE, whose action only logs a warning.
        root.AddComponent<KVConnectionlessPopupButton>().ConnectionlessType = KVConnectionlessType::SETTINGS_MINI;
    });
}
