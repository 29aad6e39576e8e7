#pragma once
// The progress fill for a container whose width can change: it re-reads the
// full width on every redraw and checks it every 30 frames through the frame
// skipper on its object.
#include "core/util/ExtraProgress.h"

class FrameSkipper;

class ExtraProgressFlexible : public ExtraProgress {
public:
    engine::Ref<FrameSkipper> skipper;

    // Redraws when the source width moved away from the one drawn with.
    void CheckDimensions();

    static constexpr const char* kTemplatePath = "Widgets/ProgressBarFlexible";
    static void RegisterTemplate();

protected:
    void Initialize() override;
    void Redraw() override;

private:
    bool FollowsSource() const;
};
