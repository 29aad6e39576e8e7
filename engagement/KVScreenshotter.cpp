/*
 * Captures the screen, or one rectangle of it, and passes the picture with a text and sometimes a
 * link to the share plugin. Capturing runs as a routine over later frames, so callers learn that
 * it is done through OnScreenshotTaken, not when DoTakeScreenshot returns. The quick route keeps
 * its picture in memory in tex; the sharing route goes through a PNG on disk and leaves tex alone.
 * ShareDefault captures nothing and sends a bundled picture at once. The rectangle helpers turn a
 * UI element's corners into top-down screen coordinates, which the crop then cuts from the full
 * capture.
 */
#include "engagement/KVScreenshotter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/GameConfig.h"
#include "core/app/TrackingComponent.h"
#include "engine/base/Log.h"
#include "engine/crypto/Encoding.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/text/Format.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/Screen.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/SharePlugin.h"
#include "ui/themes/KVResources.h"

namespace fs = std::filesystem;

namespace {

std::string GameName() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->appConfig ? configs->appConfig->gameName : std::string();
}

std::string Describe(engine::Rect r) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
    return buffer;
}

}  // namespace

void KVScreenshotter::Awake() {
    // It lives for the run.
    if (!transform().parent()) engine::DontDestroyOnLoad(&gameObject());
}

// TakeScreenshot builds its destination from the same folder and file name, so the two must change
// together.
std::string KVScreenshotter::CapturePath() {
    return (fs::path(engine::Application::persistentDataPath()) / kFolder / kFileName).string();
}

std::string KVScreenshotter::DefaultPicturePath() {
    return (fs::path(engine::Application::persistentDataPath()) / kDefaultFileName).string();
}

// The rectangle counts only when sharing; the quick capture ignores it and takes the whole screen.
void KVScreenshotter::DoTakeScreenshot(bool share, engine::RectTransform* rectTransform) {
    if (share)
        StartRoutine(TakeScreenshot(engine::Ref<engine::RectTransform>(rectTransform)));
    else
        StartRoutine(TakeQuickScreenShot());
}

engine::Routine KVScreenshotter::TakeQuickScreenShot() {
    // Pixels are read once the frame has been drawn; earlier the picture could be incomplete.
    co_await engine::EndOfFrame{};
    // Stored before the event fires, so listeners can read tex right away.
    tex = std::make_shared<engine::render::Image>(engine::ScreenCapture::ReadScreenPixels());
    OnScreenshotTaken.Invoke();
}

// Drops only this object's hold on the picture; anyone who copied the shared pointer keeps it
// alive.
void KVScreenshotter::ClearScreenshot() { tex.reset(); }

engine::Routine KVScreenshotter::TakeScreenshot(engine::Ref<engine::RectTransform> rectTransform) {
    const bool withRect = static_cast<bool>(rectTransform);
    co_await engine::EndOfFrame{};
    const fs::path folder = fs::path(engine::Application::persistentDataPath()) / kFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path destination = folder / kFileName;
    // An old capture has to go first: the wait below only looks for the file's existence and would
    // otherwise end at once and share the previous picture.
    fs::remove(destination, ec);

    // The reference is tested again after the wait, so a rectangle that is gone by then leads to a
    // capture of the whole screen.
    if (withRect && rectTransform) {
        const engine::render::Image capture = engine::ScreenCapture::ReadScreenPixels();
        const engine::Rect area = GetScreenPositionFromRect(*rectTransform, GetCamera(*rectTransform));
        engine::render::SavePng(CropWithRect(capture, area), destination.string());
    } else {
        // The path here is relative, while the wait below looks for the same folder and file under
        // the persistent data path.
        engine::ScreenCapture::CaptureScreenshot(std::string(kFolder) + "/" + kFileName);
    }

    // At most five waits of 0.4 s: 2 s in all.
    const int maxWaits = static_cast<int>(std::lround(WAIT_TIMEOUT_SC / WAIT_SEC_SC));
    // The file is looked for before each wait, so a crop already saved above costs no delay.
    for (int waits = 0; !fs::exists(destination, ec) && waits < maxWaits; ++waits)
        co_await engine::Seconds{WAIT_SEC_SC};
    // On a timeout nothing is shared and OnScreenshotTaken does not fire.
    if (!fs::exists(destination, ec)) {
        engine::Log::Error("Not opening native share, couldn't find screen shot at " + destination.string());
        co_return;
    }
    engine::Log::Info(engine::Format("Found screenshot at {0}, size: {1}", destination.string(),
                                     static_cast<long long>(fs::file_size(destination, ec))));
    const std::string text = ShareText();
    // Set ahead of the share call, so the intent is already in place if sharing pauses the app.
    TrackingComponent::currentIntent = AppPauseIntent::Share;
    harbrook::plugins::SharePlugin::Share(text, "", text, "", destination.string());
    OnScreenshotTaken.Invoke();
}

void KVScreenshotter::ShareDefault() {
    const std::string path = DefaultPicturePath();
    std::error_code ec;
    // The plugin is given a file path, so the bundled bytes are copied to disk first. A file
    // already there is reused and not compared with the resource.
    if (!fs::exists(path, ec)) {
        if (auto bytes = KVResources::LoadBytes(kDefaultResource, ".png")) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
            if (!out) engine::Log::Error("The default share picture could not be written to " + path);
        }
    }
    const std::string text = ShareText();
    TrackingComponent::currentIntent = AppPauseIntent::Share;
    harbrook::plugins::SharePlugin::Share(text, CurrentLevelLink(), text, "", path);
}

std::string KVScreenshotter::urlShare() const {
    AppConfigs* configs = App::Configuration();
    const std::string recommender = configs && configs->gameConfig ? configs->gameConfig->recommenderUrl : std::string();
    return engine::Format(MetaGameBehavior::Current().GetUrlSharePrefix(), recommender);
}

std::string KVScreenshotter::CurrentLevelLink() const { return engine::Encoding::UrlEscapeUri(urlShare()); }

// Spaces are dropped so that the name stays one hashtag: "My Game" becomes "#MyGame".
std::string KVScreenshotter::ShareText() {
    std::string name;
    for (char c : GameName())
        if (c != ' ') name += c;
    return engine::Format(MetaGameBehavior::Current().GetShareTextScreenShot(), "#" + name);
}

// Pairs keep their order, so (a, 1), (b, 2) gives "a=1&b=2"; a null table gives an empty string.
// Keys and values are inserted as they are, without URL escaping.
std::string KVScreenshotter::ToGetParams(const std::vector<std::pair<std::string, std::string>>* table) {
    if (!table) return {};
    std::string out;
    for (const auto& [key, value] : *table) {
        if (!out.empty()) out += '&';
        out += engine::Format("{0}={1}", key, value);
    }
    return out;
}

// Replaces every character, not a chosen one: the result is target repeated once per UTF-8 code
// point. "Zoé" takes four bytes but gives three targets, as the second byte of é is a continuation
// byte.
std::string KVScreenshotter::ReplaceAll(const std::string& input, char target) {
    size_t characters = 0;
    for (unsigned char c : input)
        if ((c & 0xC0) != 0x80) ++characters;  // count each UTF-8 sequence once
    return std::string(characters, target);
}

// ---- the rectangle on screen ----

engine::Camera* KVScreenshotter::GetCamera(const engine::RectTransform& rectTransform) {
    const engine::Transform* at = &rectTransform;
    while (at) {
        engine::Canvas* canvas = nullptr;
        // Finds the nearest canvas, starting with the object itself. If that one isn't in camera
        // mode, the outer loop goes on from its parent, so a nested canvas can still reach the
        // camera of an enclosing one.
        for (const engine::Transform* t = at; t && !canvas; t = t->parent())
            canvas = t->gameObject().GetComponent<engine::Canvas>();
        if (!canvas) return nullptr;
        if (canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera) return canvas->eventCamera();
        at = canvas->transform().parent();
    }
    return nullptr;
}

engine::Rect KVScreenshotter::GetScreenPositionFromRect(const engine::RectTransform& rectTransform,
                                                        const engine::Camera* camera) {
    const auto corners = rectTransform.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    engine::Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
    engine::Rect area;
    area.x = screen[1].x;
    // Screen points count y from the bottom, the area from the top: on a screen 1920 high, a
    // top-left corner at 1820 gives y = 100.
    area.y = static_cast<float>(engine::Screen::height()) - screen[1].y;
    area.width = screen[2].x - screen[0].x;
    area.height = screen[2].y - screen[0].y;
    return area;
}

engine::render::Image KVScreenshotter::CropWithRect(const engine::render::Image& picture, engine::Rect area) {
    // A negative size can't be cropped, so the whole picture is returned.
    if (area.width < 0 || area.height < 0) return picture;
    engine::Log::Error("Rect :" + Describe(area));
    if (area.width == 0 || area.height == 0)
        return engine::render::Image(static_cast<int>(area.width), static_cast<int>(area.height));
    const float W = static_cast<float>(picture.width), H = static_cast<float>(picture.height);
    if (area.x + area.width > W || area.y + area.height > H || area.x < 0 || H - area.height - area.y < 0)
        return picture;
    const int column = static_cast<int>(std::floor(area.x));
    // With a picture 1920 high, y = 100 and height = 300, this gives 1520, and top below becomes
    // 1920 - 1520 - 300 = 100, the area's own y.
    const int rowFromBottom = static_cast<int>(std::floor(H - area.height - area.y));
    const int width = static_cast<int>(std::floor(area.width));
    const int height = static_cast<int>(std::floor(area.height));
    // The picture's rows run top down; the block is given from the bottom.
    const int top = picture.height - rowFromBottom - height;
    // A block outside the picture (a rectangle past the top edge passes the
    // checks above) would read past its pixels: share the whole capture then.
    if (width <= 0 || height <= 0 || column + width > picture.width || top < 0 || top + height > picture.height)
        return picture;
    engine::render::Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* src = picture.at(column + x, top + y);
            uint8_t* dst = out.at(x, y);
            for (int c = 0; c < 4; ++c) dst[c] = src[c];
        }
    return out;
}
