#pragma once
// Downloads remote pictures one at a time in request order and keeps each as a
// file of the local image store, so a name is fetched once per installation.
// Names must be plain file names: anything with a path separator or ".." is
// refused with a failed callback. A download that has not finished after
// `timeoutSeconds` (engine clock) completes as failed, and the queue moves on.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/Singletons.h"
#include "engine/routine/Routine.h"

namespace engine::render {
class Texture;
}

class RequestedResource {
public:
    using Callback = std::function<void(const std::string& assetName, const std::shared_ptr<engine::render::Texture>&)>;

    std::string assetURL;
    std::string assetName;
    Callback callback;
};

class QueuedResourceDownloader : public MonoSingletonSelfGenerating<QueuedResourceDownloader> {
public:
    static inline float timeoutSeconds = 20;

    bool initialized = false;
    std::deque<RequestedResource> queuedRequests;
    bool executing = false;
    std::optional<RequestedResource> currentRequest;

    void Init();
    // The local file exists.
    static bool AssetCached(const std::string& assetName);
    static std::shared_ptr<engine::render::Texture> LoadLocally(const std::string& assetURL,
                                                                const std::string& assetName);
    void DownloadAsset(const std::string& assetName, const std::string& assetURL, RequestedResource::Callback callback);

    // Plain file names only (no separator, "..", or empty name).
    static bool AcceptableName(std::string_view assetName);
    // The address of a name below a base: the name percent-encoded.
    static std::string AddressOf(const std::string& assetURL, const std::string& assetName);

private:
    engine::Routine QueueAfterTwoFrames(RequestedResource request);
    engine::Routine Watch(int generation);
    void Execute(RequestedResource request);
    void OnRequestComplete(int generation, const std::string& assetName,
                           const std::shared_ptr<engine::render::Texture>& texture);

    int generation_ = 0;
    double startedAt_ = 0;
};
