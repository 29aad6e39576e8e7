#pragma once
// A selectable that raises onClick when tapped (released over it without a
// drag), when it gets a submit event, or from code through Press.
#include "engine/input/EventHandlers.h"
#include "engine/routine/Routine.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<>& onClick() { return onClick_; }

    // Clicks from code: raises onClick when the button is active and
    // interactable (onClick().Invoke() raises it regardless).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks, then shows the pressed state for the fade duration.
    void OnSubmit(BaseEventData& eventData) override;

private:
    Routine FinishSubmit();
    UIEvent<> onClick_;
};

}  // namespace engine
