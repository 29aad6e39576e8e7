/*
 * Turns PNG and JPEG bytes into RGBA8 pictures and back, and resizes, crops and compares such
 * pictures. Decoding goes by the leading bytes, reads the dimensions from the header and checks
 * them before SDL_image sees the data. Encoding lends the pixels to an SDL surface and has
 * SDL_image write through a small stream that fills a byte vector. Pixel access through at() has
 * no bounds check, so the functions here test valid() and the coordinates before they use it.
 */
#include "engine/render/Image.h"
#include "engine/render/RgbPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/SdlSupport.h"

namespace engine::render {

namespace {

// Rounds to nearest after clamping, so 0.5 becomes 128 and 1.7 becomes 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Copies any SDL surface into an RGBA8 image.
std::optional<Image> FromSurface(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

// A surface viewing the image's pixels (no copy); the image must outlive it.
SDL_Surface* ViewSurface(const Image& image) {
    // SDL takes a non-const pointer even for a surface that is only read, hence the cast. The
    // savers must not write to it.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height,
                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// SDL_RWops that writes into a byte vector.
struct VecSink {
    // Borrowed: the vector belongs to Encode and must outlive the stream.
    std::vector<uint8_t>* buf;
    Sint64 pos = 0;
};
VecSink& Sink(SDL_RWops* ctx) { return *static_cast<VecSink*>(ctx->hidden.unknown.data1); }
Sint64 VecSize(SDL_RWops* ctx) { return static_cast<Sint64>(Sink(ctx).buf->size()); }
// Any whence other than SET or CUR counts from the end. A target before the start fails and leaves
// the position alone; one past the end is allowed, and the next write fills the gap with zeros.
Sint64 VecSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
    VecSink& s = Sink(ctx);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.pos : static_cast<Sint64>(s.buf->size());
    if (base + offset < 0) return -1;
    s.pos = base + offset;
    return s.pos;
}
size_t VecRead(SDL_RWops* ctx, void* dst, size_t size, size_t n) {
    VecSink& s = Sink(ctx);
    if (size == 0 || s.pos >= static_cast<Sint64>(s.buf->size())) return 0;
    // Only whole items are read. With 10 bytes in the buffer, position 4 and size 4, six bytes
    // remain, so one item is copied and the position becomes 8.
    size_t count = std::min(n, (s.buf->size() - static_cast<size_t>(s.pos)) / size);
    std::memcpy(dst, s.buf->data() + s.pos, count * size);
    s.pos += static_cast<Sint64>(count * size);
    return count;
}
// Overwrites what is already there and grows the vector only when the write runs past its end.
// Writing 8 bytes at position 4 of a 6-byte buffer resizes it to 12.
size_t VecWrite(SDL_RWops* ctx, const void* src, size_t size, size_t n) {
    VecSink& s = Sink(ctx);
    size_t bytes = size * n;
    size_t end = static_cast<size_t>(s.pos) + bytes;
    if (s.buf->size() < end) s.buf->resize(end);
    if (bytes) std::memcpy(s.buf->data() + s.pos, src, bytes);
    s.pos = static_cast<Sint64>(end);
    return n;
}
// Frees the position record and the SDL_RWops itself, but leaves the vector with its bytes to the
// caller.
int VecClose(SDL_RWops* ctx) {
    delete &Sink(ctx);
    SDL_FreeRW(ctx);
    return 0;
}

SDL_RWops* VectorWriter(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = VecSize;
    rw->seek = VecSeek;
    rw->read = VecRead;
    rw->write = VecWrite;
    rw->close = VecClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Released by VecClose, so the stream has to be closed exactly once.
    rw->hidden.unknown.data1 = new VecSink{out};
    return rw;
}

// Shared frame of the encoders. The save callback returns 0 on success and is responsible for
// closing the stream, which the callers do by passing 1 as the free argument; only the surface is
// released here.
template <typename Save>
std::vector<uint8_t> Encode(const Image& image, const char* what, Save save) {
    std::vector<uint8_t> out;
    if (image.empty() || !image.valid()) {
        Log::Error(std::string("Cannot encode an empty image as ") + what);
        return out;
    }
    detail::EnsureImageCodecs();
    SDL_Surface* surface = ViewSurface(image);
    SDL_RWops* rw = surface ? VectorWriter(&out) : nullptr;
    if (!surface || !rw || save(surface, rw) != 0) {
        Log::Error(std::string(what) + " encoding failed: " + SDL_GetError());
        // Drops bytes written before the failure, so that an empty vector means failure to the
        // callers.
        out.clear();
    }
    if (surface) SDL_FreeSurface(surface);
    return out;
}

// Picture size from a PNG or JPEG header, so oversized pictures are refused
// before anything is allocated for them. False when the header is not found.
bool HeaderSize(const uint8_t* p, size_t n, uint32_t& w, uint32_t& h) {
    auto be32 = [&](size_t i) { return (uint32_t(p[i]) << 24) | (uint32_t(p[i + 1]) << 16) | (uint32_t(p[i + 2]) << 8) | p[i + 3]; };
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach to the end of the two sizes, which are read at offsets 16 and 20.
    if (n >= 24 && std::memcmp(p, png, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        w = be32(16);
        h = be32(20);
        return true;
    }
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
        size_t i = 2;
        // Walks the JPEG segments one after another. The bound keeps every read up to p[i + 8]
        // inside the data.
        while (i + 9 < n) {
            if (p[i] != 0xFF) return false;
            uint8_t marker = p[i + 1];
            // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
            if (marker == 0xFF) { ++i; continue; }
            size_t len = (size_t(p[i + 2]) << 8) | p[i + 3];
            // Start-of-frame markers carry the size; C4, C8 and CC are other tables.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                // The frame header stores the height before the width.
                h = (uint32_t(p[i + 5]) << 8) | p[i + 6];
                w = (uint32_t(p[i + 7]) << 8) | p[i + 8];
                return true;
            }
            // A segment's length includes its own two bytes, so less than 2 is malformed. A
            // segment at offset 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
            if (len < 2) return false;
            i += 2 + len;
        }
    }
    return false;
}

}  // namespace

Image::Image(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
    // Widening before the multiplication keeps large sizes from overflowing int. Negative sizes
    // were already turned into 0, which gives an empty picture.
    pixels.resize(static_cast<size_t>(width) * height * 4);
    uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], px, 4);
}

Color Image::GetPixel(int x, int y) const {
    // Outside the picture, or when the pixel data does not match the size, the result is the clear
    // colour and at() is not reached.
    if (x < 0 || y < 0 || x >= width || y >= height || !valid()) return Color::clear();
    const uint8_t* p = at(x, y);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height || !valid()) return;
    uint8_t* p = at(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::optional<Image> DecodeImage(const void* data, size_t size) {
    // The upper limit is there because SDL_RWFromConstMem takes the size as an int.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const bool png = size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpeg = size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!png && !jpeg) return std::nullopt;
    // The size must be known before decoding: a header the check cannot read
    // (the decoder may still skip to a frame further on) is refused too.
    uint32_t w = 0, h = 0;
    if (!HeaderSize(bytes, size, w, h)) {
        Log::Warning("Picture refused: its size is not where the format puts it");
        return std::nullopt;
    }
    // The product is taken in 64 bits. 8192x8192 is exactly the pixel limit and passes;
    // 16384x16384 is refused although each side is allowed.
    if (w > kMaxImageSide || h > kMaxImageSide || uint64_t(w) * h > kMaxImagePixels) {
        Log::Warning("Picture of " + std::to_string(w) + "x" + std::to_string(h) + " refused: too large");
        return std::nullopt;
    }
    detail::EnsureImageCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return std::nullopt;
    // The format's own loader: detection over every format the library knows
    // would let PNG-looking bytes reach another decoder (SVG, TGA, ...).
    SDL_Surface* surface = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The loaders leave the stream open, so it is closed here whether or not they succeeded.
    SDL_RWclose(rw);
    // A failed load gives a null surface, which FromSurface turns into an empty optional.
    auto img = FromSurface(surface);
    if (surface) SDL_FreeSurface(surface);
    return img;
}

std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes) { return DecodeImage(bytes.data(), bytes.size()); }

// Reads the whole file into memory first. A file that cannot be opened and one with no bytes both
// give nothing.
std::optional<Image> LoadImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeImage(bytes);
}

std::vector<uint8_t> EncodePng(const Image& image) {
    return Encode(image, "PNG", [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

// Like EncodePng, but converts to 24-bit RGB first, so the file carries no alpha channel.
std::vector<uint8_t> EncodePngRgb(const Image& image) {
    return Encode(image, "PNG", [](SDL_Surface* s, SDL_RWops* rw) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        if (!rgb) {
            // The saver that would close the stream is not reached on this path, so it is closed
            // by hand. The -1 makes Encode log the error and return nothing.
            SDL_RWclose(rw);
            return -1;
        }
        const int result = IMG_SavePNG_RW(rgb, rw, 1);
        SDL_FreeSurface(rgb);
        return result;
    });
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
    // Out-of-range qualities are pulled to the nearest end, so 0 becomes 1 and 150 becomes 100.
    quality = Mathf::Clamp(quality, 1, 100);
    return Encode(image, "JPEG", [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 1, quality); });
}

bool SavePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    // Write beside the target and rename, so a reader never sees half a file.
    std::string tmp = path + ".tmp";
    {
        // The stream lives in its own block so that it is closed, and its buffer written out,
        // before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            Log::Error("Cannot write " + path);
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot write " + path);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

Image Resize(const Image& image, int width, int height) {
    Image out(width, height);
    // Bad input gives a picture of the requested size that is fully transparent.
    if (image.empty() || !image.valid() || out.empty()) return out;
    float sx = static_cast<float>(image.width) / width, sy = static_cast<float>(image.height) / height;
    // Premultiplied interpolation keeps transparent neighbours from darkening edges.
    for (int y = 0; y < height; ++y) {
        // Maps the centre of an output row into the source. Going from 4 rows to 2, row 0 lands on
        // 0.5 (halfway between rows 0 and 1) and row 1 on 2.5. The clamp repeats the border row
        // when enlarging.
        float fy = Mathf::Clamp((y + 0.5f) * sy - 0.5f, 0.0f, image.height - 1.0f);
        int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, image.height - 1);
        float ty = fy - y0;
        for (int x = 0; x < width; ++x) {
            float fx = Mathf::Clamp((x + 0.5f) * sx - 0.5f, 0.0f, image.width - 1.0f);
            int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, image.width - 1);
            float tx = fx - x0;
            float acc[4] = {0, 0, 0, 0};
            const uint8_t* p[4] = {image.at(x0, y0), image.at(x1, y0), image.at(x0, y1), image.at(x1, y1)};
            // The four weights add up to 1, so a flat area keeps its value.
            float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            for (int k = 0; k < 4; ++k) {
                // Each colour counts in proportion to its alpha. Mixing opaque red and a fully
                // transparent pixel half and half gives alpha 128, while dividing by the summed
                // alpha keeps red at 255.
                float a = p[k][3] * w[k];
                acc[0] += p[k][0] * a;
                acc[1] += p[k][1] * a;
                acc[2] += p[k][2] * a;
                acc[3] += a;
            }
            uint8_t* o = out.at(x, y);
            // With no alpha at all there is nothing to divide by, and the colour stays at the
            // zeros the picture was created with.
            if (acc[3] > 0) {
                for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::lround(std::min(255.0f, acc[c] / acc[3])));
            }
            o[3] = static_cast<uint8_t>(std::lround(std::min(255.0f, acc[3])));
        }
    }
    return out;
}

Image Crop(const Image& image, int x, int y, int width, int height) {
    if (!image.valid()) return Image();
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // The right edge is measured from the original x, not the clamped one: x -2 with width 5
    // leaves columns 0 to 2, three pixels wide.
    int x1 = std::min(image.width, x + std::max(0, width)), y1 = std::min(image.height, y + std::max(0, height));
    // No overlap gives a 0x0 picture.
    if (x1 <= x0 || y1 <= y0) return Image();
    Image out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        std::memcpy(out.at(0, row - y0), image.at(x0, row), static_cast<size_t>(out.width) * 4);
    return out;
}

ImageDiff Compare(const Image& a, const Image& b, int tolerance) {
    ImageDiff diff;
    diff.sameSize = a.width == b.width && a.height == b.height && !a.empty() && a.valid() && b.valid();
    // Pictures of different size, empty or invalid keep the worst-case defaults: share 1 and
    // largest difference 255.
    if (!diff.sameSize) return diff;
    diff.maxDelta = 0;
    size_t count = static_cast<size_t>(a.width) * a.height;
    for (size_t i = 0; i < count; ++i) {
        int worst = 0;
        // The worst channel decides for the whole pixel. Differences of 0, 1, 3 and 0 at tolerance
        // 2 count as one differing pixel, not more.
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]));
        diff.maxDelta = std::max(diff.maxDelta, worst);
        if (worst > tolerance) ++diff.differing;
    }
    diff.differingShare = static_cast<double>(diff.differing) / static_cast<double>(count);
    return diff;
}

}  // namespace engine::render
