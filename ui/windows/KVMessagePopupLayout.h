#pragma once
// The message popup's layout for windows that extend the message popup: the
// same card, texts and answer buttons, wired to the component `make` adds.
#include <functional>

namespace engine {
class GameObject;
}
class KVMessagePopup;

void BuildMessagePopupLayout(engine::GameObject& root, const std::function<KVMessagePopup&(engine::GameObject&)>& make);
