#include "engine/ui/controls/InputField.h"

#include <unicode/uchar.h>

#include <string_view>

#include "engine/input/EventData.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/detail/CloneRefs.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

// Invalid sequences become U+FFFD, one per bad byte.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool AsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool AsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLineBreak(char32_t c) { return c == '\n' || c == '\r'; }

}  // namespace

// ---- text ----

char32_t InputField::Validate(const std::u32string& current, char32_t c) const {
    char32_t last = current.empty() ? U' ' : current.back();
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Password:
            return c;
        case ContentType::IntegerNumber:
            if (AsciiDigit(c)) return c;
            if (c == '-' && current.empty()) return c;
            return 0;
        case ContentType::Alphanumeric:
            return AsciiLetter(c) || AsciiDigit(c) ? c : 0;
        case ContentType::Name: {
            auto u = static_cast<UChar32>(c);
            if (u_isalpha(u)) {
                if (u_islower(u) && last == ' ') return static_cast<char32_t>(u_toupper(u));
                if (u_isupper(u) && last != ' ' && last != '\'') return static_cast<char32_t>(u_tolower(u));
                return c;
            }
            if (c == '\'')
                return last != ' ' && last != '\'' && current.find(U'\'') == std::u32string::npos ? c : 0;
            if (c == ' ') return last != ' ' && last != '\'' ? c : 0;
            return 0;
        }
        case ContentType::EmailAddress:
            if (AsciiLetter(c) || AsciiDigit(c)) return c;
            if (c == '@') return current.find(U'@') == std::u32string::npos ? c : 0;
            if (kEmailSpecials.find(c) != std::u32string_view::npos) return c;
            if (c == '.') return last != '.' ? c : 0;
            return 0;
    }
    return 0;
}

void InputField::Assign(const std::string& value, bool notify) {
    std::u32string out;
    for (char32_t c : Decode(value)) {
        if (c == 0) continue;
        if (!multiLine() && (IsLineBreak(c) || c == '\t')) continue;
        if (characterLimit_ > 0 && static_cast<int>(out.size()) >= characterLimit_) break;
        if (IsLineBreak(c)) {
            if (contentType_ == ContentType::Standard || contentType_ == ContentType::Password) out.push_back('\n');
            continue;
        }
        if (char32_t v = Validate(out, c)) out.push_back(v);
    }
    std::string next = Encode(out);
    if (next == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Assign(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Assign(value, false); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    Assign(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    UpdateLabel();
}

void InputField::SetLineType(LineType type) { lineType_ = type; }

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Ref<Text>(text);
    // What players type is shown as typed, never read as markup.
    if (text) text->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = Ref<Graphic>(placeholder);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
    if (Text* t = textComponent_.get()) {
        if (contentType_ == ContentType::Password)
            t->SetText(std::string(Decode(text_).size(), '*'));
        else
            t->SetText(text_);
    }
}

// ---- focus ----

void InputField::ActivateInputField() {
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() != &gameObject() && !es->alreadySelecting())
        es->SetSelectedGameObject(&gameObject());
    if (alive()) UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    UpdateLabel();
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Ref<InputField> self(this);
    DeactivateInputField();
    if (self) Selectable::OnDeselect(eventData);
}

void InputField::OnTextInput(TextInputEventData& eventData) {
    if (!focused_ || !IsActive() || !IsInteractable()) return;
    Ref<InputField> self(this);
    for (char32_t c : Decode(eventData.text)) {
        if (!self || !focused_) return;
        std::u32string current = Decode(text_);
        if (c == '\b') {
            if (current.empty()) continue;
            current.pop_back();
        } else if (IsLineBreak(c) && lineType_ != LineType::MultiLineNewline) {
            DeactivateInputField();  // return submits
            return;
        } else if (IsLineBreak(c)) {
            if (characterLimit_ > 0 && static_cast<int>(current.size()) >= characterLimit_) continue;
            if (contentType_ != ContentType::Standard && contentType_ != ContentType::Password) continue;
            current.push_back('\n');
        } else {
            if (c < 0x20 || c == 0x7F) continue;  // other control keys type nothing
            if (characterLimit_ > 0 && static_cast<int>(current.size()) >= characterLimit_) continue;
            char32_t v = Validate(current, c);
            if (!v) continue;
            current.push_back(v);
        }
        text_ = Encode(current);
        UpdateLabel();
        onValueChanged_.Invoke(text_);
    }
}

// ---- lifecycle ----

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Ref<InputField> self(this);
    DeactivateInputField();
    if (self) Selectable::OnDisable();
}

void InputField::CopyStateFrom(const Component& original) {
    Selectable::CopyStateFrom(original);
    auto* o = dynamic_cast<const InputField*>(&original);
    if (!o) return;
    text_ = o->text_;
    characterLimit_ = o->characterLimit_;
    contentType_ = o->contentType_;
    lineType_ = o->lineType_;
    cloneRefs_.Copy(original, o->textComponent_, textComponent_, *this);
    cloneRefs_.Copy(original, o->placeholder_, placeholder_, *this);
}

}  // namespace engine
