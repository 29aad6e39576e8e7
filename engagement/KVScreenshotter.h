#pragma once
// Shares a picture of the game: the whole screen or one rectangle of the
// interface, saved as a PNG and handed to the device's share sheet with a
// text that names the game; or the packaged default picture with a link to
// the game. A quick capture keeps the screen in memory instead.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Event.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class KVScreenshotter : public MonoSingletonSelfGenerating<KVScreenshotter> {
public:
    static constexpr float WAIT_SEC_SC = 0.4f;
    static constexpr float WAIT_TIMEOUT_SC = 2.0f;
    static constexpr const char* kFolder = "SavedImages";
    static constexpr const char* kFileName = "screenshot-1.png";
    static constexpr const char* kDefaultFileName = "share-default.png";
    static constexpr const char* kDefaultResource = "Default/share-default";

    // The last quick capture; none at first.
    std::shared_ptr<engine::render::Image> tex;
    engine::Event<> OnScreenshotTaken;

    // `share`: the share capture of `rectTransform` (none: the whole screen);
    // otherwise the quick capture.
    void DoTakeScreenshot(bool share, engine::RectTransform* rectTransform);
    engine::Routine TakeQuickScreenShot();
    void ClearScreenshot();
    engine::Routine TakeScreenshot(engine::Ref<engine::RectTransform> rectTransform);
    void ShareDefault();

    std::string CurrentLevelLink() const;
    std::string urlShare() const;
    // The title's share format filled with "#" and the game's name without spaces.
    static std::string ShareText();
    // "{key}={value}" pairs joined with "&"; no table gives "".
    static std::string ToGetParams(const std::vector<std::pair<std::string, std::string>>* table);
    // A text as long as `input` (in characters) made only of `target`.
    static std::string ReplaceAll(const std::string& input, char target);

    // The camera that draws the rectangle: that of the nearest enclosing
    // canvas rendering in camera space; none under overlay canvases only.
    static engine::Camera* GetCamera(const engine::RectTransform& rectTransform);
    // The rectangle on screen: x from the left, y from the top edge down to
    // its top, and its size. Without a camera the overlay canvas's own
    // mapping (world units are screen points) is used.
    static engine::Rect GetScreenPositionFromRect(const engine::RectTransform& rectTransform,
                                                  const engine::Camera* camera);
    static engine::render::Image CropWithRect(const engine::render::Image& picture, engine::Rect area);

    // Where the share capture and the default picture are written.
    static std::string CapturePath();
    static std::string DefaultPicturePath();

protected:
    void Awake() override;
};
