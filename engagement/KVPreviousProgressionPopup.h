#pragma once
// The restore window's group that shows another install's progression and
// asks what to do with it: import it, keep the current one, or sign out.
#include "engagement/RestoreProgressManager.h"
#include "engine/object/Component.h"
#include "engine/runtime/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class KVPreviousProgressionPopup : public engine::Behaviour {
public:
    enum class Result { OkButton = 0, NoButton = 1, CancelButton = 2 };

    engine::Ref<engine::Text> progressionText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Button> cancelButton;

    engine::Event<Result> OnClickButton;

    // The date reads "MM/dd/yyyy" with the device culture's separator.
    void LoadProgression(const RestoreProgressManager::Progression& progression);
    // Wires the three buttons; the template calls it once they are set.
    void Wire();

private:
    bool wired_ = false;
};
