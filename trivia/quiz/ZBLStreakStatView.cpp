/*
 * Shows the streak in a currency-style widget fed by the streak manager instead of a wallet. A
 * streak notification reaches OnZBLStreakUpdate, which picks animated or instant and calls
 * UpdateBalance; the base class does the general update and this class adds the "MAX" label. A tap
 * opens the streak popup by one of two routes, depending on whether the main window queue is busy.
 * Register must run before the template path or the notification handler can work.
 */
#include "trivia/quiz/ZBLStreakStatView.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLStreakManager.h"
#include "trivia/quiz/ZBLStreakParticle.h"
#include "trivia/quiz/ZBLStreakPopup.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {
// Without a loaded economy the cap comes from a default-constructed ZBLEcon, so the comparison in
// UpdateBalance still has a value.
int MaxStreak() {
    const ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>();
    return econ ? econ->maxStreak : ZBLEcon().maxStreak;
}

// A table value read the way its text reads: true, or the text "true" in any case.
bool ReadsTrue(const engine::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Other types read as false, so a numeric 1 does not switch the animation on.
    if (!value.is_string()) return false;
    std::string text = value.get<std::string>();
    // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}
}  // namespace

int ZBLStreakStatView::ShownStreak() {
    ZBLStreakManager* manager = ZBLStreakManager::Instance();
    return manager ? manager->getCurrentStreak() : 0;
}

void ZBLStreakStatView::OnEnable() {
    CurrencyStatView::OnEnable();
    // Each enable hides the strike line again, so SetTextCrossout has to be called anew after the
    // widget was disabled.
    if (textCrossout) textCrossout->SetActive(false);
}

void ZBLStreakStatView::SetTextCrossout() {
    if (textCrossout) textCrossout->SetActive(true);
}

void ZBLStreakStatView::UpdateBalance(bool instantly) {
    CurrencyStatView::UpdateBalance(instantly);
    const int streak = ShownStreak();
    // The suffix appears only when the shown streak equals the cap exactly: a shown 0 with a cap
    // of 0 gives "0 MAX", while a cap of 10 leaves the base class's text alone.
    if (streak != MaxStreak() || !text || !text->getCoinText()) return;
    text->getCoinText()->SetText(engine::Format("{0} MAX", streak));
}

void ZBLStreakStatView::OnTouchAreaClicked() {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    // Counts both open and waiting windows of the main queue; with no queue controller the count
    // is 0 and the monolith route is taken.
    const int busy =
        queues ? queues->GetActiveAndQueuedWindowCountForQueue(JNXWindowQueueController::kMainQueue) : 0;
    if (busy > 0)
        MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLStreakPopup>(false);
    else
        MetaGameBehavior::Current().ShowUGUIMonolith<ZBLStreakPopup>(false);
}

std::string ZBLStreakStatView::GetBalanceUpdateNotificationName() const { return ZBLStreakManager::kUpdateMessage; }

engine::Decimal ZBLStreakStatView::GetCountUpBalance() const {
    // A positive artificial target takes precedence over the streak; at zero or below, the shown
    // streak is used.
    if (artificalTargetBalance > engine::Decimal()) return artificalTargetBalance;
    return engine::Decimal(ShownStreak());
}

void ZBLStreakStatView::OnZBLStreakUpdate(const Notification& notification) {
    // A notification with no data, with data that is no object or without the "animate" key
    // updates instantly.
    bool animate = false;
    if (notification.data && notification.data->is_object()) {
        auto it = notification.data->find("animate");
        if (it != notification.data->end()) animate = ReadsTrue(*it);
    }
    UpdateBalance(!animate);
}

void ZBLStreakStatView::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    constexpr engine::Vector2 kSize{300, 96};
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kSize);
    WidgetStyle::PillImage(root, Hex(0x0B1A3D, 0.75f), kSize.y).SetRaycastTarget(false);

    auto* touch = engine::GameObject::Create<engine::RectTransform>("TouchArea", &root);
    WidgetStyle::Stretch(*touch);
    // Alpha 0 keeps the image invisible while still giving the button something to hit. The
    // decorative images turn their raycast target off so that they don't take the tap.
    engine::Image& hit = WidgetStyle::ShapeImage(*touch, "shape/white", engine::Color(1, 1, 1, 0));
    engine::Button& touchButton = WidgetStyle::TintButton(*touch, hit);

    // A flame of two stacked drops: the streak's mark.
    auto* icon = engine::GameObject::Create<engine::RectTransform>("Icon", &root);
    WidgetStyle::Place(*icon, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {48, 0}, {92, 92});
    WidgetStyle::ShapeImage(*icon, "shape/circle", Hex(0xFF6A2B)).SetRaycastTarget(false);
    auto* core = engine::GameObject::Create<engine::RectTransform>("Core", icon);
    WidgetStyle::Place(*core, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {54, 54});
    WidgetStyle::ShapeImage(*core, "shape/star", Hex(0xFFD54A)).SetRaycastTarget(false);

    auto* amount = engine::GameObject::Create<engine::RectTransform>("Amount", &root);
    WidgetStyle::Place(*amount, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& amountRect = *amount->GetComponent<engine::RectTransform>();
    // The insets apply to anchors stretched over the whole root: 300 wide less 104 and 28 leaves
    // 168 for the number. The icon ends at 48 + 46 = 94, so the two stay 10 apart.
    amountRect.SetOffsetMin({104, 0});
    amountRect.SetOffsetMax({-28, 0});
    engine::Text& label = WidgetStyle::Label(*amount, "Label", "0", 54, Hex(0xFFD9B8));
    label.SetAlignment(engine::TextAnchor::MiddleRight);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(28);
    label.SetResizeTextMaxSize(54);
    auto& counter = amount->AddComponent<TweenCoinsText>();
    counter.coinText = &label;
    // Keeps the number visible once a count-up has finished.
    counter.disableAfterTween = false;

    auto* crossout = engine::GameObject::Create<engine::RectTransform>("TextCrossout", amount);
    // Anchored across the full width at mid-height and 8 high, it draws a line through the number.
    WidgetStyle::Place(*crossout, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 8});
    WidgetStyle::ShapeImage(*crossout, "shape/white", Hex(0xE2553F)).SetRaycastTarget(false);
    crossout->SetActive(false);

    auto& view = root.AddComponent<ZBLStreakStatView>();
    view.touchArea = &touchButton;
    view.text = &counter;
    view.currencyIcon = &icon->transform();
    view.textCrossout = crossout;
}

// Also registers the streak particle and the popup, so this one call covers the widget and the
// window it opens.
void ZBLStreakStatView::Register() {
    engine::TypeRegistry::Register<ZBLStreakStatView>("ZBLStreakStatView");
    engine::TypeRegistry::Register<ZBLStreakParticle>("ZBLStreakParticle");
    NotificationCenter::RegisterHandler<ZBLStreakStatView>(ZBLStreakManager::kUpdateMessage,
                                                           &ZBLStreakStatView::OnZBLStreakUpdate);
    engine::Templates::Register(kTemplatePath, &ZBLStreakStatView::BuildTemplate);
    ZBLStreakPopup::Register();
}
