/*
 * Keeps three settings switches in step with the sound, music and notification state, and builds
 * their templates. The base Start reads the two picture names and adds one listener; since
 * OnToggleChange is virtual, that listener reaches the derived handler, which applies the setting
 * and then calls the base handler for the click and the picture. The derived Start methods run the
 * base first, then set the toggle from the current setting. The toggle's value is inverted
 * throughout: true means the feature is off. RegisterTemplates makes each switch available under
 * each title's folder.
 */
#include "core/util/KVMyToggle.h"

#include <functional>

#include "core/app/Kavelin.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "services/LocalNotificationsPlugin.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"

namespace {

// Looked up anew on each call instead of being kept, so a switch doesn't hold a pointer to a
// player that has gone. The result is null without an audio controller, and callers test for that.
KVSoundController* Sound() {
    KVAudioController* audio = KVAudioController::Instance();
    return audio ? audio->sound.get() : nullptr;
}
KVMusicController* Music() {
    KVAudioController* audio = KVAudioController::Instance();
    return audio ? audio->music.get() : nullptr;
}
// The stored switch when the scene has no player for it.
bool SoundEnabled() {
    // A live player takes precedence over the stored value. With neither a player nor a stored
    // value the answer is true, so the switch starts with its toggle off and shows the `on`
    // picture.
    KVSoundController* sound = Sound();
    return sound ? sound->IsEnabled() : CPlayerPrefs::GetBool(KVSoundController::kSoundEnabledKey, true);
}
bool MusicEnabled() {
    KVMusicController* music = Music();
    return music ? music->IsEnabled() : CPlayerPrefs::GetBool(KVMusicController::kMusicEnabledKey, true);
}

}  // namespace

// Without a Toggle on the same object this returns with `toggle` null and no listener added; the
// derived Start methods test for that before they go on.
void KVMyToggle::Start() {
    toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    // The name has to be taken before the first UpdateVisual call, because that call may replace
    // the image's sprite with the `off` picture.
    if (engine::Image* image = toggle->image()) on = image->spriteName();
    off = toggle->spriteState().disabledSprite;
    // The listener holds a Ref and tests it before use, so a change arriving after this component
    // is destroyed does nothing.
    engine::Ref<KVMyToggle> self(this);
    toggle->onValueChanged().AddListener([self](bool state) {
        if (self) self->OnToggleChange(state);
    });
    initialized = true;
}

// The derived handlers call this last, so the click is requested when the new setting has already
// been applied.
void KVMyToggle::OnToggleChange(bool state) {
    if (KVSoundController* sound = Sound()) sound->PlayButtonSound(KVAudioDefinition::ButtonClip::Default, 1, 1);
    UpdateVisual(state);
}

// The names follow the feature and not the toggle: muting sound gives `state` true and therefore
// the `off` picture.
void KVMyToggle::UpdateVisual(bool state) {
    if (!toggle) return;
    if (engine::Image* image = toggle->image()) image->SetSprite(state ? off : on);
}

void KVToggleSoundToggle::Start() {
    KVMyToggle::Start();
    if (!toggle) return;
    // Set quietly: opening the popup is no change of the setting.
    toggle->SetIsOnWithoutNotify(!SoundEnabled());
    // The quiet set above runs no listener, so the picture has to be brought in line by hand.
    UpdateVisual(toggle->isOn());
    initialized = true;
    // Searches the objects under the same parent, this one included, and takes the first that
    // carries a music switch. With none there, `musicToggle` stays null and muting sound leaves
    // the music alone.
    if (engine::Transform* parent = transform().parent())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* music = parent->GetChild(i)->gameObject().GetComponent<KVToggleMusicToggle>()) {
                // The Toggle is fetched from the object and not from the music switch's own
                // `toggle` field, which is empty until that switch's Start has run.
                musicToggle = music->gameObject().GetComponent<engine::Toggle>();
                break;
            }
}

// The link to music works one way: `state` true also turns the music toggle on, which mutes music,
// while `state` false leaves the music toggle as it is.
void KVToggleSoundToggle::OnToggleChange(bool state) {
    if (KVSoundController* sound = Sound())
        sound->SetEnabled(!state, initialized);
    else
        engine::Log::Warning("KVToggleSoundToggle: no sound player in the scene");
    // Muting sound mutes the music as well, through the music toggle's own change.
    if (state && musicToggle) musicToggle->SetIsOn(true);
    KVMyToggle::OnToggleChange(state);
}

void KVToggleMusicToggle::Start() {
    KVMyToggle::Start();
    if (!toggle) return;
    // Inverted as for sound: music enabled gives a toggle that is off. Setting it quietly keeps
    // OnToggleChange from writing the setting back and playing a click.
    toggle->SetIsOnWithoutNotify(!MusicEnabled());
    UpdateVisual(toggle->isOn());
    initialized = true;
}

void KVToggleMusicToggle::OnToggleChange(bool state) {
    if (KVMusicController* music = Music())
        music->SetEnabled(!state, true);
    else
        engine::Log::Warning("KVToggleMusicToggle: no music player in the scene");
    KVMyToggle::OnToggleChange(state);
}

void KVToggleNotificationsToggle::Start() {
    KVMyToggle::Start();
    if (!toggle) return;
    // The state comes from the plugin's static flag, so no player in the scene is needed.
    toggle->SetIsOnWithoutNotify(!LocalNotificationsPlugin::notification_status);
    UpdateVisual(toggle->isOn());
}

void KVToggleNotificationsToggle::OnToggleChange(bool state) {
    // A toggle that is on means alerts are off, hence the disabling call for true.
    if (state)
        LocalNotificationsPlugin::DisableNotifications();
    else
        LocalNotificationsPlugin::EnableNotifications();
    KVMyToggle::OnToggleChange(state);
}

namespace {

using WidgetStyle::Hex;
constexpr const char* kIconFolder = "UI/Settings/";

// A round switch with its picture and a caption under it; the picture shown
// while the toggle is on is the toggle's disabled-state picture.
void BuildToggle(engine::GameObject& root, const std::string& caption, const std::string& icon, engine::Color face,
                 const std::function<void(engine::GameObject&)>& addComponent) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 270});
    auto& element = root.AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(220);
    element.SetPreferredHeight(270);

    engine::GameObject& disc = WidgetStyle::At(root, "Face", {0.5f, 1}, {0, -100}, {200, 200});
    // The disc takes the taps; the picture and the caption are set to let them pass.
    WidgetStyle::ShapeImage(disc, "shape/circle", face).SetRaycastTarget(true);
    engine::GameObject& iconGo = WidgetStyle::At(disc, "Icon", {0.5f, 0.5f}, {0, 0}, {128, 128});
    engine::Image& picture = WidgetStyle::ShapeImage(iconGo, std::string(kIconFolder) + icon + "_on", engine::Color::white());
    picture.SetRaycastTarget(false);

    engine::GameObject& label = WidgetStyle::At(root, "Caption", {0.5f, 0}, {0, 30}, {220, 60});
    WidgetStyle::Label(label, "Text", caption, 40, Hex(0x3A3160)).SetRaycastTarget(false);

    auto& toggle = root.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&picture);
    // No transition of the toggle's own is wanted, since UpdateVisual swaps the picture.
    toggle.SetToggleTransition(engine::Toggle::ToggleTransition::None);
    engine::SpriteState sprites;
    // KVMyToggle::Start reads this name back as `off`. For "icon_sound" the pair is
    // "UI/Settings/icon_sound_on" and "UI/Settings/icon_sound_off".
    sprites.disabledSprite = std::string(kIconFolder) + icon + "_off";
    toggle.SetSpriteState(sprites);
    // Added last, so that the Toggle and its sprite names are in place for the switch component's
    // Start.
    addComponent(root);
}

}  // namespace

void KVMyToggle::RegisterTemplates() {
    engine::TypeRegistry::Register<KVToggleSoundToggle>("KVToggleSoundToggle");
    engine::TypeRegistry::Register<KVToggleMusicToggle>("KVToggleMusicToggle");
    engine::TypeRegistry::Register<KVToggleNotificationsToggle>("KVToggleNotificationsToggle");
    struct Kind {
        const char* name;
        const char* caption;
        const char* icon;
        uint32_t face;
        std::function<void(engine::GameObject&)> add;
    };
    const Kind kinds[] = {
        {kSoundTemplate, "SOUND", "icon_sound", 0x3C7BE0,
         [](engine::GameObject& go) { go.AddComponent<KVToggleSoundToggle>(); }},
        {kMusicTemplate, "MUSIC", "icon_music", 0x8A4FD8,
         [](engine::GameObject& go) { go.AddComponent<KVToggleMusicToggle>(); }},
        {kNotificationsTemplate, "ALERTS", "icon_alerts", 0xF08A24,
         [](engine::GameObject& go) { go.AddComponent<KVToggleNotificationsToggle>(); }},
    };
    for (const Kavelin::GameNameEntry& title : Kavelin::GameNamesTable()) {
        // None stands for no title, so it gets no folder.
        if (title.value == Kavelin::GameNames::None) continue;
        for (const Kind& kind : kinds) {
            // A title named "abc" gets "game/abc/Prefabs/Settings/button_toggle_sound" and its two
            // siblings.
            const std::string path = "game/" + std::string(title.name) + "/Prefabs/" + kFeatureFolder + "/" + kind.name;
            // `kind` is captured by value because the `kinds` array ends with this function, while
            // the builder is kept for later. Its text pointers stay valid, as they point to string
            // constants.
            engine::Templates::Register(path, [kind](engine::GameObject& root) {
                BuildToggle(root, kind.caption, kind.icon, Hex(kind.face), kind.add);
            });
        }
    }
}
