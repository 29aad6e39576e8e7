/*
 * Builds and runs two clock controls on an overlay: a strip with the simulated date and a column
 * of buttons that change the engine's time scale. The strip polls DateTimeCheat about once a
 * second and can also be refreshed at once through UpdateDateTimeDisplay. A button sets the global
 * time scale on press and schedules the return to 1 on release, so the three buttons share that
 * one scale and the last write wins.
 */
#include "devtools/panel/TimeControls.h"

#include "core/util/DateTimeCheat.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using WidgetStyle::Hex;

const engine::Color kStripColour = Hex(0x15131F, 0.88f);
const engine::Color kAmber = Hex(0xFFB82E);
const engine::Color kButtonColour = Hex(0x2B2740, 0.85f);

}  // namespace

// ---- the date strip ----

void MXRDateTimeDisplay::UpdateDateTimeDisplay() {
    if (MXRDateTimeDisplay* display = Instance()) display->Refresh();
}

void MXRDateTimeDisplay::Refresh() {
    // An offset of 0 means the clock is not shifted; the label then keeps its old text, unseen
    // behind the inactive strip.
    const bool shifted = DateTimeCheat::mSeconds() != 0;
    if (uiobject) uiobject->SetActive(shifted);
    if (label && shifted) label->SetText(DateTimeCheat::GetSimulatedDate());
}

void MXRDateTimeDisplay::OnEnable() { Refresh(); }

void MXRDateTimeDisplay::Update() {
    // The shown minute keeps up with the running clock.
    const double now = engine::Time::unscaledTime();
    // Unscaled time keeps this at one refresh a second whether the game is paused or runs at 8
    // times speed.
    if (now < nextTick_) return;
    nextTick_ = now + 1;
    Refresh();
}

MXRDateTimeDisplay& MXRDateTimeDisplay::Build(engine::GameObject& overlay) {
    engine::GameObject& holder = WidgetStyle::Child(overlay, "DateTimeDisplay");
    WidgetStyle::Stretch(holder);
    engine::GameObject& strip = WidgetStyle::Child(holder, "Strip");
    WidgetStyle::Place(strip, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12}, {kWidth, kHeight});
    WidgetStyle::PillImage(strip, kStripColour, kHeight).SetRaycastTarget(false);
    engine::GameObject& textGo = WidgetStyle::Child(strip, "Label");
    WidgetStyle::Stretch(textGo);
    auto& text = textGo.AddComponent<engine::Text>();
    text.SetFontSize(40);
    text.SetColor(kAmber);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    text.SetSupportRichText(false);
    // The component sits on the holder, not on the strip: Refresh deactivates the strip, and a
    // component on it would stop updating and could not show it again.
    auto& display = holder.AddComponent<MXRDateTimeDisplay>();
    display.uiobject = &strip;
    display.label = &text;
    display.Refresh();
    return display;
}

// ---- the hold buttons ----

void UIButtonEventSpeedUpTIme::PointerDown() {
    // Any press on a paused game resumes it.
    if (engine::Time::timeScale() == 0) {
        // The press is used up by resuming: SpeedUp pressed on a paused game gives scale 1, and
        // only the next press gives 8.
        engine::Time::SetTimeScale(1);
        return;
    }
    switch (timeEffect) {
        case TimeEffect::SpeedUp: engine::Time::SetTimeScale(fastTimeScale); break;
        case TimeEffect::SlowDown: engine::Time::SetTimeScale(slowTimeScale); break;
        case TimeEffect::Pause: engine::Time::SetTimeScale(pauseTimeScale); break;
    }
}

void UIButtonEventSpeedUpTIme::Release() {
    // Drops a reset still pending, so a pointer up followed by an exit leaves one reset, not two.
    CancelInvoke();
    // On game time: a paused game stays paused until the next press.
    Invoke([] { ResetTimeScale(); }, kResetDelay);
}

void UIButtonEventSpeedUpTIme::ResetTimeScale() { engine::Time::SetTimeScale(1); }

engine::GameObject& UIButtonEventSpeedUpTIme::BuildColumn(engine::GameObject& overlay, float top) {
    engine::GameObject& column = WidgetStyle::Child(overlay, "TimeScaleButtons");
    WidgetStyle::Place(column, {0, 1}, {0, 1}, {0, 1}, {10, -top}, {kButtonSize, 3 * kButtonSize + 2 * 12});
    struct Kind {
        const char* name;
        const char* glyph;
        TimeEffect effect;
    } kinds[] = {{"SpeedUp", "\u00BB", TimeEffect::SpeedUp},
                 {"SlowDown", "\u00AB", TimeEffect::SlowDown},
                 {"Pause", "\u2016", TimeEffect::Pause}};
    // Each button sits 112 below the one before (100 plus a gap of 12), at 0, 112 and 224, which
    // fills the column's height of 324.
    float y = 0;
    for (const Kind& k : kinds) {
        engine::GameObject& button = WidgetStyle::Child(column, k.name);
        WidgetStyle::Place(button, {0, 1}, {0, 1}, {0, 1}, {0, -y}, {kButtonSize, kButtonSize});
        WidgetStyle::ShapeImage(button, "shape/rounded_panel/24", kButtonColour);
        WidgetStyle::Label(button, "Glyph", k.glyph, 64, kAmber);
        button.AddComponent<UIButtonEventSpeedUpTIme>().timeEffect = k.effect;
        y += kButtonSize + 12;
    }
    return column;
}

// Restores the three configured scales; the time scale now in force is left as it is.
void UIButtonEventSpeedUpTIme::ResetStatics() {
    fastTimeScale = 8;
    slowTimeScale = 0.2f;
    pauseTimeScale = 0;
}
