/*
 * Runs picture downloads strictly one after another. DownloadAsset checks the name and waits two
 * frames, then the request either starts in Execute or joins queuedRequests. Success, failure and
 * the timeout in Watch all end in OnRequestComplete, which calls back and starts the next request.
 * The shared generation_ number tells the running request from settled ones, so each request is
 * completed at most once.
 */
#include "ui/themes/QueuedResourceDownloader.h"

#include <exception>

#include "core/net/ImageRequest.h"
#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"

using harbrook::net::ImageRequest;

void QueuedResourceDownloader::Init() { initialized = true; }

bool QueuedResourceDownloader::AcceptableName(std::string_view assetName) {
    // Refuses ".." anywhere, so even "a..b" fails. The name serves both as the local file name and
    // as the end of the address, so callers check it before either use.
    return engine::Paths::IsSafeName(assetName) && assetName.find('\\') == std::string_view::npos &&
           assetName.find("..") == std::string_view::npos;
}

// Appends the name directly to the base, adding no separator, so assetURL must already end with
// one if it needs it.
std::string QueuedResourceDownloader::AddressOf(const std::string& assetURL, const std::string& assetName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = assetURL;
    // Unsigned bytes keep the table index between 0 and 15 for non-ASCII text too. A space, 0x20,
    // gives 2 and 0, so "a b.png" becomes "a%20b.png".
    for (unsigned char c : assetName) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool QueuedResourceDownloader::AssetCached(const std::string& assetName) {
    return AcceptableName(assetName) && ImageRequest::ImageInLocal(assetName);
}

std::shared_ptr<engine::render::Texture> QueuedResourceDownloader::LoadLocally(const std::string& assetURL,
                                                                               const std::string& assetName) {
    if (!AcceptableName(assetName)) return nullptr;
    return ImageRequest::LoadLocally(assetURL, assetName);
}

void QueuedResourceDownloader::DownloadAsset(const std::string& assetName, const std::string& assetURL,
                                             RequestedResource::Callback callback) {
    if (!AcceptableName(assetName)) {
        engine::Log::Error("QueuedResourceDownloader: refused the asset name \"" + assetName + "\"");
        // A refused name calls back before DownloadAsset returns, while an accepted one calls back
        // after the two-frame wait at the earliest. Callers must cope with both.
        if (callback) callback(assetName, nullptr);
        return;
    }
    StartRoutine(QueueAfterTwoFrames(RequestedResource{assetURL, assetName, std::move(callback)}));
}

// Takes the request by value so that the coroutine owns it across the waits; a reference could
// outlive its source.
engine::Routine QueuedResourceDownloader::QueueAfterTwoFrames(RequestedResource request) {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    // Tested after the wait, not when the download was asked for. Of two requests made in one
    // frame, the first to resume starts and the second finds executing set and queues.
    if (executing)
        queuedRequests.push_back(std::move(request));
    else
        Execute(std::move(request));
}

// All state, including the watch, is set before ImageRequest::Start, because a request that fails
// at once may complete inside that call.
void QueuedResourceDownloader::Execute(RequestedResource request) {
    executing = true;
    const int generation = ++generation_;
    startedAt_ = engine::Time::realtimeSinceStartupAsDouble();
    const std::string address = AddressOf(request.assetURL, request.assetName);
    // Copied before the request is moved into currentRequest, since the failure callback still
    // needs the name.
    const std::string name = request.assetName;
    currentRequest = std::move(request);
    // The callbacks test this reference before use, so a completion arriving when it no longer
    // holds the component does nothing.
    engine::Ref<QueuedResourceDownloader> self(this);
    StartRoutine(Watch(generation));
    // A request that cannot start (no connection) completes as failed, like one that fails later.
    ImageRequest::Start(
        address, name,
        [self, generation](const std::string& assetName, const std::shared_ptr<engine::render::Texture>& texture) {
            if (self) self->OnRequestComplete(generation, assetName, texture);
        },
        [self, generation, name] {
            if (self) self->OnRequestComplete(generation, name, nullptr);
        },
        true, false, true, true);
}

engine::Routine QueuedResourceDownloader::Watch(int generation) {
    // Wakes when the request is settled or its time is up. Started at 100 with a limit of 20
    // seconds, it times out from 120 on. The limit is read at each check, so a change also affects
    // the running download.
    co_await engine::Until{[this, generation] {
        return generation_ != generation || !currentRequest ||
               engine::Time::realtimeSinceStartupAsDouble() - startedAt_ >= timeoutSeconds;
    }};
    if (generation_ == generation && currentRequest) {
        const std::string name = currentRequest->assetName;  // a copy: completion moves the request away
        engine::Log::Warning("QueuedResourceDownloader: " + name + " timed out");
        OnRequestComplete(generation, name, nullptr);
    }
}

void QueuedResourceDownloader::OnRequestComplete(int generation, const std::string& assetName,
                                                 const std::shared_ptr<engine::render::Texture>& texture) {
    // Late or repeated completions of a request already settled are dropped.
    if (generation != generation_ || !currentRequest) return;
    // The request is taken out and the generation raised before the callback runs, so a second
    // completion arriving meanwhile is dropped. For example, a request started as generation 1
    // settles to 2 and the next starts as 3; a late answer carrying 1 matches neither.
    RequestedResource done = std::move(*currentRequest);
    currentRequest.reset();
    ++generation_;
    if (done.callback) {
        // An exception derived from std::exception must not escape here, or the queue below would
        // stop with executing still set.
        try {
            done.callback(assetName, texture);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("QueuedResourceDownloader: the callback of ") + assetName +
                               " failed: " + e.what());
        }
    }
    if (!queuedRequests.empty()) {
        RequestedResource next = std::move(queuedRequests.front());
        queuedRequests.pop_front();
        // executing stays true between requests, so a newcomer can't overtake the queue.
        Execute(std::move(next));
    } else {
        executing = false;
    }
}
