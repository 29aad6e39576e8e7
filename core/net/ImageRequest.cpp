/*
 * Downloads one picture, delivers it as a texture and can keep a PNG copy on disk; static helpers
 * read that copy or a picture shipped with the app. Start builds the request and loadFromServer
 * puts it on a runner object, after which webRequestExecute starts the download and OnTexture
 * takes the answer. A good picture is delivered in OnTexture itself, whereas a failed download is
 * only recorded there and reported by fireCallback.
 */
#include "core/net/ImageRequest.h"

#include <filesystem>
#include <utility>

#include "core/app/App.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/NetworkThreadingHandler.h"
#include "core/net/RequestTransport.h"
#include "core/util/D.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"

namespace harbrook::net {

namespace {

constexpr int kTimeoutSeconds = 20;

// A name from outside must name a direct child of the image folder.
bool UsableName(const std::string& name) { return engine::Paths::IsSafeName(name); }

std::shared_ptr<engine::render::Texture> TextureOf(const engine::render::Image& image, const std::string& name) {
    auto texture = engine::render::Texture::FromImage(image);
    texture->name = name;
    return texture;
}

}  // namespace

// The base is initialized before the members, so it reads the address before _url moves it away.
ImageRequest::ImageRequest(std::string address, std::string fileName, ImageCallback onComplete,
                           std::function<void()> onError, bool showErrors_, bool destroy, bool cached_, bool save)
    : JsonRequest(address, address, "GET", nullptr, nullptr, kTimeoutSeconds, destroy, showErrors_),
      _url(std::move(address)),
      _filename(std::move(fileName)),
      _path(ImageFolder()),
      _save(save),
      showErrors(showErrors_),
      cached(cached_),
      _imgOnComplete(std::move(onComplete)),
      onImageError(std::move(onError)) {
    pathToLocalImage = _path + _filename;
    throwExceptionOnRequestFailure = showErrors_;
}

std::shared_ptr<ImageRequest> ImageRequest::Start(std::string address, std::string fileName, ImageCallback onComplete,
                                                  std::function<void()> onError, bool showErrors, bool destroy,
                                                  bool cached, bool save) {
    auto request = std::make_shared<ImageRequest>(std::move(address), std::move(fileName), std::move(onComplete),
                                                  std::move(onError), showErrors, destroy, cached, save);
    // Loading can't begin in the constructor: loadFromServer calls shared_from_this, which needs
    // the shared_ptr made above to own the request already.
    request->loadFromServer();
    return request;
}

std::string ImageRequest::StoragePath() { return engine::Application::persistentDataPath(); }

std::string ImageRequest::ImageFolder() { return StoragePath() + "/scrapbooks/"; }

// Ends a request that never got a runner. Only the error callback runs here; the picture callback
// is dropped uncalled, unlike in fireCallback, which calls it with a null texture. The error
// callback is copied first, so it stays alive even if it resets onImageError while running.
void ImageRequest::Fail() {
    error = true;
    _imgOnComplete = nullptr;
    if (std::function<void()> onError = onImageError) onError();
}

void ImageRequest::loadFromServer() {
    // A separator or ".." in the name would put the copy outside the image folder.
    if (!UsableName(_filename)) {
        D::LogClientError("ImageRequest: refused the file name \"" + _filename + "\" of " + _url, "default", nullptr);
        return Fail();
    }
    JsonApiRequester* requester = App::ApiRequester();
    if (!requester || !requester->Reachable()) return Fail();
    cookieJar = requester->Transport();
    userAgent = requester->UserAgent;
    engine::GameObject* object = engine::GameObject::Create(_url);
    engine::DontDestroyOnLoad(object);
    auto& runner = object->AddComponent<NetworkThreadingHandler>();
    runner.Request = shared_from_this();
    threadHandler = &runner;
}

void ImageRequest::webRequestExecute() {
    // The request holds the transport only weakly, so it may be gone by now. The made-up answer
    // goes through OnTexture so that the duration and the completed flag are set as for a real
    // one.
    std::shared_ptr<RequestTransport> transport = cookieJar.lock();
    if (!transport) {
        engine::TextureResponse gone;
        gone.response.url = _url;
        gone.response.error = engine::HttpError::Aborted;
        gone.response.errorMessage = "the requester no longer exists";
        OnTexture(gone);
        return;
    }
    // A timeout of zero or less becomes 1 ms.
    const auto limit = std::chrono::milliseconds(timeout > 0 ? timeout : 1);
    // The answer comes back on the main thread; the runner polls for it.
    exchange_ = transport->client().DownloadTexture(
        _url, [self = std::static_pointer_cast<ImageRequest>(shared_from_this())](const engine::TextureResponse& r) {
            // The captured self shares ownership, so the request can't be destroyed while this
            // callback is still held.
            self->OnTexture(r);
        },
        limit);
    transport->Watch(exchange_, limit);
}

void ImageRequest::OnTexture(const engine::TextureResponse& result) {
    const engine::HttpResponse& response = result.response;
    responseStatusCode = response.status;
    if (response.Succeeded()) {
        engine::Log::Info(_url + ":\nSuccess");
    } else if (response.TransportOk()) {
        // A server that answered with an error status has its error text built from the number,
        // such as "HTTP/1.1 404"; a transport failure uses the client's own message.
        err = "HTTP/1.1 " + std::to_string(response.status);
        D::LogClientError(_url + ": HTTP Error: " + err, "default", nullptr);
    } else {
        err = response.errorMessage;
        D::LogClientError(_url + ": Error: " + err, "default", nullptr);
    }

    if (response.Succeeded() && result.image) {
        imageTexture = TextureOf(*result.image, _filename);
        // The copy is encoded anew as PNG whatever format arrived, so a file named "a.jpg" holds
        // PNG data too.
        lnFile = engine::render::EncodePng(*result.image);
        if (_save) {
            std::filesystem::path folder(_path);
            // Empty PNG data counts as not saved, and then no folder is made and no file written.
            bool saved = !lnFile.empty() && engine::Files::CreateDirectories(folder);
            if (saved) {
                auto target = engine::Paths::Join(folder, _filename);
                saved = target && engine::Files::WriteAtomic(
                                      *target, std::string_view(reinterpret_cast<const char*>(lnFile.data()),
                                                                lnFile.size()));
            }
            // The picture is still good for this run: it is delivered all the same.
            if (!saved) engine::Log::Warning("Unable to save!");
        }
        // The callback is moved out before it runs, so it is called at most once and may itself
        // clean up the request. A moved-from std::function has an unspecified value, hence the
        // explicit reset.
        if (ImageCallback done = std::move(_imgOnComplete)) {
            _imgOnComplete = nullptr;
            done(_filename, imageTexture);
        }
    } else if (response.Succeeded()) {
        D::LogClientError("ImageRequest: " + _url + " --> error processing texture", "default", nullptr);
        error = true;
    } else {
        error = true;
    }
    requestFailed = error;
    duration = (engine::DateTime::UtcNow() - start).Ticks() / engine::TimeSpan::TicksPerMillisecond;
    // Stored last, with release order: a thread that sees it true through an acquire load also
    // sees the texture, error and duration written above.
    completed.store(true, std::memory_order_release);
}

void ImageRequest::fireCallback() {
    // Success was already delivered in OnTexture. On failure both callbacks run, first the picture
    // callback with a null texture, then the error callback.
    if (!error) return;
    if (ImageCallback done = std::move(_imgOnComplete)) {
        _imgOnComplete = nullptr;
        done(_filename, nullptr);
    }
    if (std::function<void()> onError = std::move(onImageError)) {
        onImageError = nullptr;
        onError();
    }
}

void ImageRequest::Cleanup() {
    // Letting go of both callbacks frees whatever they captured and keeps a later fireCallback
    // from calling them.
    _imgOnComplete = nullptr;
    onImageError = nullptr;
    JsonRequest::Cleanup();
}

bool ImageRequest::ImageInLocal(const std::string& name) {
    auto file = engine::Paths::Join(ImageFolder(), name);
    // A name that yields no path counts as not present, and so does a folder of that name.
    return file && std::filesystem::is_regular_file(*file);
}

std::shared_ptr<engine::render::Texture> ImageRequest::LoadLocally(const std::string& /*address*/,
                                                                   const std::string& name) {
    auto file = engine::Paths::Join(ImageFolder(), name);
    auto image = file ? engine::render::LoadImageFile(file->string()) : std::nullopt;
    if (!image) {
        engine::Log::Warning("ImageRequest: no local picture " + name);
        return nullptr;
    }
    return TextureOf(*image, name);
}

bool ImageRequest::LoadFromPreCache(const std::string& name, std::shared_ptr<engine::render::Texture>& texture) {
    std::string stem = name;
    // "cat.png" is looked up as "cat" with each of the three endings, so a shipped JPEG can stand
    // in for it. Only a lower-case ".png" is cut, and the name ".png" alone leaves an empty stem,
    // which is refused below.
    if (stem.size() >= 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
    const std::string path = kPrecachedFolder + stem;
    if (stem.empty() || !engine::Resources::FindFile(path, {".png", ".jpg", ".jpeg"})) return false;
    auto bytes = engine::Resources::LoadBytes(path);
    auto image = bytes ? engine::render::DecodeImage(*bytes) : std::nullopt;
    if (!image) return false;
    // Set only on success, so the caller's texture is unchanged when this returns false. It
    // carries the full name, not the stem.
    texture = TextureOf(*image, name);
    return true;
}

}  // namespace harbrook::net
