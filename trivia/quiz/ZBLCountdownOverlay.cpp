/*
 * Builds the overlay's object tree as a template and runs its count as a coroutine that advances
 * once per frame. BuildTemplate wires the label and the bar into the component and leaves the root
 * inactive, so the object must be activated before countDown is started on it. countDown first
 * spends the given time updating both widgets, then fades the whole group and deactivates the
 * object again, which leaves it ready for another run.
 */
#include "trivia/quiz/ZBLCountdownOverlay.h"

#include <cmath>
#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::Routine ZBLCountdownOverlay::countDown(int time) {
    engine::Ref<engine::CanvasGroup> group = &gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // An earlier run ends with the group nearly transparent, so the alpha is set back before
    // counting.
    group->SetAlpha(1);
    const float total = static_cast<float>(time);
    float remaining = total;
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        if (timeRemainingText) {
            // Rounding up keeps a number on show until its second is used up: with a count of 3,
            // 2.98 left reads "3" and 0.5 left reads "1". From 0.15 down the label reads "GO".
            if (remaining > kGoSeconds)
                timeRemainingText->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
            else
                timeRemainingText->SetText("GO");
        }
        // A zero-second count has nothing to drain: the bar is empty at once.
        if (timeRemainingBar) timeRemainingBar->SetFillAmount(total > 0 ? remaining / total : 0);
        co_await engine::NextFrame{};
    }
    float progress = kFadeSeconds;
    while (progress > 0) {
        // The group is tested again in each frame because it may be destroyed between two frames.
        // Halfway, with 0.15 of 0.3 left, the alpha is 0.5.
        if (group) group->SetAlpha(progress / kFadeSeconds);
        progress -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    gameObject().SetActive(false);
}

void ZBLCountdownOverlay::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    WidgetStyle::Stretch(root);
    root.AddComponent<engine::CanvasGroup>();
    auto& overlay = root.AddComponent<ZBLCountdownOverlay>();

    // A dark veil keeps the question screen readable behind the count.
    auto* veil = engine::GameObject::Create<engine::RectTransform>("Veil", &root);
    WidgetStyle::Stretch(*veil);
    WidgetStyle::ShapeImage(*veil, "shape/white", Hex(0x120B2E, 0.55f)).SetRaycastTarget(true);

    auto* disc = engine::GameObject::Create<engine::RectTransform>("CountDisc", &root);
    WidgetStyle::Place(*disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {420, 420});
    WidgetStyle::ShapeImage(*disc, "shape/circle", Hex(0x5B46C8)).SetRaycastTarget(false);
    auto* ring = engine::GameObject::Create<engine::RectTransform>("Ring", disc);
    WidgetStyle::Stretch(*ring);
    WidgetStyle::ShapeImage(*ring, "shape/ring", Hex(0xFFE27A)).SetRaycastTarget(false);
    // The "3" is only a placeholder; countDown overwrites it in its first frame.
    overlay.timeRemainingText = &WidgetStyle::Label(*disc, "TimeRemainingText", "3", 220, engine::Color::white());

    // The bar: a dark track with a bright fill that drains from the right.
    auto* track = engine::GameObject::Create<engine::RectTransform>("BarTrack", &root);
    WidgetStyle::Place(*track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {760, 70});
    WidgetStyle::PillImage(*track, Hex(0x1B1440, 0.9f), 70).SetRaycastTarget(false);
    auto* fillGo = engine::GameObject::Create<engine::RectTransform>("TimeRemainingBar", track);
    WidgetStyle::Place(*fillGo, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    auto& fill = fillGo->AddComponent<engine::Image>();
    fill.SetSprite("shape/white");
    fill.SetColor(Hex(0x4FD18B));
    // The fill amount set by countDown only shows on an image of the Filled type.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    overlay.timeRemainingBar = &fill;

    root.SetActive(false);
}

void ZBLCountdownOverlay::Register() {
    engine::TypeRegistry::Register<ZBLCountdownOverlay>("ZBLCountdownOverlay");
    engine::Templates::Register(kTemplatePath, &ZBLCountdownOverlay::BuildTemplate);
}
