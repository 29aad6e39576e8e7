#pragma once
// Keeps the scene's cameras out of the banner's strip: every other camera
// gets a viewport that ends 0.092 of the screen short of the banner's edge of
// the safe area, and the controller's own camera fills the strip (a plain
// colour, or the title's background picture). The safe-area rectangles are
// worked out once per run. Survives scene loads; applies after each scene
// load and each applied banner change, at the end of that frame.
#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Scene;
enum class LoadSceneMode;
}  // namespace engine
class FrameSkipper;

enum class BannerPosition { none = 0, top = 1, bottom = 2 };

class BannerAdsCameraController : public MonoSingleton<BannerAdsCameraController> {
public:
    // The banner strip's share of the screen height (the wrapper's banner factor).
    static constexpr float kBannerShare = 0.092f;
    static constexpr const char* kLayerName = "BACC";
    static constexpr int kLayer = 8;
    static constexpr const char* kBackgroundFolder = "Backgrounds";
    static constexpr const char* kBackgroundName = "/bacc_bg_skeuomorphic";

    static constexpr engine::Rect NO_BANNER_RECT{0, 0, 1, 1};
    static inline bool bottomSafeRect_wasCalculated = false;
    static inline bool topSafeRect_wasCalculated = false;
    static inline engine::Rect bottomSafeRect{};
    static inline engine::Rect topSafeRect{};

    BannerPosition myBannerPosition = BannerPosition::none;
    bool useCustomBG = false;
    engine::Ref<engine::Camera> myMainCamera;
    engine::Rect myBannerRect{};
    engine::Ref<FrameSkipper> skipper;

    bool isShowingBanner() const;
    engine::Rect GetRekt() const;
    void UpdateLogic();
    // Fits a camera made after the last apply; answers whether a banner shows.
    bool CheckCamerManually(engine::Camera* camera);
    static engine::Rect GetTopBannerSafeRect();
    static engine::Rect GetBottomBannerSafeRect();

    static void ResetStatics();
    static void Register();

protected:
    void InitMonoSingleton() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyAtEndOfFrame();
    engine::Routine ApplyRoutine();
    void PrepareCamera();
    int loadedToken_ = 0;
};
