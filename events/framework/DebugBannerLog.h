#pragma once
// The error line of the debug banner: one text label.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Text;
}

class DebugBannerLog : public engine::Behaviour {
public:
    engine::Ref<engine::Text> log;

    // Sets the label's text (nothing without a label).
    void Setup(const std::string& text);
};
