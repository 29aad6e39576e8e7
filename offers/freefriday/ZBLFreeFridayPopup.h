#pragma once
// Free Friday's announcement: the card, its two lines and the ticket. Okay and
// close both close it and tell the running handler, whose one-shot close
// actions then run.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ZBLFreeFridayPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLFreeFridayPopup";

    // Each optional: a template without one still opens and closes.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> okayButton;
    engine::Ref<engine::Text> topText;
    engine::Ref<engine::Text> descText;

    void Close();

    static std::string TopLine();
    static std::string DescriptionLines();
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
};
