#include "engagement/KVMoreGamesPopup.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "framework/popups/PlaceholderWindow.h"

void KVMoreGamesPopup::Register() {
    engine::TypeRegistry::Register<KVMoreGamesPopup>("KVMoreGamesPopup");
    PlaceholderWindow::RegisterTemplate(
        "KVMoreGamesPopup", "MORE GAMES", "More games from our studio.",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<KVMoreGamesPopup>(); });
}
