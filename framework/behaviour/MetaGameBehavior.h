#pragma once
// The title's strategy for everything outside a single level. Titles subclass
// it; the base answers are the shared defaults.
#include <string>

#include "framework/behaviour/SceneType.h"

class MetaGameBehavior {
public:
    virtual ~MetaGameBehavior() = default;

    // Whether the title runs live events.
    virtual bool supportsEvents() const { return false; }
    // Whether the title offers a choice of language.
    virtual bool supportsLocalization() const { return false; }
    // The format that title labels are wrapped in.
    virtual std::string GetTitleFormat() const { return "{0}"; }

    // The localisation's language while the title supports localisation and a
    // language is loaded, else "en".
    std::string GetCurrentLanguage() const;

    // ---- scenes (defined in SceneType.cpp) ----
    // The kind of the active scene. Titles answer from its name; the base logs
    // that no title logic is set and answers Minigame.
    virtual SceneType getActiveSceneType() const;
    // Loads the scene of a kind behind the screen fade, or at once (Minigame, or
    // `immediate`), under the current theme.
    virtual void LoadScene(SceneType type, bool immediate);
    // Loads the active scene again under the current theme.
    virtual void ReloadScene(bool fadeOut);
    virtual std::string GetSceneNameFromSceneType(SceneType type) const;
    virtual SceneType GetSceneTypeFromSceneName(const std::string& name) const;
    // A scene load behind the fader is running.
    bool IsLoadingScene() const;

    // The running title's meta behaviour; the shared base one while the title
    // has none.
    static MetaGameBehavior& Current();
};
