/*
 * Keeps a chosen index into options and shows its text in the caption. Show builds the list as
 * child objects, one button per option; a click on one goes through Choose, which closes the list
 * and sets the value. list_ doubles as the open flag, so Show and Hide can be called in either
 * state.
 */
#include "engine/ui/controls/Dropdown.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace engine {

void Dropdown::SetValueWithoutNotify(int value) {
    // With no options last is 0, so value_ becomes 0 and the caption is emptied. With three
    // options, 7 becomes 2.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    value_ = std::clamp(value, 0, last);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    const int before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) onValueChanged_.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* text) {
    caption_ = text;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!caption_) return;
    caption_->SetText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)]
                                                                               : std::string());
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    GameObject* list = GameObject::Create<RectTransform>("Dropdown List", &gameObject());
    auto& listRect = *list->GetComponent<RectTransform>();
    const float height = itemHeight * static_cast<float>(options.size());
    // Below the drop-down, as wide as it.
    listRect.SetAnchors({0, 0}, {1, 0});
    listRect.SetPivot({0.5f, 1});
    listRect.SetAnchoredPosition({0, 0});
    listRect.SetSizeDelta({0, height});
    auto& back = list->AddComponent<Image>();
    back.SetColor(Color(0.16f, 0.16f, 0.22f, 1));
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create<RectTransform>("Item " + std::to_string(i) + ": " + options[i], list);
        auto& rect = *item->GetComponent<RectTransform>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        // Rows hang from the top edge of the list. At an itemHeight of 80, row 2 starts 160 below
        // the top and is 76 high, which leaves a gap of 4 before row 3.
        rect.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        rect.SetSizeDelta({-8, itemHeight - 4});
        auto& face = item->AddComponent<Image>();
        face.SetColor(static_cast<int>(i) == value_ ? Color(0.36f, 0.3f, 0.78f, 1) : Color(0.24f, 0.24f, 0.32f, 1));
        auto& button = item->AddComponent<Button>();
        // The listener runs after this loop has ended, so it takes copies: a Ref that it tests
        // before use, and the row's own index.
        Ref<Dropdown> owner(this);
        const int index = static_cast<int>(i);
        button.onClick().AddListener([owner, index] {
            if (owner) owner->Choose(index);
        });
        GameObject* label = GameObject::Create<RectTransform>("Item Label", item);
        auto& labelRect = *label->GetComponent<RectTransform>();
        labelRect.SetAnchors({0, 0}, {1, 1});
        labelRect.SetSizeDelta({-24, 0});
        auto& text = label->AddComponent<Text>();
        text.SetText(options[i]);
        text.SetFontSize(caption_ ? caption_->fontSize() : 36);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetColor(Color(1, 1, 1, 1));
        text.SetRaycastTarget(false);
    }
    list_ = list;
}

void Dropdown::Hide() {
    if (!list_) return;
    // Destroys the rows along with the list; resetting the reference makes IsExpanded false at
    // once.
    Destroy(list_.get());
    list_.reset();
}

std::vector<GameObject*> Dropdown::OptionObjects() const {
    std::vector<GameObject*> out;
    if (!list_) return out;
    for (int i = 0; i < list_->transform().childCount(); ++i) out.push_back(&list_->transform().GetChild(i)->gameObject());
    return out;
}

void Dropdown::Choose(int index) {
    // Closing comes first, so onValueChanged listeners already see the drop-down closed and may
    // open it again.
    Hide();
    SetValue(index);
}

void Dropdown::OnDisable() {
    // An open list is removed here, so it does not reappear when the drop-down is enabled again.
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
