#pragma once
// The button of one given live event on the level-complete screen and, in the
// editions, in the game scene and on the question-complete screen: the
// event's picture, the handler's text for that screen and a reward-ready
// mark. Taps go to the handler.
#include <memory>

#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class KVEventHandler;
struct CVNGameEventEcon;

class ZBLGameEventButton : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Events/ZBLGameEventButton";
    using HandlerPtr = std::shared_ptr<KVEventHandler>;

    engine::Ref<engine::Image> eventIcon;
    // Optional: the reward-ready mark.
    engine::Ref<engine::Image> notificationImage;
    engine::Ref<engine::Text> eventText;
    HandlerPtr currentHandler;

    // ---- the virtual operations, in slot order ----
    virtual void SetupEventButton(const CVNGameEventEcon& displayEcon, HandlerPtr handler, bool levelComplete,
                                  bool questionComplete);
    virtual void UpdateEventButton(HandlerPtr handler, bool levelComplete, bool questionComplete);

    void OnClick(bool levelComplete);

    // The button's widgets on `root`.
    static ZBLGameEventButton& Build(engine::GameObject& root);
    // The same widgets wired to `button`, a component of `root` (a title's subclass).
    static ZBLGameEventButton& Build(engine::GameObject& root, ZBLGameEventButton& button);
    static void Register();
};
