/*
 * Decides whether the bell shows, opens the notification popup on a tap and hides the bell after a
 * successful trip to the settings. The state is checked on enabling and once more on the first
 * resume after a tap, with checkNotifOnPause linking the two.
 */
#include "services/HBNotificationButton.h"

#include "core/app/App.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/HBNotificationPopup.h"
#include "services/LocalNotificationsPlugin.h"
#include "trivia/quiz/ZBLEcon.h"
#include "ui/windows/JNXWindowQueueController.h"

using WidgetStyle::Hex;

bool HBNotificationButton::ShouldShowButton() const {
    // The level gate holds for the lobby button alone; inside a window only the system setting
    // counts. With an economy of another type the cast gives null and the lobby button stays
    // hidden.
    if (isLobbyButton) {
        // The unlock level is the main title's economy value.
        auto* econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
        if (!econ || !GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(),
                                                     econ->notificationButtonUnlock))
            return false;
    }
    return !LocalNotificationsPlugin::NativeAreNotificationsEnabled();
}

void HBNotificationButton::OnEnable() {
    if (!ShouldShowButton()) {
        gameObject().SetActive(false);
        return;
    }
    if (howToPlayButton) howToPlayButton->SetActive(false);
}

void HBNotificationButton::OnButtonClick() {
    MyButton::OnButtonClick();
    checkNotifOnPause = true;
    MetaGameBehavior::Current().ShowUGUIMonolith(HBNotificationPopup::kTypeName, false);
    // A button inside a window also closes the main queue's current window; the lobby button has
    // none to close.
    if (!isLobbyButton)
        if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
            queues->CloseCurrentWindowForQueue(JNXWindowQueueController::kMainQueue);
}

void HBNotificationButton::OnApplicationPause(bool pause) {
    // The mark is cleared whatever the setting says, so a return with notifications still blocked
    // needs another tap before a resume is checked again.
    if (pause || !checkNotifOnPause) return;
    checkNotifOnPause = false;
    if (LocalNotificationsPlugin::NativeAreNotificationsEnabled()) gameObject().SetActive(false);
}

void HBNotificationButton::BuildLobbyPiece(engine::GameObject& root) {
    // At the left edge under the stats button, where nothing else sits.
    WidgetStyle::Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-430, 140}, {kSize, kSize});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", Hex(0xF2A93B));
    WidgetStyle::TintButton(root, face);
    auto* icon = engine::GameObject::Create<engine::RectTransform>("Icon", &root);
    WidgetStyle::Place(*icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    engine::Image& bell = WidgetStyle::ShapeImage(*icon, kBellIcon, engine::Color::white());
    // The picture takes no raycasts, so a tap on it reaches the round face that carries the
    // button. The dot below does the same.
    bell.SetRaycastTarget(false);
    bell.SetPreserveAspect(true);
    // A small red dot: something is switched off.
    auto* dot = engine::GameObject::Create<engine::RectTransform>("Dot", &root);
    WidgetStyle::Place(*dot, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-16, -16}, {30, 30});
    WidgetStyle::ShapeImage(*dot, "shape/circle", Hex(0xE2403A)).SetRaycastTarget(false);
    // isLobbyButton keeps its default of true, which brings in the level gate, and howToPlayButton
    // stays empty, which OnEnable allows for.
    root.AddComponent<HBNotificationButton>();
}
