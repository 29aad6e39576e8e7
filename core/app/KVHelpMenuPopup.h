#pragma once
// The help window: how to play, the privacy policy, the client version and the
// player's support id.
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class UGUINetworkedButton;

class KVHelpMenuPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVHelpMenuPopup";

    engine::Ref<engine::Button> howToPlayButton;
    engine::Ref<UGUINetworkedButton> privacyButton;
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Text> supportIDText;

    // The game configuration's privacy-policy address.
    static std::string url_privacy();

    void OnClickHowToPlay();
    void OnClick_Privacy(bool connected);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
};
