#pragma once
// An in-game banner: fades in, stays 3.5 s (real time) and fades out. One
// message at a time; a second one while it shows is refused.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class KVGameplayMessage : public engine::Behaviour {
public:
    static constexpr float kFade = 0.3f;
    static constexpr float kHold = 3.5f;
    static constexpr const char* kTemplatePath = "Prefabs/Game/KVGameplayMessage";

    engine::Ref<engine::GameObject> message_group;
    engine::Ref<engine::CanvasGroup> message_canvas_group;
    engine::Ref<engine::Text> message_text;
    engine::Ref<engine::GameObject> letterNoObj;
    engine::Ref<engine::Text> letterNoText;
    bool isMessageShowing = false;

    // False, changing nothing, while a message shows.
    bool ShowMessage(const std::string& message, bool showLetterNo, int letterCount);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
