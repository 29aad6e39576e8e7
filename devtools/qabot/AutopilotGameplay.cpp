/*
 * Default rules that do nothing: IsExecutable returns false, so the manager presses controls
 * itself.
 */
#include "devtools/qabot/AutopilotGameplay.h"

namespace harbrook::Autopilot {

bool AutopilotGameplay::IsExecutable() { return false; }
void AutopilotGameplay::RunAction() {}
void AutopilotGameplay::OnSceneLoaded(SceneType) {}
void AutopilotGameplay::OnSceneUnloaded(SceneType) {}

}  // namespace harbrook::Autopilot
