#pragma once
// The double extra-lives offer's window: the life the player has and the extra
// one the offer adds, drawn with the has-life and no-life hearts.
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class ZBLBonusExtraLivesPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLBonusExtraLivesPopup";

    engine::Ref<engine::Image> heartImage;
    engine::Ref<engine::Image> extraHeartImage;
    std::string hasLifeImage;
    std::string noLifeImage;
    engine::Ref<engine::Button> closeButton;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
};
