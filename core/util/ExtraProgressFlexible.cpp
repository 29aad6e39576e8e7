#include "core/util/ExtraProgressFlexible.h"

#include "core/util/FrameSkipper.h"
#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

void ExtraProgressFlexible::Initialize() {
    ExtraProgress::Initialize();
    if (!sourceTransform) sourceTransform = rt;
    skipper = &GetOrAddComponent<FrameSkipper>();
    engine::Ref<ExtraProgressFlexible> self(this);
    skipper->updateLogic = [self] {
        if (self) self->CheckDimensions();
    };
}

// A fill that is its own source would read back the width it was just given
// and shrink on every redraw; it keeps the width of its first use instead.
bool ExtraProgressFlexible::FollowsSource() const { return sourceTransform && sourceTransform != rt; }

void ExtraProgressFlexible::Redraw() {
    if (!hasInitialized) Initialize();
    if (engine::Mathf::Approximately(target, 0)) return;
    if (FollowsSource()) maxWidth = sourceTransform->rect().width;
    ApplyWidth();
}

void ExtraProgressFlexible::CheckDimensions() {
    if (!hasInitialized || engine::Mathf::Approximately(target, 0) || !FollowsSource()) return;
    if (!engine::Mathf::Approximately(sourceTransform->rect().width, maxWidth)) Redraw();
}
