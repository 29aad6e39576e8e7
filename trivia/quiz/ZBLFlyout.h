#pragma once
// A short text banner of the question screen that fades in, stays and fades out.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

class ZBLFlyout : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> flyoutObject;
    engine::Ref<engine::Text> flyoutText;

    // 0.2 s in and 0.2 s held, `seconds` shown, 0.2 s out; the caller may wait for it.
    engine::Routine DisplayFlyout(std::string text, float seconds);
};
