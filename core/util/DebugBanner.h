#pragma once
// On the maker's test devices only: a strip over the game with the player's
// server-set flags and, for a few seconds each, the error messages the
// back-end returns. One banner per run, kept across scene loads; on any other
// device the banner's object removes itself at once.
#include "engine/object/Component.h"

class FrameSkipper;
class Notification;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class DebugBanner : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Managers/DebugBanner";
    static constexpr const char* kLineTemplatePath = "Managers/DebugBannerLog";
    // 1 shows the banner, anything else hides it.
    static constexpr const char* kShownKey = "isDebugBannerShown";

    engine::Ref<engine::Transform> staticBanner;
    engine::Ref<engine::Text> staticBannerText;
    engine::Ref<engine::Transform> dynamicBanner;
    // The error line to copy: a template asset with a DebugBannerLog.
    engine::Ref<engine::GameObject> dynamicLogPrefab;
    float dynamicLogTime = 3;
    engine::Ref<FrameSkipper> frameSkipper;

    static inline bool isInitialized = false;

    // The flag line: "Hacker", "Troll" and "NetworkPurchaser" where they hold.
    void UpdateStaticLog();
    // "UpdateDynamicLog": one error line with the text of the data's "e".
    void UpdateDynamicLog(const Notification& notification);
    // "ToggleDebugBanner": shows or hides both parts as the preference says.
    void ToggleDebugBanner(const Notification& notification);

    static void Register();
    static void ResetStatics() { isInitialized = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyShownPreference();
    bool observing_ = false;
};
