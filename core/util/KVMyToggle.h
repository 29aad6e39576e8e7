#pragma once
// The settings popup's switches: a UI toggle whose picture swaps between its
// normal and its disabled-state picture. A toggle that is on means the feature
// is switched off (muted, or notifications disabled).
#include <string>

#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

class KVMyToggle : public engine::Behaviour {
public:
    std::string on;
    std::string off;
    engine::Ref<engine::Toggle> toggle;
    bool initialized = false;

    // Takes the toggle of the object, its two pictures, and listens to it.
    void Start() override;
    // The click, then the picture.
    virtual void OnToggleChange(bool state);
    // `off` while `state` is true, else `on`.
    virtual void UpdateVisual(bool state);

    // The feature folder of the toggle templates and their names, in the
    // order the settings popup places them.
    static constexpr const char* kFeatureFolder = "Settings";
    static constexpr const char* kSoundTemplate = "button_toggle_sound";
    static constexpr const char* kMusicTemplate = "button_toggle_music";
    static constexpr const char* kNotificationsTemplate = "button_toggle_notifications";
    // The three templates in every title's feature folder.
    static void RegisterTemplates();
};

class KVToggleSoundToggle : public KVMyToggle {
public:
    engine::Ref<engine::Toggle> musicToggle;

    void Start() override;
    // Sound on or off (tracked once initialized); muting sound mutes music too.
    void OnToggleChange(bool state) override;
};

class KVToggleMusicToggle : public KVMyToggle {
public:
    void Start() override;
    void OnToggleChange(bool state) override;
};

class KVToggleNotificationsToggle : public KVMyToggle {
public:
    void Start() override;
    void OnToggleChange(bool state) override;
};
