#pragma once
// The leagues scene: the screen with its three containers, the two window
// queues above it, and the club row template.
namespace engine {
class GameObject;
}

namespace MXR::Social::Leagues {

class LeaguesUICreateGuildView;

constexpr const char* kLeaguesSceneName = "Leagues";

// Registers the scene under "Leagues" and "Leagues_" + each theme's name.
void RegisterLeaguesScene();

// The club form's fields and button on `panel`, wired to `form` (create or edit).
void BuildClubForm(engine::GameObject& panel, LeaguesUICreateGuildView& form);

}  // namespace MXR::Social::Leagues
