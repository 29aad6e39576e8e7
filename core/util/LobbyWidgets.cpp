/*
 * Fills the lobby canvas from registered templates and offers two helpers for titles that build
 * their own play button. Build works in a fixed order: event system, title pieces, play button,
 * settings gear, daily bonus, day bar and countdown. The bar and the countdown both derive from
 * the seconds gone by today, one counting up and the other down. A template that can't be
 * instantiated is skipped and the rest still go up.
 */
#include "core/util/LobbyWidgets.h"

#include "core/app/Localization.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/ExtraProgressFlexible.h"
#include "core/util/TimerText.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/themes/KVResources.h"
#include "ui/widgets/KVConnectionlessPopupButton.h"

namespace LobbyWidgets {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

// Anchors the new object to the middle of the canvas's bottom edge, `y` units up, and names it
// after its template. The template's root must carry a RectTransform. Returns null when nothing
// was instantiated.
engine::GameObject* PlaceFromBottom(const char* path, engine::GameObject& canvas, float y) {
    engine::GameObject* go = engine::Templates::Instantiate(path, &canvas.transform());
    if (!go) return nullptr;
    go->SetName(engine::Templates::NameOf(path));
    auto& rect = *go->GetComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetAnchoredPosition({0, y});
    return go;
}

const engine::Vector2 kCentre{0.5f, 0.5f};

engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(go, kCentre, kCentre, kCentre, at, size);
    return go;
}

// Follows the device's local clock. The result runs from 0 to 86399, so the time left, 86400 minus
// it, is at least 1.
int SecondsIntoToday() {
    return static_cast<int>(engine::DateTime::Now().TimeOfDay().TotalSeconds()) % kSecondsPerDay;
}

}  // namespace

void Build(engine::GameObject& canvas) {
    // The buttons need taps delivered; the lobby brings its event system unless one runs.
    if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The title's pieces start before its play button, which may read what they hold.
    for (const std::string& path : engine::Templates::List(KVResources::gameResourcesPath() + kTitlePiecesFolder))
        if (engine::GameObject* piece = engine::Templates::Instantiate(path, &canvas.transform()))
            piece->SetName(engine::Templates::NameOf(path));
    // A title's own play button keeps the place its template gives it, and a
    // holder around it the name its template gives that.
    const std::string ownPlay = KVResources::gameResourcesPath() + ButtonPlayGame::kTemplatePath;
    // The shared button is used only when the title has no template of its own, and only the
    // shared one is moved to 460 above the bottom edge.
    if (!engine::Templates::Exists(ownPlay)) {
        PlaceFromBottom(ButtonPlayGame::kTemplatePath, canvas, 460);
    } else if (engine::GameObject* play = engine::Templates::Instantiate(ownPlay, &canvas.transform())) {
        // A root without ButtonPlayGame is taken as a holder around the real button. It gets the
        // name of the template's root object, while a plain button gets the name derived from its
        // path.
        const bool holder = !play->GetComponent<ButtonPlayGame>();
        const engine::GameObject* asset = engine::Resources::LoadTemplate(ownPlay);
        play->SetName(holder && asset ? asset->name() : engine::Templates::NameOf(ownPlay));
    }

    // The settings gear keeps the top-right corner its template gives it.
    if (engine::GameObject* gear =
            engine::Templates::Instantiate(KVConnectionlessPopupButton::kSettingsButtonTemplate, &canvas.transform()))
        gear->SetName("SettingsButton");

    // The daily bonus button keeps the place its template gives it (the left
    // edge, below the balance bar); it hides itself where no bonus applies.
    if (engine::Templates::Exists(kDailyBonusButtonTemplate))
        if (engine::GameObject* bonus = engine::Templates::Instantiate(kDailyBonusButtonTemplate, &canvas.transform()))
            bonus->SetName("DailyBonusButton");

    if (engine::GameObject* bar = PlaceFromBottom(ExtraProgressFlexible::kTemplatePath, canvas, 700)) {
        auto* fill = bar->GetComponentInChildren<ExtraProgressFlexible>(true);
        fill->target = kSecondsPerDay;
        // At 06:00 this is 21600 of 86400, a bar one quarter full.
        fill->SetCurrent(static_cast<float>(SecondsIntoToday()));
    }

    if (engine::GameObject* clock = PlaceFromBottom(TimerText::kTemplatePath, canvas, 800)) {
        auto* timer = clock->GetComponentInChildren<TimerText>(true);
        timer->prefixString = Localization::Localize("new_day_in", "New day in ");
        // Set before the timer starts, because `runOnStart` makes it begin from these values. At
        // 18:00 it holds 21600.
        timer->timeValue = kSecondsPerDay - SecondsIntoToday();
        timer->runOnStart = true;
        // At midnight it starts over for the next day.
        engine::Ref<TimerText> self(timer);
        // The callback belongs to the timer itself, so it captures a Ref that can be tested for a
        // destroyed timer. The test is repeated inside Invoke because the timer may go away
        // between the two calls.
        timer->onCountDownComplete = [self] {
            if (!self) return;
            self->Invoke(
                [self] {
                    if (!self) return;
                    // Read from the clock again instead of using a fixed 86400, so delays don't
                    // add up over the days: finishing two seconds after midnight gives 86398.
                    self->SetTime(kSecondsPerDay - SecondsIntoToday());
                    self->Run();
                },
                0);
        };
    }
}

// The position is that of the pill's centre: with `fromBottom` 460 and a height of 200 it reaches
// from 360 to 560.
engine::Image& PlayButtonFace(engine::GameObject& root, engine::Color colour, engine::Vector2 size, float fromBottom) {
    WidgetStyle::Place(root, {0.5f, 0}, {0.5f, 0}, kCentre, {0, fromBottom}, size);
    engine::Image& face = WidgetStyle::PillImage(root, colour, size.y);
    WidgetStyle::TintButton(root, face);

    engine::GameObject& sparkleGo = Box(root, "Sparkles", {0, 0}, size);
    auto& sparkle = sparkleGo.AddComponent<engine::ParticleSystem>();
    // The effect covers the button, so it must not catch the button's taps.
    sparkle.SetRaycastTarget(false);
    sparkle.main.startLifetime = engine::MinMax{0.9f};
    sparkle.main.startSpeed = engine::MinMax{18};
    sparkle.main.startSize = engine::MinMax{8, 16};
    sparkle.main.startColor = engine::MinMaxColor{WidgetStyle::Hex(0xFFFFFF, 0.55f)};
    sparkle.main.maxParticles = 24;
    // Nine a second, each living 0.9 seconds, makes about eight sparkles at a time, well below the
    // limit of 24.
    sparkle.emission.rateOverTime = 9;
    sparkle.shape.shapeType = engine::ParticleShapeType::Box;
    // Keeps the spawn area 40 units inside the left and right edges and 30 inside the top and
    // bottom: a 600 by 200 pill gives 520 by 140. `size` must be larger than 80 by 60 for the area
    // to stay positive.
    sparkle.shape.scale = {size.x - 80, size.y - 60, 1};
    return face;
}

// "CoinSource" has no size and serves only as the starting point. The animation is created
// disabled by default and without an anchor override; the caller gets it back to set up the rest.
CoinCurrencyCollectAnimationInstantiator& PlayButtonCoinFlight(engine::GameObject& root, engine::Vector2 source) {
    engine::GameObject& from = Box(root, "CoinSource", source, {0, 0});
    engine::GameObject& anim = Box(root, "CoinAnim", {0, 0}, {0, 0});
    auto& coins = anim.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coins.anchorOverride = Anchor::none;
    coins.enabledByDefault = false;
    coins.particlesStartPos = &from.transform();
    return coins;
}

}  // namespace LobbyWidgets
