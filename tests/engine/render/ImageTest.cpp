/*
 * Exercises the image helpers on small pictures built in memory: encoding and decoding, saving and
 * loading, resizing, cropping and comparing. Pattern supplies most of the sources, and results are
 * checked byte for byte where the operation is lossless and within a tolerance where it is not.
 * Several tests feed in damaged, oversized or inconsistent data and expect an empty result or a
 * refusal instead of a crash. Some of these also read the captured log, since a refusal has to
 * leave a message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "HbTestPaths.h"

using namespace engine;
using namespace engine::render;

namespace {

// Every pixel different, alpha included, so a round trip that loses anything shows.
Image Pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            // The casts wrap at 256: in the 37 by 23 picture the last pixel computes 36 * 7 + 22 =
            // 274 and stores 18.
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>(x * y);
            // Alpha falls from 255 towards the far corner but stays above zero at the sizes used
            // here, 129 being the lowest in the 64 by 64 picture. No pixel is therefore fully
            // transparent, where a codec might drop the colour.
            p[3] = static_cast<uint8_t>(255 - x - y);
        }
    return img;
}

}  // namespace

TEST(Image, PngRoundTripKeepsEveryByte) {
    Image src = Pattern(37, 23);
    std::vector<uint8_t> png = EncodePng(src);
    // A PNG opens with an 8 byte signature whose second byte is P. The assert also keeps the index
    // below in range.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = DecodeImage(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 23);
    EXPECT_EQ(back->pixels, src.pixels);
}

TEST(Image, SavedPngReadsBackAndLeavesNoTemporaryFile) {
    auto dir = std::filesystem::path(HB_BINARY_DIR) / "render_image_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    Image src = Pattern(16, 9);
    ASSERT_TRUE(SavePng(src, path));
    auto back = LoadImageFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, src.pixels);
    // A file left under this name would mean that the save had not tidied up after itself.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    Log::SetEcho(false);
    LogCapture log;
    // The parent directory does not exist. Saving has to return false and log an error that names
    // the file; it does not create the directory.
    EXPECT_FALSE(SavePng(src, (dir / "no_such_dir" / "x.png").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "x.png"));
}

TEST(Image, JpegDecodesCloseToTheSource) {
    // Two flat halves that meet at row 16. The samples are taken at rows 4 and 28, well away from
    // that border, where JPEG compression would smear one colour into the other.
    Image src(32, 32, Color::FromBytes(200, 60, 30));
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 32; ++x) src.SetPixel(x, y, Color::FromBytes(20, 90, 220));
    auto jpg = EncodeJpeg(src, 95);
    ASSERT_FALSE(jpg.empty());
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto back = DecodeImage(jpg);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 32);
    Color top = back->GetPixel(8, 4), bottom = back->GetPixel(8, 28);
    EXPECT_NEAR(top.r * 255, 200, 8);
    EXPECT_NEAR(bottom.b * 255, 220, 8);
    // JPEG stores no alpha, so the decoder has to fill in full opacity. This is compared exactly,
    // unlike the lossy colours.
    EXPECT_EQ(back->GetPixel(8, 4).a, 1.0f);
}

TEST(Image, UnreadableDataGivesNothing) {
    Log::SetEcho(false);
    std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(DecodeImage(junk));
    EXPECT_FALSE(DecodeImage(std::vector<uint8_t>{}));
    auto png = EncodePng(Pattern(8, 8));
    // The header survives and still announces 8 by 8, so the decoder finds out late that pixel
    // data is missing. It must then return nothing and not a half filled picture.
    png.resize(png.size() / 2);  // truncated file
    EXPECT_FALSE(DecodeImage(png));
    EXPECT_FALSE(LoadImageFile("/nonexistent/file.png"));
    EXPECT_TRUE(EncodePng(Image()).empty());
}

TEST(Image, OversizedPicturesAreRefusedBeforeDecoding) {
    Log::SetEcho(false);
    LogCapture log;
    auto png = EncodePng(Pattern(4, 4));
    // The width sits at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of chunk
    // type. It is big-endian, so 00 01 00 00 reads as 65536.
    png[16] = 0x00, png[17] = 0x01, png[18] = 0x00, png[19] = 0x00;  // IHDR width 65536
    EXPECT_FALSE(DecodeImage(png));
    auto jpg = EncodeJpeg(Pattern(8, 8));
    bool patched = false;
    // Looks for the baseline or progressive frame header, starting after the two byte start
    // marker. Height is at offsets 5 and 6, width at 7 and 8, and 0xEA60 is 60000. The bound i + 8
    // keeps these writes inside the buffer.
    for (size_t i = 2; i + 8 < jpg.size() && !patched; ++i)
        if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC2)) {
            jpg[i + 5] = jpg[i + 7] = 0xEA;  // 60000 x 60000
            jpg[i + 6] = jpg[i + 8] = 0x60;
            patched = true;
        }
    // Without a patched header the next check would be decoding an ordinary picture.
    ASSERT_TRUE(patched);
    EXPECT_FALSE(DecodeImage(jpg));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("60000x60000"));
    EXPECT_TRUE(DecodeImage(EncodeJpeg(Pattern(8, 8))));  // the same picture at its real size reads fine
}

TEST(Image, ResizeIsBilinearAndKeepsTransparentEdgesClean) {
    Image src(2, 1);
    src.SetPixel(0, 0, Color::FromBytes(0, 0, 0));
    src.SetPixel(1, 0, Color::FromBytes(255, 255, 255));
    Image up = Resize(src, 4, 1);
    // Centres at 0.25, 0.75, 1.25, 1.75 source pixels: clamp, 1/4, 3/4, clamp.
    EXPECT_EQ(up.at(0, 0)[0], 0);
    // The centre at 0.75 lies a quarter of the way from the first source centre, 0.5, to the
    // second, 1.5, which gives 255 / 4, about 64.
    EXPECT_NEAR(up.at(1, 0)[0], 64, 1);
    EXPECT_NEAR(up.at(2, 0)[0], 191, 1);
    EXPECT_EQ(up.at(3, 0)[0], 255);

    // A red pixel beside a transparent black one stays red, only fainter.
    Image edge(2, 1);
    edge.SetPixel(0, 0, Color::red());
    edge.SetPixel(1, 0, Color(0, 0, 0, 0));
    // The middle of three pixels has its centre at 1.5 * 2 / 3 = 1.0, halfway between the two
    // sources. Alpha averages to about 128, but colour must be weighted by alpha: a plain average
    // would halve the red too and leave a dark fringe.
    Image half = Resize(edge, 3, 1);
    const uint8_t* mid = half.at(1, 0);
    EXPECT_EQ(mid[0], 255);
    EXPECT_NEAR(mid[3], 128, 1);

    Image down = Resize(Pattern(64, 64), 16, 16);
    EXPECT_EQ(down.width, 16);
    EXPECT_EQ(down.height, 16);
    // An empty source still yields a picture of the requested size, with the pixels of a fresh
    // image.
    EXPECT_TRUE(Resize(Image(), 4, 4).pixels == Image(4, 4).pixels);
}

TEST(Image, CropClampsToThePicture) {
    Image src = Pattern(10, 8);
    // ew and eh are the expected size. On the 10 by 8 source, a 5 wide crop from -3 covers columns
    // -3 to 1, of which 0 and 1 exist, so 2 remain. Starting at column 10 or asking for a negative
    // width gives an empty picture.
    struct Case {
        int x, y, w, h, ew, eh;
    } cases[] = {
        {2, 3, 4, 2, 4, 2}, {-3, -3, 5, 5, 2, 2}, {8, 6, 10, 10, 2, 2}, {10, 0, 3, 3, 0, 0}, {0, 0, -1, 4, 0, 0},
    };
    for (const Case& c : cases) {
        Image out = Crop(src, c.x, c.y, c.w, c.h);
        EXPECT_EQ(out.width, c.ew);
        EXPECT_EQ(out.height, c.eh);
        if (!out.empty()) {
            EXPECT_EQ(0, std::memcmp(out.at(0, 0), src.at(std::max(0, c.x), std::max(0, c.y)), 4));
        }
    }
}

TEST(Image, PixelsShorterThanTheSizeAreNeverReadPast) {
    Log::SetEcho(false);
    Image broken;
    broken.width = 64;
    broken.height = 64;
    // A 64 by 64 picture needs 16384 bytes, and this one holds 16, enough for four pixels. Reads
    // must come back clear, writes must be ignored, and the helpers must treat the picture as
    // having no content.
    broken.pixels.resize(16);
    EXPECT_FALSE(broken.valid());
    EXPECT_TRUE(EncodePng(broken).empty());
    EXPECT_EQ(broken.GetPixel(10, 10), Color::clear());
    broken.SetPixel(10, 10, Color::red());
    EXPECT_EQ(Texture::FromImage(broken)->at(63, 63)[3], 0);
    EXPECT_TRUE(Crop(broken, 0, 0, 8, 8).empty());
    EXPECT_EQ(Resize(broken, 8, 8).pixels, Image(8, 8).pixels);
    // The picture is compared with itself at the widest tolerance, so sameSize is false here
    // because the data is invalid and not because of a mismatch.
    EXPECT_FALSE(Compare(broken, broken, 255).sameSize);
}

TEST(Image, CompareCountsPixelsBeyondTheTolerance) {
    Image a = Pattern(10, 10), b = a;
    ImageDiff same = Compare(a, b, 0);
    EXPECT_TRUE(same.sameSize);
    EXPECT_EQ(same.differing, 0);
    EXPECT_EQ(same.maxDelta, 0);
    b.at(3, 3)[1] += 5;
    b.at(4, 4)[3] -= 20;
    // The change of 5 equals the tolerance and is not counted; the change of 20 is. One pixel in a
    // hundred gives a share of 0.01. At tolerance 4 both count.
    ImageDiff d = Compare(a, b, 5);
    EXPECT_EQ(d.differing, 1);
    EXPECT_EQ(d.maxDelta, 20);
    EXPECT_DOUBLE_EQ(d.differingShare, 0.01);
    EXPECT_EQ(Compare(a, b, 4).differing, 2);
    ImageDiff sized = Compare(a, Pattern(10, 11), 255);
    EXPECT_FALSE(sized.sameSize);
    // Unequal sizes count as completely different whatever the tolerance, so a caller that tests
    // the share alone still notices.
    EXPECT_EQ(sized.differingShare, 1.0);
}
