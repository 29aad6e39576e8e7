#pragma once
// The freebies pill on the between-questions screen: the gift icon and the
// time left, shown while the ladder is available; a tap opens the ladder and,
// from that screen, brings the screen back (without its intro) when it closes.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ZBLFreebiesButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> remainTimer;
    engine::Ref<engine::Button> btn;

    virtual void UpdateTimerTxt();
    void OnClick();

    // The pill on `parent`, centred at `at` from its top-right corner.
    static ZBLFreebiesButton& Build(engine::GameObject& parent, engine::Vector2 at);
    // The pill's face, gift and time on `go` (210 x 90), wired to `button`.
    static void BuildLayout(engine::GameObject& go, ZBLFreebiesButton& button);

protected:
    void Start() override;
    // What shows and hides with the freebies: the button's own object here.
    virtual engine::GameObject& ShownPart() { return gameObject(); }
};
