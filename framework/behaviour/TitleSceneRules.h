#pragma once
// Scene and window rules that several titles share but the base does not.
#include "framework/behaviour/SceneType.h"

namespace engine {
class GameObject;
}
class MetaGameBehavior;

namespace title_rules {

// The active scene's kind, told by its name.
SceneType ActiveSceneTypeByName(const MetaGameBehavior& meta);
// The player has no club (also while no leagues data exists).
bool PlayerHasNoClub();
// The leagues entry of the titles with leagues: records the access point,
// queues the benefits window for a player without a club and opens the
// loading popup; the popup's object, or null.
engine::GameObject* LeaguesEntry(MetaGameBehavior& meta);
// Opens the benefits window once per run in the lobby for a player who never
// joined a club while leagues are available; true when it opened.
bool ShowBenefitsWindowOnce(MetaGameBehavior& meta, SceneType type, bool& shownThisSession);
// Fades out the music when a music player exists.
void FadeOutMusic();

}  // namespace title_rules
