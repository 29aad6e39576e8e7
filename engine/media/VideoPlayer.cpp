/*
 * Simulates video playback: it keeps time, state and events as a player would, but decodes nothing
 * and shows one fixed placeholder picture. Play on an unprepared player calls Prepare, which looks
 * up the source through Resolve and sets a due time; TickAll later calls FinishPreparing, which
 * publishes the result or the error and starts playback if it was asked for. From then on TickAll
 * drives Advance, which loops or ends the video. Stop drops the prepared state, so the next Play
 * goes through the whole path again.
 */
#include "engine/media/VideoPlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/media/MediaSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/render/TextureRegistry.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::vector<VideoPlayer*>& LiveVideoPlayers() {
    static std::vector<VideoPlayer*> all;
    return all;
}

void Untrack(VideoPlayer* v) {
    auto& all = LiveVideoPlayers();
    // Does nothing when the player is not listed, so OnDisable and the destructor can both call
    // it.
    all.erase(std::remove(all.begin(), all.end(), v), all.end());
}

// Both values are shared by all players. The length applies when no sidecar gives one, and it is
// read when the source is resolved, so a later change leaves prepared players as they are.
double g_prepareDelay = 0.1;
double g_defaultLength = 10.0;

const std::vector<std::string>& VideoExtensions() {
    static const std::vector<std::string> ext{".mp4", ".webm", ".mov", ".m4v", ".ogv"};
    return ext;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the cast
    // to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The scheme of "scheme://rest" or "scheme:rest" (letters, digits, + - .), else empty.
std::string SchemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        // A slash before the colon ends up here, so "clips/a:b" has no scheme and is taken as a
        // content path. A drive letter passes as a scheme: "C:/a.mp4" gives "c", which Resolve
        // rejects as unsupported.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return Lower(url.substr(0, colon));
}

// A path below `root` (after resolving "." and ".." and links that exist).
bool Inside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts don't exist, so a missing file gets past
    // this check and is reported as not found by the caller.
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // a trailing separator
        // Comparing whole path elements, not text, keeps "content2/a" from matching the root
        // "content".
        if (pi == p.end() || *pi != *ri) return false;
    }
    return true;
}

void ReadSidecar(const fs::path& file, double& length, double& frameRate, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches; an empty or unreadable file ends the same way.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("Video sidecar " + file.filename().string() + " is not a JSON object; defaults used");
        return;
    }
    auto num = [&](const char* key, double lo, double hi, double& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // A missing key keeps the default silently, while a wrong type or a value out of range
        // keeps it with a warning. The limits themselves are allowed, so a length of 0 is valid,
        // but a frame rate below 1 is not, as SetFrame divides by it.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
            Log::Warning(std::string("Video sidecar ") + file.filename().string() + ": bad \"" + key + "\"");
            return;
        }
        out = it->get<double>();
    };
    num("length", 0, 24 * 3600, length);
    num("frameRate", 1, 240, frameRate);
    // num writes doubles, so the sizes pass through temporaries and lose any fraction: 640.9
    // becomes 640.
    double w = width, h = height;
    num("width", 1, 8192, w);
    num("height", 1, 8192, h);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

std::shared_ptr<render::Texture> MakePlaceholder() {
    const int w = 320, h = 180;
    auto tex = render::TextureRegistry::Make(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f, ring = 44;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = tex->at(x, y);
            // Dark backdrop, a light disc and a dark play triangle on it.
            float v = 0.13f + 0.05f * static_cast<float>(y) / h;
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= ring * ring) v = 0.92f;
            // Triangle pointing right: x from -14 to +20, half height shrinking to 0.
            float tx = dx + 14;
            // The half height is 20 at tx = 0, 10 at tx = 17 and 0 at tx = 34, the tip. This test
            // comes after the disc's so that the triangle is drawn over it.
            if (tx >= 0 && tx <= 34 && std::fabs(dy) <= 20.0f * (1.0f - tx / 34.0f)) v = 0.16f;
            uint8_t c = static_cast<uint8_t>(std::lround(v * 255));
            px[0] = c;
            px[1] = c;
            // Blue is 10 higher for a cool tint, capped at 255: the disc's 0.92 gives 235 for red
            // and green and 245 for blue.
            px[2] = static_cast<uint8_t>(std::min(255, c + 10));
            px[3] = 255;
        }
    return tex;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() { Untrack(this); }

double VideoPlayer::prepareDelay() { return g_prepareDelay; }
void VideoPlayer::SetPrepareDelay(double seconds) { g_prepareDelay = std::max(0.0, seconds); }
double VideoPlayer::defaultLength() { return g_defaultLength; }
void VideoPlayer::SetDefaultLength(double seconds) { g_defaultLength = std::max(0.0, seconds); }

std::shared_ptr<const render::Texture> VideoPlayer::PlaceholderFrame() {
    // Built on the first call and then shared by all players, so it must stay const.
    static std::shared_ptr<const render::Texture> frame = MakePlaceholder();
    return frame;
}

void VideoPlayer::SetSource(VideoSource s) {
    if (s == source_) return;
    Stop();
    source_ = s;
}

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    // Only the source in use matters: changing the URL while a clip plays leaves the clip running.
    if (source_ == VideoSource::Url) Stop();
    url_ = std::move(url);
}

void VideoPlayer::SetClip(std::string path) {
    if (path == clip_) return;
    if (source_ == VideoSource::VideoClip) Stop();
    clip_ = std::move(path);
}

// Works out what Prepare will report without changing the player. The error text is set on each
// failing path, and ok only once the source is accepted.
VideoPlayer::Probe VideoPlayer::Resolve() const {
    Probe r;
    r.length = g_defaultLength;
    const std::string& ref = source_ == VideoSource::Url ? url_ : clip_;
    if (ref.empty()) {
        r.error = source_ == VideoSource::Url ? "No URL set" : "No video clip set";
        return r;
    }
    std::string scheme = SchemeOf(ref);
    // Nothing is fetched for a web address; it is accepted as it stands, with the default length
    // and the Probe's own frame rate and size.
    if (scheme == "http" || scheme == "https") {
        r.ok = true;
        return r;
    }

    fs::path file;
    fs::path sidecar;
    if (scheme == "file") {
        // Drops the five characters of "file:" and then a double slash if one follows, so that an
        // absolute path keeps its leading slash.
        std::string p = ref.substr(5);
        if (p.rfind("//", 0) == 0) p = p.substr(2);
        fs::path path(p);
        if (!Inside(path, Resources::contentRoot())) {
            r.error = "Video outside the content folder: " + ref;
            return r;
        }
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            r.error = "Video not found: " + ref;
            return r;
        }
        file = path;
        sidecar = fs::path(path).replace_extension(".json");
    } else if (!scheme.empty()) {
        r.error = "Unsupported URL scheme \"" + scheme + "\": " + ref;
        return r;
    } else {
        // A content path, with or without a video extension.
        std::string stem = ref;
        // Matching is done in lower case but the cut is made on the original text:
        // "Clips/Intro.MP4" becomes "Clips/Intro". A name that is nothing but an extension is left
        // whole, as the size must be greater.
        std::string lower = Lower(ref);
        for (const auto& ext : VideoExtensions())
            if (lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0) {
                stem = ref.substr(0, ref.size() - ext.size());
                break;
            }
        auto found = Resources::FindFile(stem, VideoExtensions());
        if (!found) {
            r.error = "Video not found: " + ref;
            return r;
        }
        file = *found;
        if (auto sc = Resources::FindFile(stem, {".json"})) sidecar = *sc;
    }
    std::error_code ec;
    // The sidecar is optional; without it the defaults in r stand.
    if (!sidecar.empty() && fs::is_regular_file(sidecar, ec)) ReadSidecar(sidecar, r.length, r.frameRate, r.width, r.height);
    r.ok = true;
    return r;
}

void VideoPlayer::Prepare() {
    if (!isActiveAndEnabled()) {
        Log::Warning("VideoPlayer.Prepare on an inactive player (" + gameObject().name() + ")");
        return;
    }
    if (preparing_) return;
    // The lookup happens now, but its result, failure included, is held until FinishPreparing, so
    // listeners added right after this call still get the event.
    pending_ = Resolve();
    preparing_ = true;
    // Unscaled time lets preparation finish even while game time is stopped.
    prepareDue_ = Time::unscaledTimeAsDouble() + g_prepareDelay;
    // Even with a delay of 0, preparation ends on a later frame, never inside the call.
    startFrame_ = Time::frameCount();
}

void VideoPlayer::FinishPreparing() {
    // Cleared before any event, so that a listener can call Prepare again.
    preparing_ = false;
    Ref<VideoPlayer> self(this);
    if (!pending_.ok) {
        prepared_ = false;
        playAfterPrepare_ = false;
        // A copy, because a listener that calls Prepare replaces pending_ while the message is
        // still being passed around.
        std::string message = pending_.error;
        Log::Error("VideoPlayer: " + message);
        errorReceived_.Invoke(*this, message);
        return;
    }
    prepared_ = true;
    length_ = pending_.length;
    frameRate_ = pending_.frameRate;
    width_ = pending_.width;
    height_ = pending_.height;
    // Preparing again may find a shorter video than the one the time was set for.
    if (time_ > length_) time_ = length_;
    if (RawImage* img = target_.get()) img->SetTexture(PlaceholderFrame());
    prepareCompleted_.Invoke(*this);
    if (!self) return;
    // Read after the event, so a Stop made by a listener cancels the start.
    if (playAfterPrepare_) {
        playAfterPrepare_ = false;
        StartPlaying();
    }
}

void VideoPlayer::StartPlaying() {
    // Playing again after the end starts over, while a paused video goes on from where it was.
    if (time_ + Time::kEpsilon >= length_) time_ = 0;
    playing_ = true;
    paused_ = false;
    startFrame_ = Time::frameCount();
    started_.Invoke(*this);
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("VideoPlayer.Play on an inactive player (" + gameObject().name() + ")");
        return;
    }
    if (playing_) return;
    if (!prepared_) {
        // If preparation is already running, Prepare returns at once and this flag alone makes
        // playback follow it.
        playAfterPrepare_ = true;
        Prepare();
        return;
    }
    StartPlaying();
}

void VideoPlayer::Pause() {
    if (playing_) {
        playing_ = false;
        paused_ = true;
    } else if (preparing_) {
        // Preparation itself carries on; only the start that was to follow is dropped.
        playAfterPrepare_ = false;
    }
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    preparing_ = false;
    // The result belongs to the old source or session, so it goes too. No event is raised here.
    prepared_ = false;
    playAfterPrepare_ = false;
    time_ = 0;
}

void VideoPlayer::SetTime(double seconds) {
    // The length is unknown until prepared, so before that each seek lands on 0.
    double len = prepared_ ? length_ : 0.0;
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, len);
}

int64_t VideoPlayer::frame() const {
    if (!prepared_) return -1;
    // The small addition makes up for rounding: frame 29 at 100 frames per second is stored as
    // 0.29, and 0.29 * 100 comes out just below 29, which floor alone would turn into 28.
    return static_cast<int64_t>(std::floor(time_ * frameRate_ + 1e-6));
}

void VideoPlayer::SetFrame(int64_t f) { SetTime(static_cast<double>(std::max<int64_t>(0, f)) / frameRate_); }

uint64_t VideoPlayer::frameCount() const {
    return prepared_ ? static_cast<uint64_t>(std::llround(length_ * frameRate_)) : 0;
}

std::shared_ptr<const render::Texture> VideoPlayer::texture() const {
    return prepared_ ? PlaceholderFrame() : nullptr;
}

void VideoPlayer::SetTargetImage(RawImage* image) {
    target_ = image;
    // An image set before preparation gets its texture in FinishPreparing instead.
    if (image && prepared_) image->SetTexture(PlaceholderFrame());
}

void VideoPlayer::Advance(double dt) {
    time_ += dt;
    if (time_ + Time::kEpsilon < length_) return;
    if (looping_ && length_ > 0) {
        // With length 10, a step of 0.3 from 9.9 goes on at 0.2.
        time_ = MediaSystem::Wrap(time_, length_);
    } else {
        time_ = length_;
        // The player stays prepared at the end, so Play can start it again without a new lookup.
        playing_ = false;
    }
    // Raised both on looping and on ending, and last, since a listener may destroy the player.
    loopPointReached_.Invoke(*this);
}

void VideoPlayer::TickAll() {
    // Events raised in the loop may add, remove or destroy players, so it walks a copy of the live
    // list.
    std::vector<Ref<VideoPlayer>> all(LiveVideoPlayers().begin(), LiveVideoPlayers().end());
    const double now = Time::unscaledTimeAsDouble();
    for (auto& ref : all) {
        VideoPlayer* v = ref.get();
        if (!v || !v->isActiveAndEnabled()) continue;
        if (v->preparing_ && v->startFrame_ < Time::frameCount() && now + Time::kEpsilon >= v->prepareDue_) {
            v->FinishPreparing();
            continue;  // playing starts on the next frame
        }
        if (v->playing_ && v->startFrame_ < Time::frameCount()) v->Advance(MediaSystem::DeltaTime(true));
    }
}

void VideoPlayer::CopyStateFrom(const Component& original) {
    const auto* o = dynamic_cast<const VideoPlayer*>(&original);
    if (!o) return;
    // Playback state, target image and listeners are not copied, so a copy has to prepare for
    // itself.
    source_ = o->source_;
    url_ = o->url_;
    clip_ = o->clip_;
    looping_ = o->looping_;
    playOnAwake_ = o->playOnAwake_;
}

void VideoPlayer::OnEnable() {
    MediaSystem::Install();
    auto& v = LiveVideoPlayers();
    // Listed once only, or each tick would advance the time twice.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    if (playOnAwake_) Play();
}

void VideoPlayer::OnDisable() {
    Untrack(this);
    // Disabling loses the position and the prepared state; enabling again starts playback only
    // with playOnAwake_.
    Stop();
}

}  // namespace engine
