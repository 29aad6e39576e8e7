/*
 * Loads a content bundle from its folder on disk, or downloads it over HTTP and writes that folder
 * first. A download fetches the manifest, then its files one after another into memory, and
 * touches the disk only when the last one has arrived. A shared job carries the progress from
 * callback to callback and holds the cache state weakly, so a download stops without an answer
 * once the cache is gone. Results leave through one function that gives the job's callback up
 * before running it, and a fresh download is read back through the same checks as an old copy.
 */
#include "platform/bundles/BundleCache.h"

#include <nlohmann/json.hpp>

#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/HttpClient.h"

namespace platform {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kManifestFile = "manifest.json";
// Applies to each request by itself: a bundle with three files makes four requests and may take
// longer than this in total.
constexpr auto kTimeout = std::chrono::seconds(30);
// A bundle lists a handful of assets; a manifest that lists thousands is broken.
constexpr size_t kMaxAssets = 512;

// A relative path whose every segment names a child: no "..", no absolute
// path, no empty segment, no backslash.
bool SafeRelative(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is noticed: "a/" yields "a" and then, at
    // start 2 with size 2, an empty segment that is checked as well. "a/b.png" yields "a" and
    // "b.png", then start becomes 8 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (!engine::Paths::IsSafeName(path.substr(start, end - start))) return false;
        if (path.substr(start, end - start).find('\\') != std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

// The assets of a manifest; nullopt (with the reason) when it is unusable.
std::optional<std::vector<BundleAsset>> ReadAssets(const Json& manifest, std::string& error) {
    // Text that failed to parse arrives here as a discarded value, which is no object either, so
    // broken JSON ends with this error.
    if (!manifest.is_object()) {
        error = "the manifest is not a JSON object";
        return std::nullopt;
    }
    auto list = manifest.find("assets");
    if (list == manifest.end() || !list->is_array()) {
        error = "the manifest has no \"assets\" list";
        return std::nullopt;
    }
    if (list->size() > kMaxAssets) {
        error = "the manifest lists too many assets";
        return std::nullopt;
    }
    std::vector<BundleAsset> assets;
    for (const Json& entry : *list) {
        // A missing field, a field that is no string and an entry that is no object all read as
        // "", so the checks below need to test only for empty.
        auto text = [&](const char* key) {
            auto it = entry.is_object() ? entry.find(key) : entry.end();
            return entry.is_object() && it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        BundleAsset asset{text("name"), text("kind"), text("file"), text("value")};
        // One unusable entry rejects the whole manifest; a bundle is never returned with some of
        // its assets left out.
        if (asset.name.empty() || asset.kind.empty()) {
            error = "an asset has no name or kind";
            return std::nullopt;
        }
        // A template needs a value and no file. Other kinds need a file path that passes
        // SafeRelative, because it is later appended both to the cache folder and to the download
        // address.
        const bool named = asset.kind == "template";
        if (named ? asset.value.empty() : !SafeRelative(asset.file)) {
            error = "asset \"" + asset.name + "\" has an unusable file";
            return std::nullopt;
        }
        // An empty file is how the later steps recognise an asset with nothing to fetch, write or
        // look for, so a path given with a template is dropped.
        if (named) asset.file.clear();
        assets.push_back(std::move(asset));
    }
    return assets;
}

}  // namespace

// ---- ContentBundle ----

ContentBundle::ContentBundle(std::string name, int version, fs::path folder, std::vector<BundleAsset> assets)
    : name_(std::move(name)), version_(version), folder_(std::move(folder)), assets_(std::move(assets)) {}

// The first match wins when kind and name occur twice. The pointer refers into this bundle and is
// valid only while the bundle lives.
const BundleAsset* ContentBundle::Find(std::string_view kind, std::string_view name) const {
    for (const BundleAsset& a : assets_)
        if (a.kind == kind && a.name == name) return &a;
    return nullptr;
}

fs::path ContentBundle::PathOf(const BundleAsset& asset) const {
    return asset.file.empty() ? fs::path() : folder_ / fs::path(asset.file);
}

// Reads the disk on each call. The bundle object holds paths, not contents, so the files must
// still be in the cache folder.
std::optional<std::string> ContentBundle::ReadFile(const BundleAsset& asset) const {
    if (asset.file.empty()) return std::nullopt;
    return engine::Files::ReadBytes(PathOf(asset));
}

// ---- BundleCache ----

struct detail::BundleCacheState {
    fs::path folder;
    engine::HttpClient http;
    int downloads = 0;

    // The folder of a name and version; nullopt for a name that is no plain file name.
    std::optional<fs::path> CopyFolder(const std::string& name, int version) const {
        // "starter" in version 3 lies in starter/v3 under the cache folder, so versions of one
        // bundle sit side by side.
        auto byName = engine::Paths::Join(folder, name);
        if (!byName) return std::nullopt;
        return *byName / ("v" + std::to_string(version));
    }

    // Although const, this can delete from disk: a copy with a bad manifest or a missing file is
    // removed, so that the next load downloads it again. IsCached goes through here too and has
    // the same effect.
    std::shared_ptr<const ContentBundle> LoadCopy(const std::string& name, int version) const {
        auto dir = CopyFolder(name, version);
        if (!dir) return nullptr;
        auto text = engine::Files::ReadText(*dir / kManifestFile);
        if (!text) return nullptr;
        Json manifest = Json::parse(*text, nullptr, false);
        std::string error;
        auto assets = ReadAssets(manifest, error);
        if (!assets) {
            engine::Log::Warning("BundleCache: dropping the damaged copy of " + name + ": " + error);
            engine::Files::Remove(*dir);
            return nullptr;
        }
        for (const BundleAsset& a : *assets)
            if (!a.file.empty() && !engine::Files::Exists(*dir / a.file)) {
                engine::Log::Warning("BundleCache: dropping the incomplete copy of " + name);
                engine::Files::Remove(*dir);
                return nullptr;
            }
        return std::make_shared<ContentBundle>(name, version, *dir, std::move(*assets));
    }
};

namespace {

// One download: the manifest, then each listed file in turn, then the copy.
struct Job {
    // Weak because the HTTP client, which belongs to the state, is handed callbacks that hold the
    // job; a strong pointer would let a pending request keep the state alive.
    std::weak_ptr<detail::BundleCacheState> cache;
    std::string url;
    std::string base;  // the manifest's folder address, ending in "/"
    std::string name;
    int version = 0;
    BundleCache::Done done;
    std::string manifestText;
    std::vector<BundleAsset> assets;
    std::vector<std::string> bytes;  // per asset, in order
    size_t next = 0;
};

void Finish(const std::shared_ptr<Job>& job, std::shared_ptr<const ContentBundle> bundle, const std::string& error) {
    // The callback leaves the job before it runs, so a second Finish on the same job does nothing.
    BundleCache::Done done = std::move(job->done);
    job->done = nullptr;
    if (done) done(std::move(bundle), error);
}

// Builds the copy in a neighbouring folder, such as v3.partial for v3, and renames it into place
// at the end. An interrupted write therefore leaves no half-filled v3.
void Store(const std::shared_ptr<Job>& job, detail::BundleCacheState& cache) {
    auto dir = cache.CopyFolder(job->name, job->version);
    // The name needs no second check: a job whose name gives no folder was already answered in
    // LoadFromCacheOrDownload.
    fs::path partial = *dir;
    partial += ".partial";
    engine::Files::Remove(partial);
    bool ok = engine::Files::CreateDirectories(partial);
    for (size_t i = 0; ok && i < job->assets.size(); ++i)
        if (!job->assets[i].file.empty())
            ok = engine::Files::WriteAtomic(partial / job->assets[i].file, job->bytes[i]);
    // The manifest goes last: a copy without it is never taken for a whole one.
    if (ok) ok = engine::Files::WriteAtomic(partial / kManifestFile, job->manifestText);
    if (ok) {
        // A rename cannot replace a folder that still has content, so the old copy has to go
        // first.
        engine::Files::Remove(*dir);
        std::error_code ec;
        fs::rename(partial, *dir, ec);
        ok = !ec;
    }
    if (!ok) {
        // Assets are read from the copy, so without one the load fails.
        engine::Files::Remove(partial);
        return Finish(job, nullptr, "the bundle could not be written to the cache");
    }
    Finish(job, cache.LoadCopy(job->name, job->version), "");
}

void FetchNext(const std::shared_ptr<Job>& job);

void OnFile(const std::shared_ptr<Job>& job, const engine::HttpResponse& response) {
    auto cache = job->cache.lock();
    if (!cache) return;
    const BundleAsset& asset = job->assets[job->next];
    if (!response.Succeeded())
        return Finish(job, nullptr,
                      "asset \"" + asset.name + "\": " +
                          (response.TransportOk() ? "HTTP " + std::to_string(response.status) : response.errorMessage));
    // Slots match the asset list by index; a template's slot stays empty.
    job->bytes[job->next] = response.body;
    ++job->next;
    FetchNext(job);
}

// Steps past templates, then requests one file or, with none left, stores the bundle. A bundle of
// templates alone is stored right after its manifest.
void FetchNext(const std::shared_ptr<Job>& job) {
    auto cache = job->cache.lock();
    if (!cache) return;
    while (job->next < job->assets.size() && job->assets[job->next].file.empty()) ++job->next;
    if (job->next >= job->assets.size()) return Store(job, *cache);
    engine::HttpRequest request;
    request.url = job->base + job->assets[job->next].file;
    request.timeout = kTimeout;
    // The captured pointer keeps the job alive between requests.
    cache->http.Send(std::move(request), [job](const engine::HttpResponse& r) { OnFile(job, r); });
}

void OnManifest(const std::shared_ptr<Job>& job, const engine::HttpResponse& response) {
    if (job->cache.expired()) return;
    if (!response.Succeeded())
        return Finish(job, nullptr,
                      response.TransportOk() ? "HTTP " + std::to_string(response.status) : response.errorMessage);
    Json manifest = Json::parse(response.body, nullptr, false);
    std::string error;
    auto assets = ReadAssets(manifest, error);
    if (!assets) return Finish(job, nullptr, error);
    // Kept as received, so the stored manifest is the server's text and not a re-serialised one.
    job->manifestText = response.body;
    job->assets = std::move(*assets);
    job->bytes.assign(job->assets.size(), std::string());
    FetchNext(job);
}

}  // namespace

BundleCache::BundleCache(fs::path cacheFolder) : impl_(std::make_shared<detail::BundleCacheState>()) {
    impl_->folder = std::move(cacheFolder);
}

BundleCache::~BundleCache() = default;

// "content/starter.json?v=2" gives "starter.json". The query goes first, as it may contain slashes
// itself; trailing slashes go next, so "content/starter/" gives "starter".
std::string BundleCache::NameOf(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    while (!url.empty() && url.back() == '/') url.remove_suffix(1);
    size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

void BundleCache::LoadFromCacheOrDownload(const std::string& url, int version, Done done) {
    auto job = std::make_shared<Job>();
    job->cache = impl_;
    job->url = url.substr(0, url.find_first_of("?#"));
    job->name = NameOf(url);
    job->version = version;
    job->done = std::move(done);
    if (!impl_->CopyFolder(job->name, version)) {
        // Answers come in a later frame, failures included.
        engine::MainThread::Post([job] { Finish(job, nullptr, "the address names no bundle"); });
        return;
    }
    if (auto held = impl_->LoadCopy(job->name, version)) {
        // The lambda holds the loaded bundle until the posted call runs, and the weak pointer
        // drops the answer if the cache is destroyed before that.
        engine::MainThread::Post([job, held, weak = std::weak_ptr<detail::BundleCacheState>(impl_)] {
            if (!weak.expired()) Finish(job, held, "");
        });
        return;
    }
    // Keeps everything up to the last slash: "content/starter.json" becomes "content/", to which
    // the asset paths are appended.
    job->base = job->url.substr(0, job->url.rfind('/') + 1);
    // Counts loads that went to the network, not requests: the files of a bundle add nothing.
    ++impl_->downloads;
    engine::HttpRequest request;
    // The manifest is requested with its query intact, whereas the file addresses are built from
    // the address without it.
    request.url = url;
    request.timeout = kTimeout;
    impl_->http.Send(std::move(request), [job](const engine::HttpResponse& r) { OnManifest(job, r); });
}

bool BundleCache::IsCached(const std::string& url, int version) const {
    return impl_->LoadCopy(NameOf(url), version) != nullptr;
}

void BundleCache::ClearCache() { engine::Files::Remove(impl_->folder); }

int BundleCache::DownloadsStarted() const { return impl_->downloads; }

const fs::path& BundleCache::cacheFolder() const { return impl_->folder; }

}  // namespace platform
