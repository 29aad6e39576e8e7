#pragma once
// Why to join the leagues, and the way into the leagues scene: JOIN A CLUB
// (after a connection check) opens the loading popup, INFO shows how leagues
// work and comes back here afterwards.
#include "ui/windows/MXRWindow.h"

class UGUINetworkedButton;

namespace engine {
class Button;
class Text;
}  // namespace engine

class KVLeaguesBenefitsWindow : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVLeaguesBenefitsWindow";

    engine::Ref<UGUINetworkedButton> joinClubButton;
    engine::Ref<engine::Button> showInfoButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> benifitText;

    void onClick_ShowInfo();
    void OnConnectionClick(bool connected);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
