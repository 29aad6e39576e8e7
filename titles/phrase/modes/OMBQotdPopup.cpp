/*
 * Builds and runs the daily mode's two windows, the intro with its progress bar and the wrong
 * answer notice, and the bar they are drawn with. The controller holds all progress; the windows
 * only read it and call Play or Complete on it before closing. Progress becomes a bar in two
 * steps: MeterValue picks an inset from a table, and SetFill pulls the fill's right edge in by
 * that much, so a larger value means an emptier bar. Each template fills the Refs to which Awake
 * attaches its listeners.
 */
#include "titles/phrase/modes/OMBQotdPopup.h"

#include <algorithm>
#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kBannerColour = Hex(0xE76F51);
const engine::Color kInk = Hex(0x1F2A44);

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 fromTop,
                        engine::Vector2 size) {
    // Anchored to the panel's top centre with a centred pivot, so y is negative and marks the
    // box's middle. A badge 190 high at -300 covers 205 to 395 below the top edge.
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, fromTop, size);
    return *go;
}

engine::Text& Message(engine::GameObject& panel, const std::string& text, float fromTop, float height, int size) {
    engine::GameObject& line = Box(panel, "Message", {0, fromTop}, {740, height});
    engine::Text& t = WidgetStyle::Label(line, "MessageText", text, size, kInk);
    t.SetRaycastTarget(false);
    // The given size is the upper limit: a message asked for at 48 may shrink as far as 28 to stay
    // inside its box.
    t.SetResizeTextForBestFit(true);
    t.SetResizeTextMinSize(28);
    t.SetResizeTextMaxSize(size);
    return t;
}

// The day's badge: a sun over the banner's colour.
void SunBadge(engine::GameObject& panel, float fromTop) {
    engine::GameObject& disc = Box(panel, "Badge", {0, fromTop}, {190, 190});
    WidgetStyle::ShapeImage(disc, "shape/circle", kBannerColour).SetRaycastTarget(false);
    engine::GameObject& sun = WidgetStyle::At(disc, "Sun", {0.5f, 0.5f}, {0, 0}, {120, 120});
    WidgetStyle::ShapeImage(sun, "game/Ombrisa/UI/daily_sun_big", engine::Color::white()).SetRaycastTarget(false);
}

OMBPhraseOfTheDayController* Daily() { return OMBPhraseOfTheDayController::Instance(); }

}  // namespace

// ---- the bar ----

namespace OMBQotdBar {

// Returns the fill's rect, which the caller must keep, since SetFill needs it to move the bar
// later.
engine::RectTransform& Build(engine::GameObject& panel, float fromTop) {
    constexpr float kHeight = 60;
    engine::GameObject& track = Box(panel, "ProgressBar", {0, fromTop}, {kWidth, kHeight});
    WidgetStyle::PillImage(track, Hex(0xA7B4C2), kHeight).SetRaycastTarget(false);
    engine::GameObject& fill = WidgetStyle::Child(track, "ProgressBar_Fill");
    engine::RectTransform& rect = WidgetStyle::Stretch(fill);
    WidgetStyle::PillImage(fill, Hex(0x2A9D8F), kHeight).SetRaycastTarget(false);
    // Starts at the table's first entry, the one MeterValue gives for progress 0.
    SetFill(rect, kProgressMeter.front());
    // The three phrases' numbers over their thirds of the bar.
    for (int i = 0; i < 3; ++i) {
        // The centres of the three thirds: minus a third of the width, 0, and plus a third. For a
        // width of 600 that would be -200, 0 and 200.
        const float x = -kWidth / 2 + kWidth / 6 + i * kWidth / 3;
        engine::GameObject& mark = WidgetStyle::At(track, "Step" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 0},
                                                   {kWidth / 3, kHeight});
        WidgetStyle::Label(mark, "Number", std::to_string(i + 1), 40).SetRaycastTarget(false);
        // Three thirds have two borders, so the first step gets no divider. The others put theirs
        // half a third to the left of their centre, at minus and plus a sixth of the width.
        if (i == 0) continue;
        engine::GameObject& divider =
            WidgetStyle::At(track, "Divider" + std::to_string(i), {0.5f, 0.5f}, {x - kWidth / 6, 0}, {4, kHeight - 16});
        WidgetStyle::ShapeImage(divider, "shape/white", engine::Color(1, 1, 1, 0.7f)).SetRaycastTarget(false);
    }
    return rect;
}

float MeterValue(const std::vector<float>& meter, int progress) {
    // Has to come before the clamp: an empty table would make the upper bound -1, below the lower
    // one, which std::clamp doesn't allow.
    if (meter.empty()) return 0;
    // Progress outside the table takes the nearest end. With four entries, 5 reads index 3 and -1
    // reads index 0.
    const int p = std::clamp(progress, 0, static_cast<int>(meter.size()) - 1);
    return meter[static_cast<size_t>(p)];
}

void SetFill(engine::RectTransform& fill, float rightOffset) {
    // The fill is stretched over the track, so a negative x offset moves its right edge inward:
    // 200 ends it 200 short of the track's end, and 0 fills the track. The y offset is kept as it
    // was.
    fill.SetOffsetMax({-rightOffset, fill.offsetMax().y});
}

}  // namespace OMBQotdBar

// ---- the intro ----

void OMBQotdPopup::Awake() {
    MXRWindow::Awake();
    engine::Ref<OMBQotdPopup> self(this);
    if (playButton)
        playButton->onClick().AddListener([self] {
            if (self) self->OnClick_Play();
        });
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->OnClick_Close();
        });
    // Drawn here and again in Start, so a change of progress between the two still shows.
    UpdateDailyPhrasesProgress();
}

void OMBQotdPopup::Start() {
    MXRWindow::Start();
    UpdateDailyPhrasesProgress();
}

void OMBQotdPopup::UpdateDailyPhrasesProgress() {
    OMBPhraseOfTheDayController* daily = Daily();
    // Runs before Status is read, so a reset made by this call already shows in the bar. Without a
    // controller or a status, progress counts as 0.
    if (daily) daily->CheckStatusReset();
    const int progress = daily && daily->Status ? daily->Status->qotdProgress : 0;
    if (progressBar_Fill) OMBQotdBar::SetFill(*progressBar_Fill, OMBQotdBar::MeterValue(progressMeter, progress));
}

void OMBQotdPopup::OnClick_Play() {
    // The window closes even without a controller, so the tap never leaves the player stuck on it.
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->Play();
    CloseWindow();
}

void OMBQotdPopup::OnClick_Close() { CloseWindow(); }
void OMBQotdPopup::Close() { CloseWindow(); }

void OMBQotdPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1000}, {0, 0}, kBanner, kBannerColour, 700, 58);
    auto& popup = root.AddComponent<OMBQotdPopup>();
    SunBadge(panel, -300);
    Message(panel, "Solve three phrases a day\nfor coins and gems!", -500, 150, 48);
    // Build's result is stored because UpdateDailyPhrasesProgress moves the fill through it; with
    // the Ref empty the bar would stay at its starting value.
    popup.progressBar_Fill = &OMBQotdBar::Build(panel, -660);
    popup.playButton = &WidgetStyle::PopupButton(panel, "PlayButton", "PlayText", "PLAY", 130, {480, 150}, 68);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

void OMBQotdPopup::Register() {
    engine::TypeRegistry::Register<OMBQotdPopup>("OMBQotdPopup");
    // Both windows are registered here, so the wrong answer notice needs no call of its own.
    engine::TypeRegistry::Register<OMBQotdIncorrectPopup>("OMBQotdIncorrectPopup");
    engine::Templates::Register(kTemplatePath, &OMBQotdPopup::BuildTemplate);
    engine::Templates::Register(OMBQotdIncorrectPopup::kTemplatePath, &OMBQotdIncorrectPopup::BuildTemplate);
}

// ---- the wrong answer ----

void OMBQotdIncorrectPopup::Awake() {
    MXRWindow::Awake();
    engine::Ref<OMBQotdIncorrectPopup> self(this);
    if (okButton)
        okButton->onClick().AddListener([self] {
            if (self) self->OnClick_OK();
        });
}

void OMBQotdIncorrectPopup::OnClick_OK() {
    // Complete is called from OK, before the window closes, and is skipped if the controller is
    // gone.
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->Complete();
    CloseWindow();
}

void OMBQotdIncorrectPopup::Close() { CloseWindow(); }

void OMBQotdIncorrectPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel =
        WidgetStyle::PopupCard(root, {860, 880}, {0, 0}, OMBQotdPopup::kBanner, kBannerColour, 700, 58);
    auto& popup = root.AddComponent<OMBQotdIncorrectPopup>();
    // Takes the place of the intro's sun: a red disc with a white cross half its width. This card
    // gets no close button, so OK is its one control.
    engine::GameObject& cross = Box(panel, "Badge", {0, -300}, {180, 180});
    WidgetStyle::ShapeImage(cross, "shape/circle", Hex(0xE2553F)).SetRaycastTarget(false);
    engine::GameObject& mark = WidgetStyle::At(cross, "Cross", {0.5f, 0.5f}, {0, 0}, {90, 90});
    WidgetStyle::ShapeImage(mark, "shape/cross", engine::Color::white()).SetRaycastTarget(false);
    Message(panel, kMessage, -530, 180, 52);
    popup.okButton = &WidgetStyle::PopupButton(panel, "OkButton", "OkText", "OK", 120, {420, 140}, 64);
}
