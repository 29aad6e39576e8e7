/*
 * Shows the weekend event's state in a window and takes the tap that collects its gems.
 * BuildTemplate assembles the widgets and stores references to them, Awake connects the buttons,
 * and Start fills in the texts and then keeps the countdown running. The figures are read from
 * WeekendWorshipEventHandler::Instance on each call, so a null handler leaves the widgets as they
 * are. Collecting goes through the handler, and the window closes after the gem animation, or at
 * once when there is none to play. The flags collecting_ and closing_ are set but not cleared
 * here, so one window collects and closes at most once.
 */
#include "titles/editions/WeekendWorshipEventPopup.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/Anchor.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "titles/editions/WeekendWorshipEventHandler.h"
#include "ui/widgets/MultiGraphicButton.h"

using WidgetStyle::Hex;

namespace {

// Shared by the template's parts: kInk for dark text on light ground, kBanner for the card's
// heading, kWell behind the progress bar and the reward.
const engine::Color kInk = Hex(0x4A2E0C);
const engine::Color kBanner = Hex(0xE0892B);
const engine::Color kWell = Hex(0xF7E6C8);

// Accepts a reference of whatever component type and switches its whole game object, so a hidden
// button loses its caption too.
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

// Old listeners are removed first, so binding again does not make one tap run the action twice.
// The listener holds a Ref instead of the raw pointer and tests it at the tap, because the
// button's callback may outlive the window.
void Bind(const engine::Ref<MultiGraphicButton>& button, WeekendWorshipEventPopup* window,
          void (WeekendWorshipEventPopup::*action)()) {
    if (!button) return;
    engine::Ref<WeekendWorshipEventPopup> self(window);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

}  // namespace

// Shows the two largest neighbouring units, so 2 days 5 hours 40 minutes gives "2d 5h". A unit of
// 0 is dropped and not replaced by a smaller one: 3 hours 0 minutes 20 seconds gives "3h". Seconds
// are padded to two digits, as in "12m05s". Time that has run out is held at zero and gives an
// empty text.
std::string WeekendWorshipEventPopup::TimerText(engine::TimeSpan left) {
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    const int days = left.Days(), hours = left.Hours(), minutes = left.Minutes(), seconds = left.Seconds();
    const std::string d = days ? std::to_string(days) + "d " : "";
    const std::string h = hours ? std::to_string(hours) + "h" : "";
    const std::string m = minutes ? std::to_string(minutes) + "m" : "";
    const std::string s = seconds ? engine::Format("{0:00}s", seconds) : "";
    if (days > 0) return d + h;
    if (hours > 0) return h + m;
    if (minutes > 0) return m + s;
    return s;
}

void WeekendWorshipEventPopup::Awake() {
    MXRWindow::Awake();
    Bind(closeButton, this, &WeekendWorshipEventPopup::Close);
    Bind(continueButton, this, &WeekendWorshipEventPopup::Close);
    Bind(collectButton, this, &WeekendWorshipEventPopup::CollectReward);
}

// TimerUpdate is called directly as well as repeated, since the first repeat comes a second later
// and the template's timer text is empty until then.
void WeekendWorshipEventPopup::Start() {
    Setup();
    TimerUpdate();
    engine::Ref<WeekendWorshipEventPopup> self(this);
    InvokeRepeating(
        [self] {
            if (self) self->TimerUpdate();
        },
        1, 1);
}

// Chooses between two looks, running and goal met, from the handler's current figures. Each widget
// is tested on its own, so a template without one of them still fills in the others.
void WeekendWorshipEventPopup::Setup() {
    WeekendWorshipEventHandler* handler = WeekendWorshipEventHandler::Instance;
    if (!handler) return;
    const int goal = handler->getLevelsNeeded();
    const int done = handler->progress();
    // Progress is very negative while no start level is set and can pass the goal later, so the
    // displayed count is held between 0 and the goal: 63 levels of 50 show as "50/50". The inner
    // max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int shown = std::clamp(done, 0, std::max(goal, 0));
    if (progressText)
        progressText->SetText(engine::Format(Localization::Localize("#_#_levels", "{0}/{1} Levels"), shown, goal));
    // A goal of 0 would divide by zero, so the bar stays empty then. Otherwise 20 of 50 levels
    // fill 0.4 of it.
    if (progressBar) progressBar->SetFillAmount(goal > 0 ? static_cast<float>(shown) / static_cast<float>(goal) : 0.f);
    if (gemText) gemText->SetText(std::to_string(handler->getReward()));
    // Uses the unclamped progress. Once the goal is met, the timer, close and continue buttons go
    // and collect takes their place, so the window's buttons lead through CollectReward.
    const bool running = done < goal;
    if (timerGroup) timerGroup->SetActive(running);
    Show(closeButton, running);
    Show(continueButton, running);
    Show(collectButton, !running);
    // The balance the gems fly to is made before the tap.
    if (!running && gemCollectAnimation) gemCollectAnimation->Create();
    if (!descriptionText) return;
    if (running) {
        descriptionText->SetText(engine::Format(
            Localization::Localize("weekend_worship_info", "Worship with us this weekend! Study and complete {0} "
                                                           "levels and you'll earn a huge reward!"),
            goal));
    } else {
        descriptionText->SetText(
            engine::Format(Localization::Localize("weekend_worship_reward_ln1",
                                                  "Great job! You've completed {0} level of Weekend Worship!"),
                           goal) +
            "\n" + Localization::Localize("weekend_worship_reward_ln2", "Tap the button below to claim your reward!"));
    }
}

void WeekendWorshipEventPopup::TimerUpdate() {
    WeekendWorshipEventHandler* handler = WeekendWorshipEventHandler::Instance;
    // The handler is looked up again on each tick, so a replaced or cleared Instance is respected.
    if (timerText && handler) timerText->SetText(TimerText(handler->GetTimeLeft()));
}

// Pays through the handler, then either plays the gem animation or closes. The flag is set before
// anything else happens, so a second tap during the animation returns early.
void WeekendWorshipEventPopup::CollectReward() {
    WeekendWorshipEventHandler* handler = WeekendWorshipEventHandler::Instance;
    if (collecting_ || !handler) return;
    collecting_ = true;
    if (collectButton) collectButton->SetInteractable(false);
    Player* player = App::Player();
    // Only stands in for the balance after collecting when there is no player.
    const int before = player ? player->gems : 0;
    // Must be worked out before OnCollect, which marks the reward as collected and would make this
    // test false even for a payment just made.
    const bool paid = !handler->Collected() && handler->IsRewardReadyToCollect();
    handler->OnCollect();
    const int after = player ? player->gems : before;
    if (paid && gemCollectAnimation) {
        engine::Ref<WeekendWorshipEventPopup> self(this);
        // With the animation running, closing is left to its completion callback; closing here
        // would take the window away under the flying gems.
        gemCollectAnimation->OnCompleteCallback = [self] {
            if (self) self->Close();
        };
        // The starting figure is derived from the balance after payment: with 620 gems now and a
        // reward of 120, the arguments are 500 and 620.
        gemCollectAnimation->Play(after - handler->getReward(), engine::Decimal(after));
    } else {
        Close();
    }
    // Posted whether or not anything was paid, so observers can read the handler's state after
    // OnCollect has run.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, kHandlerProgressMessage);
}

// Reached from two buttons, from the animation's callback and from CollectReward; the flag lets
// just the first call through to CloseWindow.
void WeekendWorshipEventPopup::Close() {
    if (closing_) return;
    closing_ = true;
    CloseWindow();
}

// The handler is told here and not in Close, so it also hears of the window going away by other
// routes.
void WeekendWorshipEventPopup::OnDisable() {
    MXRWindow::OnDisable();
    if (WeekendWorshipEventHandler* handler = WeekendWorshipEventHandler::Instance) handler->OnMyEventPopupClosed();
}

void WeekendWorshipEventPopup::Register() {
    engine::TypeRegistry::Register<WeekendWorshipEventPopup>("WeekendWorshipEventPopup");
    engine::Templates::Register(kTemplatePath, &WeekendWorshipEventPopup::BuildTemplate);
}

// ---- the template: an 860 x 1200 card with a warm banner ----

namespace {

// Places a child relative to the top centre of its parent, which is why the y values in the
// template grow more negative down the card.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    return WidgetStyle::At(parent, name, {0.5f, 1}, at, size);
}

// The position is fixed, so the buttons made with it lie on the same spot and no more than one
// should be active at a time.
MultiGraphicButton& PillButton(engine::GameObject& panel, const char* name, const char* caption, engine::Color colour) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &panel);
    WidgetStyle::Place(*go, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 120}, {480, 150});
    engine::Image& face = WidgetStyle::PillImage(*go, colour, 150);
    auto& button = go->AddComponent<MultiGraphicButton>();
    button.SetTargetGraphic(&face);
    WidgetStyle::Label(*go, "Caption", caption, 62);
    return button;
}

}  // namespace

void WeekendWorshipEventPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1200}, {0, 0}, "WEEKEND WORSHIP", kBanner, 680, 60);
    auto& popup = root.AddComponent<WeekendWorshipEventPopup>();

    engine::GameObject& icon = Box(panel, "EventIcon", {0, -250}, {128, 128});
    WidgetStyle::ShapeImage(icon, kIconPath, engine::Color::white()).SetRaycastTarget(false);

    engine::GameObject& line = Box(panel, "Description", {0, -440}, {760, 200});
    popup.descriptionText = &WidgetStyle::Label(line, "DescriptionText", "", 44, kInk);
    popup.descriptionText->SetResizeTextMinSize(26);

    engine::GameObject& bar = Box(panel, "ProgressBar", {0, -610}, {640, 70});
    WidgetStyle::PillImage(bar, kWell, 70).SetRaycastTarget(false);
    // The fill is 12 units smaller than the 640 x 70 bar in both directions, leaving a rim of 6
    // all round.
    engine::GameObject& fillGo = WidgetStyle::At(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {628, 58});
    engine::Image& fill = WidgetStyle::PillImage(fillGo, Hex(0x3FB56B), 58);
    fill.SetRaycastTarget(false);
    // The fill amount set by Setup only shows with the Filled type; the horizontal method makes it
    // grow sideways.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    popup.progressBar = &fill;
    engine::GameObject& progress = WidgetStyle::At(bar, "Progress", {0.5f, 0.5f}, {0, 0}, {620, 60});
    popup.progressText = &WidgetStyle::Label(progress, "ProgressText", "0/50 Levels", 40, kInk);

    engine::GameObject& prize = Box(panel, "Reward", {0, -770}, {420, 150});
    WidgetStyle::PillImage(prize, kWell, 150).SetRaycastTarget(false);
    engine::GameObject& gem = WidgetStyle::At(prize, "GemIcon", {0, 0.5f}, {95, 0}, {110, 110});
    engine::Image& gemImage = WidgetStyle::ShapeImage(gem, "shape/gem", engine::Color::white());
    gemImage.SetRaycastTarget(false);
    gemImage.SetPreserveAspect(true);
    engine::GameObject& amount = WidgetStyle::At(prize, "GemAmount", {0, 0.5f}, {270, 0}, {230, 120});
    popup.gemText = &WidgetStyle::Label(amount, "GemText", "120", 80, kInk);

    engine::GameObject& timer = Box(panel, "TimerGroup", {0, -920}, {520, 84});
    WidgetStyle::PillImage(timer, Hex(0x8A5A1C), 84).SetRaycastTarget(false);
    engine::GameObject& endsIn = WidgetStyle::At(timer, "EndsIn", {0, 0.5f}, {150, 0}, {240, 70});
    WidgetStyle::Label(endsIn, "Text", "ENDS IN", 38);
    engine::GameObject& left = WidgetStyle::At(timer, "TimeLeft", {1, 0.5f}, {-130, 0}, {220, 70});
    popup.timerText = &WidgetStyle::Label(left, "TimerText", "", 42, Hex(0xFFE27A));
    // Holds the caption and the time together, so Setup hides both with one call.
    popup.timerGroup = &timer;

    popup.continueButton = &PillButton(panel, "ContinueButton", "CONTINUE", Hex(0x3FB56B));
    popup.collectButton = &PillButton(panel, "CollectButton", "COLLECT", Hex(0xE0892B));
    // Continue and collect share one place, so collect starts hidden until Setup finds the goal
    // met.
    popup.collectButton->gameObject().SetActive(false);

    auto* closeGo = engine::GameObject::Create<engine::RectTransform>("CloseButton", &panel);
    WidgetStyle::Place(*closeGo, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {110, 110});
    engine::Image& closeFace = WidgetStyle::ShapeImage(*closeGo, "shape/circle", Hex(0xE2553F));
    auto& close = closeGo->AddComponent<MultiGraphicButton>();
    close.SetTargetGraphic(&closeFace);
    engine::GameObject& cross = WidgetStyle::At(*closeGo, "Cross", {0.5f, 0.5f}, {0, 0}, {50, 50});
    WidgetStyle::ShapeImage(cross, "shape/cross", engine::Color::white()).SetRaycastTarget(false);
    popup.closeButton = &close;

    // Over the lobby's own gem balance, so that balance is the one seen counting up.
    engine::GameObject& gems = WidgetStyle::At(root, "GemBalance", {0.5f, 1}, {20, -40}, {300, 96});
    auto& gemAnim = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    gemAnim.useNewAnchorsAndStatViews = true;
    // The gems set off from the reward's own icon, so that icon must be built before this point.
    gemAnim.particlesStartPos = &gem.transform();
    popup.gemCollectAnimation = &gemAnim;
}
