#pragma once
// The two currency information windows: a star picture, a title, a text and
// one "OK". Their content is the template's; they have no behaviour of their own.
#include "ui/windows/MXRWindow.h"

namespace engine {
class GameObject;
}

class KVGoldenApplesInfoPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVGoldenApplesInfoPopup";
    static constexpr const char* kBodyFormat = "Earn {0} by answering quickly. They count toward your leagues and events.";
    static void BuildTemplate(engine::GameObject& root);
};

class KVStarsInfoPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVStarsInfoPopup";
    static constexpr const char* kTitle = "STARS";
    static constexpr const char* kBody = "Every quiz pays stars for fast answers.";
    static void BuildTemplate(engine::GameObject& root);
};

// Both windows' type names and templates.
void RegisterCurrencyInfoPopups();
