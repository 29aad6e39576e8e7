#pragma once
// The religious edition's how-to-play window: the trivia titles' pages, with
// extra lives on page 3, whose text names the economy's extra-life cool-down.
#include "core/app/KVHowToPlayPopup.h"

namespace engine {
class Text;
}

class HVSHowToPlayPopup : public KVHowToPlayPopup {
public:
    static constexpr const char* kTemplatePath = "game/Halvesta/Prefabs/Windows/KVHowToPlayPopup";

    engine::Ref<engine::Text> pg3Text;

    // The page-3 text with `minutes` filled in.
    static std::string Page3Text(int minutes);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
};
