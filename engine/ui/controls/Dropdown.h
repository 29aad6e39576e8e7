#pragma once
// A drop-down: a caption showing the chosen option; a tap opens the list of
// options as buttons below it (drawn above its siblings), and a tap on an
// option chooses it and closes the list.
#include <string>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/UIEvent.h"

namespace engine {

class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    // Height of one option row in the opened list.
    float itemHeight = 80.0f;

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when the value changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    UIEvent<int>& onValueChanged() { return onValueChanged_; }

    Text* captionText() const { return caption_.get(); }
    void SetCaptionText(Text* text);
    // Shows the chosen option's text in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The opened list's option buttons, in order; none while closed.
    std::vector<GameObject*> OptionObjects() const;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Choose(int index);
    int value_ = 0;
    UIEvent<int> onValueChanged_;
    Ref<Text> caption_;
    Ref<GameObject> list_;
};

}  // namespace engine
