#pragma once
// A plain RGBA8 picture (straight alpha, rows top to bottom) and the codecs,
// resize, crop and comparison that screenshots and golden tests need.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, R G B A

    Image() = default;
    Image(int w, int h, Color fill = Color::clear());

    bool empty() const { return width <= 0 || height <= 0; }
    // Pixel data matches the size (the fields are public, so anyone can break that).
    bool valid() const {
        return width >= 0 && height >= 0 && pixels.size() == static_cast<size_t>(width) * height * 4;
    }
    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
};

// Larger pictures are refused when decoding (they would only exhaust memory).
inline constexpr uint32_t kMaxImageSide = 16384;
inline constexpr uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

// PNG or JPEG (whatever the bytes are). Returns nothing for unreadable or
// oversized data.
std::optional<Image> DecodeImage(const void* data, size_t size);
std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes);
std::optional<Image> LoadImageFile(const std::string& path);

// Empty result / false on failure; the reason goes to the log.
std::vector<uint8_t> EncodePng(const Image& image);
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 90);
bool SavePng(const Image& image, const std::string& path);

// Bilinear resample to the new size (pixel centres map onto pixel centres).
Image Resize(const Image& image, int width, int height);
// The part of the picture inside the rect (pixels, top-left origin), clamped to it.
Image Crop(const Image& image, int x, int y, int width, int height);

struct ImageDiff {
    bool sameSize = false;
    int differing = 0;          // pixels with some channel off by more than the tolerance
    double differingShare = 1;  // differing / pixel count
    int maxDelta = 255;         // largest channel difference seen
};
ImageDiff Compare(const Image& a, const Image& b, int tolerance);

}  // namespace engine::render
