/*
 * Plays a timed flyout: Start runs the caller's action and starts the Display routine, which
 * slides the panel in, waits and slides it out. Natural end, touch, pointer press and a crowded
 * queue all meet in OnDisplayComplete, which stops the routine and the slide and deactivates the
 * window. playingAnimation keeps a second routine from starting, and showing tells Update when a
 * touch may end the flyout. The template is built by one function for both flyout types.
 */
#include "ui/windows/KVMessageFlyout.h"

#include <utility>

#include "core/util/WidgetStyle.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MonolithWindows.h"

// Call this before Start, which is where the action is run. The duration is read later, when
// Display begins its hold.
void KVMessageFlyout::SetupMessage(const std::string& message, float displaySeconds,
                                   std::function<void()> startAction) {
    onStartAction = std::move(startAction);
    if (flyoutText) flyoutText->SetText(message);
    if (flyoutBackText) flyoutBackText->SetText(message);
    displayDuration = displaySeconds;
}

void KVMessageFlyout::Start() {
    MXRWindow::Start();
    // Runs a copy, so the action may call SetupMessage again and replace onStartAction while it
    // runs.
    if (std::function<void()> action = onStartAction) action();
    ProgressAnim();
}

void KVMessageFlyout::ProgressAnim() {
    // A call during a running display does nothing; OnDisplayComplete clears the flag.
    if (playingAnimation) return;
    playingAnimation = true;
    if (flyoutParent) flyoutParent->SetActive(true);
    StartRoutine(Display());
}

engine::Routine KVMessageFlyout::Display() {
    co_await engine::Seconds{kLeadIn};
    if (flyoutParent) engine::tween::LocalMove(flyoutParent->transform(), {0, 0, 0}, kSlide);
    showing = true;
    // The slide runs beside this routine, so its 0.2 seconds are added here to give the text its
    // full display time at rest.
    co_await engine::Seconds{kSlide + displayDuration};
    if (flyoutParent) engine::tween::LocalMove(flyoutParent->transform(), {0, kHiddenY, 0}, kSlide);
    co_await engine::Seconds{kSlide + kLeadOut};
    OnDisplayComplete();
}

void KVMessageFlyout::Update() {
    if (!gameObject().activeInHierarchy()) return;
    // The limit is more than one, so a single window in the main queue leaves the flyout alone.
    const bool crowded = MXRWindow::GetActiveAndQueuedWindowCountForQueue(monolith::kQueueName) > 1;
    // Touches count only once the slide-in has begun, so a touch made during the lead-in does not
    // end the flyout through this check.
    const bool touched = showing && engine::Input::touchCount() > 0;
    if (crowded || touched) OnDisplayComplete();
}

void KVMessageFlyout::OnPointerDown(engine::PointerEventData& /*eventData*/) { OnDisplayComplete(); }

void KVMessageFlyout::OnDisplayComplete() {
    // Needed when the end comes early: otherwise Display could go on to start its slide-out after
    // the flyout has been ended.
    StopAllRoutines();
    if (flyoutParent) engine::Tweens::Kill(&flyoutParent->transform());
    playingAnimation = false;
    showing = false;
    // Deactivation without the close operation: the window warns, the queue moves on.
    gameObject().SetActive(false);
}

namespace {

using WidgetStyle::Child;

engine::Text& FlyoutLabel(engine::GameObject& go, engine::Color color) {
    auto& rect = *go.GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({40, 10});
    rect.SetOffsetMax({-40, -10});
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(46);
    text.SetColor(color);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(24);
    text.SetResizeTextMaxSize(46);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

// T must have the three flyout references and be a component type. It is added last, when the
// objects it points to exist.
template <class T>
void KVMessageFlyout::BuildTemplate(engine::GameObject& root) {
    auto& rootRect = root.AddComponent<engine::RectTransform>();
    rootRect.SetAnchors({0, 1}, {1, 1});
    rootRect.SetPivot({0.5f, 1});
    rootRect.SetSizeDelta({0, 240});
    rootRect.SetAnchoredPosition({0, 0});

    engine::GameObject& panel = Child(root, "FlyoutPanel");
    auto& panelRect = *panel.GetComponent<engine::RectTransform>();
    panelRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot on the top edge, y 0 hangs the panel from the top of the root. At y 440 the
    // lower edge of the 180 high panel is 260 above it.
    panelRect.SetPivot({0.5f, 1});
    panelRect.SetSizeDelta({960, 180});
    // Starts off screen, above the top edge, where it also leaves.
    panelRect.SetLocalPosition({0, kHiddenY, 0});
    auto& face = panel.AddComponent<engine::Image>();
    face.SetSprite("shape/rounded_panel/48");
    face.SetType(engine::Image::Type::Sliced);
    face.SetColor(engine::Color(0.13f, 0.42f, 0.55f, 0.96f));

    engine::GameObject& back = Child(panel, "BackText");
    engine::Text& backText = FlyoutLabel(back, engine::Color(0, 0, 0, 0.45f));
    // Shifts the dark copy 3 right and 4 down. It is created before the front text, so it is drawn
    // behind it as a shadow.
    back.GetComponent<engine::RectTransform>()->SetAnchoredPosition({3, -4});
    engine::GameObject& front = Child(panel, "Text");
    engine::Text& frontText = FlyoutLabel(front, engine::Color::white());

    auto& flyout = root.AddComponent<T>();
    flyout.flyoutParent = &panel;
    flyout.flyoutText = &frontText;
    flyout.flyoutBackText = &backText;
}

void KVMessageFlyout::Register() {
    engine::TypeRegistry::Register<KVMessageFlyout>("KVMessageFlyout");
    engine::TypeRegistry::Register<KVMessageFlyoutAlt>("KVMessageFlyoutAlt");
    engine::Templates::Register(std::string(monolith::kWindowFolder) + "KVMessageFlyout",
                                &KVMessageFlyout::BuildTemplate<KVMessageFlyout>);
    engine::Templates::Register(std::string(monolith::kWindowFolder) + "KVMessageFlyoutAlt",
                                &KVMessageFlyout::BuildTemplate<KVMessageFlyoutAlt>);
}
