#pragma once
// Scene-load requests: through the screen fader when there is one, else at once.
#include <string>
#include <vector>

class CUtils {
public:
    // A name containing any of these is never loaded through the fade.
    static const std::vector<std::string> invalidSceneIndeces;

    // Covers the screen, loads `sceneName` as the only scene and uncovers it. A
    // request while the fader is busy is dropped; without a fader the scene
    // loads at once.
    static void FadeAndLoadScene(const std::string& sceneName);
    // Starts the scene-load timer of App and loads the scene in the next frame,
    // replacing the open scenes.
    static void LoadSceneImmediate(const std::string& sceneName);
    // Loads the active scene again under the current theme: its name up to the
    // first "_", plus the theme suffix.
    static void ReloadScene(bool useScreenFader);
    // The fader exists and is covering, loading or uncovering.
    static bool IsLoadingScene();
};
