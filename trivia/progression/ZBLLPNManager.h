#pragma once
// The keep-playing reminder of the install day: every 300 frames it moves the
// reminder to 30 minutes ahead; from the next start on it removes itself.
#include "core/util/FrameSkipper.h"

class ZBLLPNManager : public FrameSkipper {
public:
    static constexpr const char* PP_Sent_ZBL_KEEPP = "PP_Sent_ZBL_KEEPP";
    static constexpr int kFrames = 300;
    static constexpr int kMinutesAhead = 30;
    static constexpr int kSentValue = 10;

    void UpdateLogic() override;

protected:
    void Start() override;
};
