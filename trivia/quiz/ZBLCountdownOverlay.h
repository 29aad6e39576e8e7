#pragma once
// A 3-2-1-"GO" countdown over the question screen: the label counts the whole
// seconds left, a bar drains with them, then the whole overlay fades out and
// deactivates. The screen carries one in its layout; nothing in the quiz flow
// starts it.
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ZBLCountdownOverlay : public engine::Behaviour {
public:
    // ---- fields, in declared order ----
    engine::Ref<engine::Text> timeRemainingText;
    engine::Ref<engine::Image> timeRemainingBar;

    // The label reads "GO" for this last part of the count.
    static constexpr float kGoSeconds = 0.15f;
    static constexpr float kFadeSeconds = 0.3f;

    // Counts `time` whole seconds down on game time, then fades out over 0.3 s
    // and deactivates the overlay's object. Start it on the active overlay.
    engine::Routine countDown(int time);

    static constexpr const char* kTemplatePath = "Prefabs/Quiz/ZBLCountdownOverlay";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
