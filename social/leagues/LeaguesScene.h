#pragma once
// The leagues scene: the screen with its three containers, the two window
// queues above it, and the club row template.
namespace MXR::Social::Leagues {

constexpr const char* kLeaguesSceneName = "Leagues";

// Registers the scene under "Leagues" and "Leagues_" + each theme's name.
void RegisterLeaguesScene();

}  // namespace MXR::Social::Leagues
