#include "core/util/LobbyWidgets.h"

#include "core/app/Localization.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/ExtraProgressFlexible.h"
#include "core/util/TimerText.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "ui/themes/KVResources.h"
#include "ui/widgets/KVConnectionlessPopupButton.h"

namespace LobbyWidgets {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

engine::GameObject* PlaceFromBottom(const char* path, engine::GameObject& canvas, float y) {
    engine::GameObject* go = engine::Templates::Instantiate(path, &canvas.transform());
    if (!go) return nullptr;
    go->SetName(engine::Templates::NameOf(path));
    auto& rect = *go->GetComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetAnchoredPosition({0, y});
    return go;
}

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
    // A title's own play button keeps the place its template gives it.
    const std::string ownPlay = KVResources::gameResourcesPath() + ButtonPlayGame::kTemplatePath;
    if (!engine::Templates::Exists(ownPlay))
        PlaceFromBottom(ButtonPlayGame::kTemplatePath, canvas, 460);
    else if (engine::GameObject* play = engine::Templates::Instantiate(ownPlay, &canvas.transform()))
        play->SetName(engine::Templates::NameOf(ownPlay));

    // The settings gear keeps the top-right corner its template gives it.
    if (engine::GameObject* gear =
            engine::Templates::Instantiate(KVConnectionlessPopupButton::kSettingsButtonTemplate, &canvas.transform()))
        gear->SetName("SettingsButton");

    if (engine::GameObject* bar = PlaceFromBottom(ExtraProgressFlexible::kTemplatePath, canvas, 700)) {
        auto* fill = bar->GetComponentInChildren<ExtraProgressFlexible>(true);
        fill->target = kSecondsPerDay;
        fill->SetCurrent(static_cast<float>(SecondsIntoToday()));
    }

    if (engine::GameObject* clock = PlaceFromBottom(TimerText::kTemplatePath, canvas, 800)) {
        auto* timer = clock->GetComponentInChildren<TimerText>(true);
        timer->prefixString = Localization::Localize("new_day_in", "New day in ");
        timer->timeValue = kSecondsPerDay - SecondsIntoToday();
        timer->runOnStart = true;
        // At midnight it starts over for the next day.
        engine::Ref<TimerText> self(timer);
        timer->onCountDownComplete = [self] {
            if (!self) return;
            self->Invoke(
                [self] {
                    if (!self) return;
                    self->SetTime(kSecondsPerDay - SecondsIntoToday());
                    self->Run();
                },
                0);
        };
    }
}

}  // namespace LobbyWidgets
