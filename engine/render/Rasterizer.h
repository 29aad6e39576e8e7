#pragma once
// The software rasteriser behind the offscreen and window backends: draws a
// DrawList into a premultiplied RGBA8 frame with anti-aliased edges, bilinear
// sampling, 9-slicing, fills and rect clipping.
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace engine::render {

namespace detail {
struct Tap;
}
class DrawList;
class Texture;
struct Image;
struct Quad;
struct TextDraw;

struct RasterStats {
    int lists = 0;
    int quads = 0;
    int glyphs = 0;
};

class Rasterizer {
public:
    Rasterizer();
    ~Rasterizer();

    void Begin(int width, int height, Color clear);
    void Draw(const DrawList& list);
    int width() const;
    int height() const;
    const Texture& frame() const { return *frame_; }
    Image Snapshot() const;  // straight alpha
    // Exchanges the frame buffer with another one (double buffering without copies).
    void SwapFrame(std::unique_ptr<Texture>& other);
    const RasterStats& stats() const { return stats_; }

private:
    struct Bounds {
        int x0, y0, x1, y1;
    };
    struct Job;
    void DrawQuad(const Quad& q);
    void DrawText(const TextDraw& t);
    void Rasterize(const Job& job);

    std::unique_ptr<Texture> frame_;
    std::vector<Bounds> clips_;
    // Scratch for the per-column work of a quad, kept to avoid reallocating.
    std::vector<uint32_t> colCover_;
    std::vector<detail::Tap> colTap_;
    RasterStats stats_;
};

}  // namespace engine::render
