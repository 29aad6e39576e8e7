#pragma once
// Page 5 of the how-to-play window in the trivia titles: the extra-life text
// with the economy's cool-down.
#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {
class Text;
}

class ZBLHowToPlayPage5Description : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

protected:
    void OnEnable() override;
};
