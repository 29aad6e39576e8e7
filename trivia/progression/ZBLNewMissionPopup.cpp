/*
 * Builds the mission window in code and fills it from the missions manager. BuildTemplate lays out
 * the widgets and stores references to them on the popup; Start later writes the mission's text,
 * progress, reward picture and bar into those references. A frame-skipping timer then calls
 * UpdateTimerText, which rewrites the countdown or closes the window. The mission widgets are
 * filled once in Start, so only the countdown changes while the window is open.
 */
#include "trivia/progression/ZBLNewMissionPopup.h"

#include "core/util/DateTimeCheat.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/progression/ZBLMissionsManager.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kBannerColour = Hex(0x2E8BD8);
const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kTrack = Hex(0xD6CCF2);
const engine::Color kFill = Hex(0x3FBF5A);

// Anchors to the parent's top centre but pivots on the box's own centre, so fromTop places the
// centre and a negative y goes down. The reward badge at -280 with height 220 therefore covers 170
// to 390 below the panel's top edge.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 fromTop, engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, fromTop, size);
    return *go;
}

}  // namespace

void ZBLNewMissionPopup::Start() {
    ZBLMissionsManager* manager = ZBLMissionsManager::Instance();
    // CurrentMission applies the day and assignment rules first, so it can be null even with a
    // manager present, for instance while missions are locked.
    const MissionDefinition* mission = manager ? manager->CurrentMission() : nullptr;
    if (!mission) {
        CloseWindow();
        return;
    }
    // A copy, so the popup's record does not change when the manager moves on to another mission.
    currentMission = *mission;
    if (missionText) missionText->SetText(manager->GetMissionText());
    if (progressionText) progressionText->SetText(engine::Format("{0}/{1}", manager->missionProgress, mission->goal));
    if (rewardTypeImg) rewardTypeImg->SetSprite(manager->IsGemReward() ? gemReward : coinReward);
    if (missionProgressBar) missionProgressBar->SetFillAmount(manager->BarProgress());

    // Fixed once here: a deadline recomputed from Today at each update would jump a day ahead at
    // midnight, and the countdown would never run out.
    tomorrow = DateTimeCheat::Today().AddDays(1);
    UpdateTimerText();
    if (!timer_) {
        timer_ = &gameObject().AddComponent<FrameSkipper>();
        timer_->framesToSkip = kTimerFrames;
        // The timer's callback holds a checked reference, so a call after the popup is gone does
        // nothing.
        engine::Ref<ZBLNewMissionPopup> self(this);
        timer_->updateLogic = [self] {
            if (self) self->UpdateTimerText();
        };
    }
}

// Both times come from DateTimeCheat, so a shifted game clock moves them together. At 21:30:15 the
// text reads 2h 29m 45s; exactly at midnight nothing is left and the window closes instead.
void ZBLNewMissionPopup::UpdateTimerText() {
    const engine::TimeSpan left = tomorrow - DateTimeCheat::Now();
    if (left.TotalSeconds() <= 0) {
        CloseWindow();
        return;
    }
    if (timerText) timerText->SetText(engine::Format("{0}h {1}m {2}s", left.Hours(), left.Minutes(), left.Seconds()));
}

void ZBLNewMissionPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1000}, {0, 0}, "NEW MISSION", kBannerColour, 760, 58);
    auto& popup = root.AddComponent<ZBLNewMissionPopup>();
    popup.coinReward = "shape/coin";
    popup.gemReward = "shape/gem";

    engine::GameObject& badge = Box(panel, "RewardBadge", {0, -280}, {220, 220});
    WidgetStyle::ShapeImage(badge, "shape/circle", Hex(0xFFF1C9)).SetRaycastTarget(false);
    auto* reward = engine::GameObject::Create<engine::RectTransform>("RewardType", &badge);
    WidgetStyle::Place(*reward, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    popup.rewardTypeImg = &WidgetStyle::ShapeImage(*reward, popup.gemReward, engine::Color::white());
    popup.rewardTypeImg->SetRaycastTarget(false);

    engine::GameObject& line = Box(panel, "Mission", {0, -480}, {760, 130});
    popup.missionText = &WidgetStyle::Label(line, "MissionText", "", 54, kInk);
    popup.missionText->SetResizeTextMinSize(30);

    engine::GameObject& track = Box(panel, "ProgressBar", {0, -610}, {640, 64});
    WidgetStyle::PillImage(track, kTrack, 64).SetRaycastTarget(false);
    auto* fillGo = engine::GameObject::Create<engine::RectTransform>("Fill", &track);
    WidgetStyle::Place(*fillGo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 64});
    engine::Image& fill = WidgetStyle::ShapeImage(*fillGo, "shape/white", kFill);
    fill.SetRaycastTarget(false);
    // The fill keeps its full 640 width and draws only a share of it from one side: an amount of
    // 0.5 shows 320 units.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    popup.missionProgressBar = &fill;
    // Created after the fill under the same track, so the numbers are drawn over the bar.
    popup.progressionText = &WidgetStyle::Label(track, "ProgressText", "", 40, kInk);

    engine::GameObject& caption = Box(panel, "TimerCaption", {0, -730}, {600, 60});
    WidgetStyle::Label(caption, "TimerCaptionText", "ENDS IN", 36, Hex(0x6A5E9A));
    engine::GameObject& timer = Box(panel, "Timer", {0, -800}, {600, 80});
    popup.timerText = &WidgetStyle::Label(timer, "TimerText", "", 52, kInk);

    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
    // Wired with the template: the window has woken before its references are set.
    engine::Ref<ZBLNewMissionPopup> self(&popup);
    popup.closeButton->onClick().AddListener([self] {
        if (self) self->Close();
    });
}

void ZBLNewMissionPopup::Register() {
    engine::TypeRegistry::Register<ZBLNewMissionPopup>("ZBLNewMissionPopup");
    engine::Templates::Register(kTemplatePath, &ZBLNewMissionPopup::BuildTemplate);
}
