#pragma once
// One picture from the content server: downloaded as a texture on a request
// runner, handed to the caller, and kept as a PNG copy under
// "<persistent data>/scrapbooks/" so later runs can load it locally. Pictures
// shipped with the app stand in for downloads.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/net/JsonRequest.h"

namespace engine {
struct TextureResponse;
namespace render {
class Texture;
}
}  // namespace engine

namespace harbrook::net {

class ImageRequest : public JsonRequest {
public:
    using ImageCallback =
        std::function<void(const std::string& name, const std::shared_ptr<engine::render::Texture>& texture)>;

    static constexpr std::array<const char*, 3> ValidImageContentTypes{"image/jpg", "image/jpeg", "image/png"};
    static constexpr const char* kPrecachedFolder = "data/umbrella/precached/";

    // Sets the fields; Start begins the download.
    ImageRequest(std::string address, std::string fileName, ImageCallback onComplete, std::function<void()> onError,
                 bool showErrors, bool destroy, bool cached, bool save);
    // Makes the request and starts its download at once. An unreachable host
    // or an unusable file name runs `onError` inside the call.
    static std::shared_ptr<ImageRequest> Start(std::string address, std::string fileName, ImageCallback onComplete,
                                               std::function<void()> onError, bool showErrors = true,
                                               bool destroy = false, bool cached = false, bool save = true);

    // A copy of that name exists in the image folder.
    static bool ImageInLocal(const std::string& name);
    // The local copy as a texture named after the file; null when it is
    // missing or not a picture.
    static std::shared_ptr<engine::render::Texture> LoadLocally(const std::string& address, const std::string& name);
    // The picture shipped at "data/umbrella/precached/<name without .png>".
    static bool LoadFromPreCache(const std::string& name, std::shared_ptr<engine::render::Texture>& texture);
    // The app's persistent data folder.
    static std::string StoragePath();
    // The image folder, ending in "/".
    static std::string ImageFolder();

    const std::string& PathToDownloadedImage() const { return pathToLocalImage; }

    void loadFromServer();
    void webRequestExecute() override;
    void fireCallback() override;
    void Cleanup() override;

    std::string _url;
    std::string _filename;
    std::string _path;
    std::string pathToLocalImage;
    bool _save = true;
    bool showErrors = true;
    bool cached = false;
    std::shared_ptr<engine::render::Texture> imageTexture;
    std::vector<std::uint8_t> lnFile;
    bool error = false;
    ImageCallback _imgOnComplete;
    std::function<void()> onImageError;

private:
    void OnTexture(const engine::TextureResponse& response);
    void Fail();
};

}  // namespace harbrook::net
