/*
 * Keeps the lobby button in step with the stored collect time and opens the bonus popup on a tap.
 * Awake switches the button off in a game without the bonus, otherwise it wires the tap and hands
 * UpdateTimer to the base class as updateLogic. The time comes from static functions of
 * KVDailyBonusManager, so the countdown runs without a manager instance; only the tap needs one.
 */
#include "engagement/HBDailyBonusButton.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engagement/KVDailyBonusManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"

void HBDailyBonusButton::Awake() {
    if (!MetaGameBehavior::Current().IsDailyBonusAvailable()) {
        gameObject().SetActive(false);
        return;
    }
    canvasGroup = GetComponent<engine::CanvasGroup>();
    lastCollectTime = KVDailyBonusManager::LastCollectTime();
    WriteCountdown();
    if (auto* button = GetComponent<engine::Button>()) {
        // Cleared first, so that one tap opens the popup once even if the button already carried a
        // listener.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([] {
            if (KVDailyBonusManager* manager = KVDailyBonusManager::Instance()) manager->ForceShowDailyBonusPopup();
        });
    }
    engine::Ref<HBDailyBonusButton> self(this);
    updateLogic = [self] {
        if (self) self->UpdateTimer();
    };
}

void HBDailyBonusButton::Start() {
    // A ready bonus opens its popup by itself; the button shows once it is collected.
    if (TimeLeft() < engine::TimeSpan::Zero && canvasGroup) {
        // Hidden through the canvas group and not with SetActive, because the object must stay
        // active for UpdateTimer to run and bring the button back.
        canvasGroup->SetAlpha(0);
        canvasGroup->SetInteractable(false);
    }
}

// Negative once the bonus is overdue. Collected at 10:00 with 24 hours to wait, it gives 30
// minutes at 09:30 the next day and minus 5 minutes at 10:05.
engine::TimeSpan HBDailyBonusButton::TimeLeft() const {
    GameEcon* econ = App::getGameEcon();
    return lastCollectTime.AddHours(econ ? econ->dailyBonusHours : 24) - KVDailyBonusManager::GetLocalServerTime();
}

void HBDailyBonusButton::WriteCountdown() {
    if (timerText) timerText->SetText(KVDailyBonusManager::FormatCountdown(TimeLeft()));
}

void HBDailyBonusButton::UpdateTimer() {
    // Read afresh on each update, since a collection moves the stored time while the button is
    // alive.
    lastCollectTime = KVDailyBonusManager::LastCollectTime();
    // This branch leaves the canvas group alone: a button hidden by Start stays hidden until the
    // bonus is collected, and one already visible stays visible with the new text.
    if (TimeLeft() < engine::TimeSpan::Zero) {
        if (timerText) timerText->SetText(Localization::Localize("ready_upper", "READY"));
        return;
    }
    WriteCountdown();
    if (canvasGroup) {
        canvasGroup->SetAlpha(1);
        canvasGroup->SetInteractable(true);
    }
}

void HBDailyBonusButton::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    // At the lobby's left edge, below the balance bar and the heading, where
    // every title's lobby leaves the edge free (beside the day's countdown).
    WidgetStyle::Place(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {110, -1150}, {190, 220});
    // Fully transparent, but it takes the taps for the whole 190 by 220 area; the icon and the
    // plate let them through.
    engine::Image& hit = WidgetStyle::ShapeImage(root, "shape/white", engine::Color(1, 1, 1, 0));
    hit.SetRaycastTarget(true);
    // The group must sit on the root itself, because Awake looks for it on the button's own
    // object.
    root.AddComponent<engine::CanvasGroup>();
    WidgetStyle::TintButton(root, hit);
    auto& button = root.AddComponent<HBDailyBonusButton>();

    engine::GameObject& icon = WidgetStyle::At(root, "GiftIcon", {0.5f, 1}, {0, -78}, {156, 156});
    WidgetStyle::ShapeImage(icon, kGiftIconSprite, engine::Color::white()).SetRaycastTarget(false);

    engine::GameObject& plate = WidgetStyle::At(root, "TimerPlate", {0.5f, 0}, {0, 30}, {190, 58});
    WidgetStyle::PillImage(plate, Hex(0x1B1433, 0.82f), 58).SetRaycastTarget(false);
    button.timerText = &WidgetStyle::Label(plate, "TimerText", "", 36);
}

void HBDailyBonusButton::Register() {
    engine::TypeRegistry::Register<HBDailyBonusButton>("HBDailyBonusButton");
    engine::Templates::Register(kTemplatePath, &HBDailyBonusButton::BuildTemplate);
}
