#include "social/competition/TournamentsPopup.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "framework/popups/PlaceholderWindow.h"

void TournamentsPopup::Register() {
    engine::TypeRegistry::Register<TournamentsPopup>("TournamentsPopup");
    PlaceholderWindow::RegisterTemplate(
        "TournamentsPopup", "TOURNAMENT", "Climb the standings before the clock runs out!",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<TournamentsPopup>(); });
}
