#pragma once
// A progress bar's fill: its width follows current / target of the full width
// (the source rect's, or the fill's own at first use).
#include "engine/object/Component.h"

namespace engine {
class RectTransform;
}

class ExtraProgress : public engine::Behaviour {
public:
    float target = 0;
    float maxWidth = 0;
    // Whose width is the full width; the fill's own rect when none.
    engine::Ref<engine::RectTransform> sourceTransform;
    engine::Ref<engine::RectTransform> rt;
    bool hasInitialized = false;

    float current() const { return _current; }
    // Stores the value and redraws.
    void SetCurrent(float value);

    static constexpr const char* kTemplatePath = "Widgets/ProgressBar";
    static void RegisterTemplate();

protected:
    virtual void Initialize();
    virtual void Redraw();
    // maxWidth × clamp(current / target, 0, 1); the height is kept.
    void ApplyWidth();

    float _current = 0;
};
