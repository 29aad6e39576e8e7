#pragma once
// A more-time button the question screen does not offer: it hides itself as
// soon as it is made and a tap does nothing.
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ZBLMoreTimeButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> currentTT;

    void OnClick() {}

protected:
    void Awake() override;
};
