#include "social/competition/KVLeaderboardPopup.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "framework/popups/PlaceholderWindow.h"

void KVLeaderboardPopup::Register() {
    engine::TypeRegistry::Register<KVLeaderboardPopup>("KVLeaderboardPopup");
    PlaceholderWindow::RegisterTemplate(
        "KVLeaderboardPopup", "LEADERBOARD", "Collect stars this week to climb the ranks and win prizes!",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<KVLeaderboardPopup>(); });
}
