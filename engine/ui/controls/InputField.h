#pragma once
// A one- or multi-line text entry. Tapping it (or selecting it) focuses it;
// while focused it takes the text typed at the selected object, one character
// at a time through its content type's rules and the character limit. Focus
// ends when another object is selected, when the return key is typed on a
// single line (or a multi-line field that submits), or by DeactivateInputField;
// onEndEdit is raised then with the text.
//
// The text is UTF-8; the limit counts characters (code points). The label
// shows the text (one '*' per character for passwords) as plain text, never
// as markup; the placeholder shows while the text is empty.
#include <string>

#include "engine/input/EventHandlers.h"
#include "engine/object/Object.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/UIEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ITextInputHandler {
public:
    // IntegerNumber: digits with an optional leading '-'. Alphanumeric: ASCII
    // letters and digits. Name: letters, single spaces and one apostrophe, each
    // word capitalised. EmailAddress: ASCII letters, digits, one '@', the
    // address specials and no two dots in a row. Password: anything, masked.
    enum class ContentType { Standard, IntegerNumber, Alphanumeric, Name, EmailAddress, Password };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    const std::string& text() const { return text_; }
    // Runs the content rules and the limit over the new text; raises
    // onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    // 0: no limit. Lowering it cuts the current text.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type);
    bool multiLine() const { return lineType_ != LineType::SingleLine; }

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnTextInput(TextInputEventData& eventData) override;

    void CopyStateFrom(const Component& original) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Assign(const std::string& value, bool notify);
    // The character to add at the end of `current`, or 0 to refuse it.
    char32_t Validate(const std::u32string& current, char32_t c) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
