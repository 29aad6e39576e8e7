/*
 * Checks that image bytes become RGBA pixels or nothing, that DownloadTexture joins an HTTP fetch
 * to that decoding, and that host lookups answer yes or no. Encode() builds the PNG and JPEG
 * inputs at run time from one small pixel table, and the decoding tests compare against that table
 * or damage the encoded bytes. The download test pumps the main-thread queue until its callback
 * has filled a local variable, so one request finishes before the next starts.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestServer.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/net/HostLookup.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Image.h"
#include "engine/net/PumpMainThread.h"

using namespace engine;

namespace {

// A 3x2 picture with distinct, exactly representable pixels.
const std::uint8_t kPixels[] = {
    255, 0, 0, 255,   0, 255, 0, 255,   0, 0, 255, 255,
    255, 255, 255, 0, 10, 20, 30, 128,  0, 0, 0, 255,
};

// Goes through a temporary file that is read back and removed. The process id in its name keeps
// test processes running side by side from overwriting each other's picture.
std::string Encode(bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Rows are copied one at a time because the surface's pitch may be larger than the 12 bytes (3
    // pixels of 4 bytes) that a row uses.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, kPixels + y * 12, 12);
    const std::string path = std::filesystem::temp_directory_path() / ("hb-img-" + std::to_string(::getpid()) + (jpeg ? ".jpg" : ".png"));
    if (jpeg)
        IMG_SaveJPG(s, path.c_str(), 95);
    else
        IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove(path);
    return ss.str();
}

}  // namespace

TEST(DecodeImage, PngDecodesExactlyToRgba) {
    auto img = DecodeImage(Encode(false));
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(img->height, 2);
    ASSERT_EQ(img->pixels.size(), sizeof kPixels);
    EXPECT_TRUE(std::equal(img->pixels.begin(), img->pixels.end(), kPixels));
}

TEST(DecodeImage, JpegDecodesToOpaqueRgba) {
    auto img = DecodeImage(Encode(true));
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(img->height, 2);
    ASSERT_EQ(img->pixels.size(), 24u);
    // Visits the alpha bytes 3, 7, 11 up to 23. Colours are not compared because JPEG is lossy,
    // and the source pixel with alpha 0 must come back opaque too.
    for (size_t i = 3; i < img->pixels.size(); i += 4) EXPECT_EQ(img->pixels[i], 255);
}

TEST(DecodeImage, RefusesWhatIsNotASafePngOrJpeg) {
    const std::string png = Encode(false);
    std::string huge = png;
    // IHDR claims 100000 x 100000: refused from the header, never allocated.
    const char big[] = {0x00, 0x01, (char)0x86, (char)0xA0};
    // Width starts at byte 16, after the 8-byte signature, 4-byte chunk length and 4-byte chunk
    // type; height follows at byte 20. Both are big-endian, so 00 01 86 A0 reads as 100000.
    huge.replace(16, 4, big, 4);
    huge.replace(20, 4, big, 4);
    // PNG's signature over a drawing another decoder would take: only PNG's own decoder may read it.
    const std::string svgAsPng = std::string("\x89PNG\r\n\x1a\n", 8) +
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                                 "<rect width=\"64\" height=\"64\" fill=\"red\"/></svg>";
    // A JPEG whose frame (and so its size) sits behind bytes the header check cannot step over.
    const std::string jpeg = Encode(true);
    // The first two bytes are the JPEG start marker, so the data still looks like a JPEG before
    // the 64 filler bytes.
    const std::string jpegAfterJunk = jpeg.substr(0, 2) + std::string(64, 'x') + jpeg.substr(2);
    const std::string cases[] = {"", "not an image", png.substr(0, 8), png.substr(0, png.size() / 2), huge,
                                 "BM\x36\x00\x00\x00", "GIF89a", "\xFF\xD8\xFF", svgAsPng, jpegAfterJunk};
    for (const auto& c : cases) EXPECT_FALSE(DecodeImage(c).has_value()) << c.size();
}

TEST(DownloadTexture, DeliversDecodedPictureOrNoneOnTheMainThread) {
    Log::SetEcho(false);
    MainThread::Bind();
    nettest::TestServer server;
    const std::string png = Encode(false);
    server.server().Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    server.server().Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    // The body is a valid PNG, so a missing image here must come from the 404 status and not from
    // a failed decode.
    server.server().Get("/gone.png", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(png, "image/png");
    });
    server.Start();
    HttpClient client;
    struct Case {
        std::string path;
        bool image;
        int status;
    } cases[] = {{"/icon.png", true, 200}, {"/text", false, 200}, {"/gone.png", false, 404}};
    for (const auto& c : cases) {
        std::optional<TextureResponse> got;
        client.DownloadTexture(server.Url(c.path), [&](const TextureResponse& r) {
            EXPECT_TRUE(MainThread::IsMainThread());
            got = r;
        });
        // The callback writes to a local of this iteration, so the loop waits for it before moving
        // on.
        ASSERT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); })) << c.path;
        EXPECT_EQ(got->response.status, c.status) << c.path;
        EXPECT_EQ(got->image.has_value(), c.image) << c.path;
        if (got->image) {
            EXPECT_EQ(got->image->width, 3);
            EXPECT_TRUE(std::equal(got->image->pixels.begin(), got->image->pixels.end(), kPixels));
        }
    }
}

TEST(HostResolves, LocalNamesResolveAndBadOnesDoNot) {
    EXPECT_TRUE(HostResolves("localhost", std::chrono::seconds(5)));
    EXPECT_TRUE(HostResolves("127.0.0.1", std::chrono::seconds(5)));
    EXPECT_FALSE(HostResolves("", std::chrono::seconds(5)));
    // The .invalid top-level domain is reserved and never resolves.
    EXPECT_FALSE(HostResolves("name.invalid", std::chrono::seconds(5)));
    // The explicit length of 10 (5 + 1 + 4) keeps the embedded NUL; a C string would end at
    // "local".
    EXPECT_FALSE(HostResolves(std::string("local\0host", 10), std::chrono::seconds(5)));
}
