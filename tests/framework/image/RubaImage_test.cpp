// The framework image: finding its files, keeping its bytes until the first use of its
// surface, composing a separate alpha mask, its cels and its animation.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"

#include "framework/image/RubaImage.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/graphic/ZGraphic.h"
#include "engine/resource/ZResource.h"
#include "engine/resource/ZResourceArchiveDirect.h"
#include "framework/image/ImageOperations.h"

namespace {

using imagetest::encode;
using imagetest::ImageTest;
using imagetest::rgba;
using imagetest::solid;
using Ruba::RubaImage;

// Opaque, every pixel different.
std::vector<uint32_t> pattern(int width, int height) {
    // The colour encodes the position, so a shifted or transposed picture can't pass. rgba()
    // doesn't mask, so width may be at most 7 (10 + 40 * 6 = 250) and height at most 8 (20 + 30 *
    // 7 = 230) before a channel spills into the next.
    std::vector<uint32_t> p;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.push_back(rgba(static_cast<unsigned>(10 + 40 * x), static_cast<unsigned>(20 + 30 * y), 99));
    return p;
}

// A tar archive with the given files, written header by header.
std::string tarOf(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string out;
    for (const auto& [name, data] : files) {
        // Zero-filled, so unwritten fields are empty and the name, cut to 99 bytes, keeps its
        // terminator.
        char header[512] = {};
        std::memcpy(header, name.data(), std::min<size_t>(name.size(), 99));
        std::snprintf(header + 100, 8, "%07o", 0644u);
        // Tar stores numbers as octal text: 300 bytes become "00000000454", eleven digits and a
        // terminator filling the twelve-byte field.
        std::snprintf(header + 124, 12, "%011o", static_cast<unsigned>(data.size()));
        std::snprintf(header + 136, 12, "%011o", 0u);
        header[156] = '0';
        std::memcpy(header + 257, "ustar", 6);
        std::memcpy(header + 263, "00", 2);
        // The checksum is defined with its own field read as eight spaces, so the blanks go in
        // after the other fields are written and before the sum is taken.
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        // The bytes are added as unsigned values; where char is signed, a name byte above 127
        // would otherwise lower the sum.
        for (char ch : header)
            sum += static_cast<unsigned char>(ch);
        // Six digits and a terminator take seven bytes, so the eighth keeps its space, the usual
        // ending of this field.
        std::snprintf(header + 148, 8, "%06o", sum);
        out.append(header, 512);
        out += data;
        // File data is padded to whole 512-byte blocks: 300 bytes get 212 zeros. The outer modulo
        // keeps a file of exactly 512 bytes from getting a whole extra block.
        out.append((512 - data.size() % 512) % 512, '\0');
    }
    // Two zero blocks mark the end of a tar archive.
    out.append(1024, '\0');
    return out;
}

class RubaImageTest : public ImageTest {
protected:
    // Draws the surface at the origin and returns what the back buffer shows, engine layout.
    std::vector<uint32_t> drawn(ZGraphic* surface, int width, int height) {
        // The background has blue 0x30 while pattern() uses 99, so a pixel the draw missed can't
        // pass for a pattern pixel, nor can one left over from an earlier draw.
        host.clear(0xFF102030u);
        surface->blitRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, false, false);
        std::vector<uint32_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(ZD3D9TestHost::toEngine(host.pixel(x, y)) | 0xFF000000u);
        // Alpha was forced to 255 above, so the result can be compared directly with opaque
        // pictures such as those of pattern().
        return out;
    }
};

// The rows fix the search order: webp comes before jpg and jpg before png, while a bmp is found
// when its extension is given and not by the bare name. The last row shows that letter case and
// the kind of slash don't matter for finding the file, and that the stored path keeps the caller's
// spelling.
TEST_F(RubaImageTest, NameIsTriedAsGivenThenWithEachExtensionInOrder) {
    // The three pictures have different widths, 3, 5 and 7, so the width alone tells which file
    // was decoded.
    const std::string png = solid(ZImage::kPng, 3, 2, rgba(1, 2, 3));
    const std::string jpg = solid(ZImage::kJpg, 5, 4, rgba(200, 200, 200));
    const std::string bmp = solid(ZImage::kBmp, 7, 1, rgba(5, 6, 7));
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string asked;
        std::string found; // empty: nothing readable
        bool loads;
        int width;
    } cases[] = {
        {{{"logo.png", png}}, "logo", "logo.png", true, 3},
        {{{"logo.png", png}, {"logo.jpg", jpg}}, "logo", "logo.jpg", true, 5},
        // The first file that reads wins, even when it then fails to decode.
        {{{"logo.png", png}, {"logo.jpg", jpg}, {"logo.webp", "not a picture"}},
         "logo",
         "logo.webp",
         false,
         0},
        {{{"logo.bmp", bmp}, {"logo.png", png}}, "logo.bmp", "logo.bmp", true, 7},
        {{{"logo.bmp", bmp}}, "logo", "", false, 0},
        {{{"sub/Logo.png", png}}, "sub\\logo", "sub\\logo.png", true, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked + " case " + std::to_string(n));
        // The folder lives for the whole test, so each case writes to its own subfolder; otherwise
        // the next case would find this one's files.
        const std::string sub = "case" + std::to_string(n++) + "/";
        for (const auto& [name, bytes] : c.files)
            write(sub + name, bytes);
        RubaImage image;
        EXPECT_EQ(image.LoadFromFile(wide(sub + c.asked), false), c.loads);
        // The path is set as soon as a file could be read, so it names logo.webp even though that
        // file doesn't decode.
        EXPECT_EQ(image.GetPath(), c.found.empty() ? u"" : wide(sub + c.found));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.IsDecodedFromFiles(), c.loads);
    }
}

TEST_F(RubaImageTest, PictureAndMaskAreFoundInAnArchive) {
    write("pack.tar", tarOf({{"images/logo.png", solid(ZImage::kPng, 3, 1, rgba(10, 20, 30))},
                             {"images/_logo.png", solid(ZImage::kPng, 3, 1, rgba(99, 0, 0))}}));
    ASSERT_EQ(ZResource::addArchive(path("pack.tar").c_str(), 0, nullptr), 0);
    RubaImage image;
    // The archive holds "images/logo.png", so the lookup must bridge both the capitals and the
    // backslash.
    const bool loaded = image.LoadFromFile(u"Images\\Logo", true);
    const uint32_t* bits = image.GetBits();
    // The pixels are copied out now because the archive is taken away before the checks.
    const std::vector<uint32_t> pixels =
        bits ? std::vector<uint32_t>(bits, bits + 3) : std::vector<uint32_t>();
    // Back to the plain folder alone for the other tests.
    ZResource::cleanup();
    ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
    // The checks wait until the shared resource state is restored, so a failing one can't leave
    // the archive registered for later tests.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(image.GetPath(), u"Images\\Logo.png");
    EXPECT_EQ(image.GetAlphaPath(), u"Images\\_Logo.png");
    EXPECT_EQ(pixels, std::vector<uint32_t>(3, rgba(10, 20, 30, 99)));
}

// The prefix form is tried with all its extensions before the suffix form: "_logo.png" beats
// "logo_.webp" although webp comes before png in the extension order. Within one form jpg again
// comes before png.
TEST_F(RubaImageTest, AlphaMaskIsFoundByTheUnderscoreRule) {
    const std::string color = solid(ZImage::kPng, 2, 2, rgba(10, 20, 30));
    const std::string mask = solid(ZImage::kPng, 2, 2, rgba(77, 0, 0));
    const std::string jpgMask = solid(ZImage::kJpg, 2, 2, rgba(77, 77, 77));
    struct Case {
        std::vector<std::string> masks;
        std::string expected;
    } cases[] = {
        {{"_logo.png", "logo_.png"}, "_logo.png"}, {{"logo_.png"}, "logo_.png"},
        {{"_logo.jpg", "_logo.png"}, "_logo.jpg"}, {{"_logo.png", "logo_.webp"}, "_logo.png"},
        {{"logo_.jpg", "logo_.png"}, "logo_.jpg"}, {{}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string sub = "case" + std::to_string(n++) + "/";
        SCOPED_TRACE(sub);
        write(sub + "logo.png", color);
        for (const std::string& m : c.masks)
            write(sub + m, m.find(".jpg") != std::string::npos ? jpgMask : mask);
        RubaImage image;
        ASSERT_TRUE(image.LoadFromFile(wide(sub + "logo"), true));
        EXPECT_EQ(image.GetAlphaPath(), c.expected.empty() ? u"" : wide(sub + c.expected));
        // Without the flag no mask is looked for.
        RubaImage plain;
        ASSERT_TRUE(plain.LoadFromFile(wide(sub + "logo"), false));
        EXPECT_EQ(plain.GetAlphaPath(), u"");
    }
}

TEST_F(RubaImageTest, MaskRedBecomesThePixelsAlpha) {
    write("a.png", solid(ZImage::kPng, 2, 1, rgba(10, 20, 30)));
    write("_a.png", encode(ZImage::kPng, 2, 1, {rgba(77, 1, 2), rgba(200, 9, 9)}));
    // This folder has a mask and no picture, for the case of a mask loaded alone.
    write("lone/_b.png", encode(ZImage::kPng, 2, 1, {rgba(5, 0, 0), rgba(250, 0, 0)}));
    write("big/c.png", solid(ZImage::kPng, 2, 1, rgba(10, 20, 30)));
    write("big/_c.png", solid(ZImage::kPng, 3, 1, rgba(50, 0, 0)));

    RubaImage image;
    ASSERT_TRUE(image.LoadFromFile(wide("a"), true));
    // The copy is taken before any pixels were asked for, so it can't simply inherit a finished
    // array from a GetBits call on the source.
    RubaImage copy(image);
    const uint32_t* bits = image.GetBits();
    ASSERT_NE(bits, nullptr);
    // Alpha 77 comes from the mask's red; its green 1 and blue 2 are ignored.
    EXPECT_EQ(bits[0], rgba(10, 20, 30, 77));
    EXPECT_EQ(bits[1], rgba(10, 20, 30, 200));
    // A copy keeps the mask.
    ASSERT_NE(copy.GetBits(), nullptr);
    EXPECT_EQ(copy.GetBits()[0], rgba(10, 20, 30, 77));

    // A mask alone: white with the mask as alpha.
    RubaImage lone;
    // The caller names the picture, not the mask: "lone/b.png" leads to "lone/_b.png" by the
    // underscore rule even though b.png doesn't exist.
    lone.LoadAlphaFile(wide("lone/b.png"));
    ASSERT_EQ(lone.GetAlphaPath(), wide("lone/_b.png"));
    bits = lone.GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], rgba(255, 255, 255, 5));
    EXPECT_EQ(bits[1], rgba(255, 255, 255, 250));

    // A mask of another size is left out of the pixels.
    RubaImage mismatched;
    mismatched.LoadFromFile(wide("big/c"), true);
    EXPECT_EQ(mismatched.GetAlphaPath(), wide("big/_c.png"));
    bits = mismatched.GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(mismatched.GetWidth(), 2);
    // The picture's own alpha of 255 stays, although the path of the unused mask is still
    // reported.
    EXPECT_EQ(bits[1], rgba(10, 20, 30));
}

TEST_F(RubaImageTest, MaskedPictureIsDrawnWithTheMaskAsAlpha) {
    write("m.png", solid(ZImage::kPng, 2, 1, rgba(10, 200, 30)));
    // Masks are grey: the device reads their green, the pixels their red.
    write("m_.png", encode(ZImage::kPng, 2, 1, {rgba(0, 0, 0), rgba(255, 255, 255)}));
    RubaImage image;
    ASSERT_TRUE(image.LoadFromFile(wide("m"), true));
    ASSERT_EQ(image.GetAlphaPath(), wide("m_.png"));
    host.clear(0xFF405060u);
    ZGraphic* surface = image.GetTexture();
    ASSERT_NE(surface, nullptr);
    // This draw blends by alpha, unlike the blitRect in drawn(), so the mask decides what is seen.
    surface->blitAlphaRect(0, 0, 2, 1, 0, 0, false, false);
    EXPECT_EQ(host.pixel(0, 0) & 0x00FFFFFFu, 0x405060u); // alpha 0: the background
    // 0x0AC81E is the picture's 10, 200, 30 in the back buffer's order, red first.
    EXPECT_EQ(host.pixel(1, 0) & 0x00FFFFFFu, 0x0AC81Eu); // alpha 255: the picture
}

TEST_F(RubaImageTest, MissingOrBrokenFilesLeaveAnEmptyImage) {
    // A correct PNG signature with nonsense behind it, so the file is found and read and the
    // failure comes in decoding.
    write("broken.png", "\x89PNG\r\n\x1a\n garbage");
    for (const char* name : {"nothing", "broken.png", ""}) {
        SCOPED_TRACE(name);
        RubaImage image;
        EXPECT_FALSE(image.LoadFromFile(wide(name), true));
        EXPECT_EQ(image.GetWidth(), 0);
        EXPECT_EQ(image.GetHeight(), 0);
        // With a renderer present even an empty image hands out a surface, so a non-null texture
        // doesn't prove that a picture was loaded; the null pixels and the zero size do.
        EXPECT_NE(image.GetTexture(), nullptr);
        EXPECT_EQ(image.GetBits(), nullptr);
        // LoadImageFile reports failure by a null pointer and not by an empty image.
        EXPECT_EQ(LoadImageFile(path(name), true), nullptr);
    }
    RubaImage image;
    EXPECT_FALSE(image.LoadFromFile(wide("nothing"), false));
    EXPECT_EQ(image.GetPath(), u"");
}

TEST_F(RubaImageTest, WithoutARendererNothingIsDrawnAndNothingCrashes) {
    // Not set back here: the destructor of ImageTest restores the renderer type saved before the
    // test.
    gRendererType = 2; // a type no back end has
    write("a.png", solid(ZImage::kPng, 2, 2, rgba(1, 2, 3)));
    RubaImage image;
    // Loading reports failure when no surface can be made, but the image still knows its file,
    // which is what GetBits relies on below.
    EXPECT_FALSE(image.LoadFromFile(wide("a"), false));
    EXPECT_EQ(image.GetTexture(), nullptr);
    // The pixels can still be read from the file.
    ASSERT_NE(image.GetBits(), nullptr);
    EXPECT_EQ(image.GetBits()[3], rgba(1, 2, 3));
    image.SetWrapMode(1);
    EXPECT_EQ(image.GetWrapMode(), 1);
    RubaImage copy(image);
    EXPECT_EQ(copy.GetTexture(), nullptr);
}

TEST_F(RubaImageTest, LoadedPictureReachesTheDeviceAtItsFirstUse) {
    const std::vector<uint32_t> picture = pattern(4, 3);
    write("p.png", encode(ZImage::kPng, 4, 3, picture));
    RubaImage image;
    ASSERT_TRUE(image.LoadFromFile(wide("p"), false));
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetHeight(), 3);
    // After loading, the image holds the undecoded file bytes alone; the surface and the pixel
    // array come on demand. The first GetTexture fills the surface and lets the bytes go.
    EXPECT_FALSE(image.IsSurfaceCurrent());
    EXPECT_TRUE(image.HoldsFileBytes());
    EXPECT_FALSE(image.HoldsBits());

    ZGraphic* surface = image.GetTexture();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(image.IsSurfaceCurrent());
    EXPECT_FALSE(image.HoldsFileBytes());
    EXPECT_EQ(drawn(surface, 4, 3), picture);
    // A second call with nothing changed must return the same surface, so pointers that callers
    // keep stay usable.
    EXPECT_EQ(image.GetTexture(), surface);

    // The pixels are read back from the file once the kept bytes are gone, and stay held.
    uint32_t* bits = image.GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(bits, bits + 12), picture);
    // Handing out the array switches purging off. The caller may write through the pointer, and an
    // upload that dropped the array would leave it dangling.
    EXPECT_FALSE(image.GetPurgeBits());
    bits[0] = rgba(255, 0, 0);
    // A write through the pointer goes unnoticed by the image; without this flag the next
    // GetTexture would show the old picture.
    image.FlagBitsChanged();
    std::vector<uint32_t> changed = picture;
    changed[0] = rgba(255, 0, 0);
    EXPECT_EQ(drawn(image.GetTexture(), 4, 3), changed);
    EXPECT_TRUE(image.HoldsBits());
}

TEST_F(RubaImageTest, PixelsSetByTheCallerAreUploadedAndKept) {
    RubaImage image;
    const std::vector<uint32_t> picture = pattern(3, 2);
    image.SetBits(picture.data(), 3, 2);
    EXPECT_TRUE(image.HasPixelsChanged());
    EXPECT_EQ(drawn(image.GetTexture(), 3, 2), picture);
    // The upload inside GetTexture lowers the flag, so an unchanged image isn't sent to the device
    // again.
    EXPECT_FALSE(image.HasPixelsChanged());
    // With no file to read them back from, purging leaves them held.
    ASSERT_TRUE(image.HoldsBits());
    EXPECT_EQ(std::vector<uint32_t>(image.GetBits(), image.GetBits() + 6), picture);

    // ClearBits on an image without pixels: four zero pixels, uploaded at the next use.
    RubaImage cleared;
    // CreateBits sets the size and makes no pixels; the array first appears with ClearBits.
    cleared.CreateBits(2, 2);
    cleared.ClearBits();
    ASSERT_TRUE(cleared.HoldsBits());
    EXPECT_EQ(std::vector<uint32_t>(cleared.GetBits(), cleared.GetBits() + 4), std::vector<uint32_t>(4, 0u));
    EXPECT_TRUE(cleared.HasPixelsChanged());
    // The zero pixels have alpha 0, yet blitRect doesn't blend, so they cover the background with
    // black. drawn() supplies the 0xFF alpha.
    EXPECT_EQ(drawn(cleared.GetTexture(), 2, 2), std::vector<uint32_t>(4, 0xFF000000u));
    EXPECT_TRUE(cleared.IsSurfaceCurrent());
}

TEST_F(RubaImageTest, SetBitsCopiesAndDropsTheKeptFiles) {
    write("p.png", encode(ZImage::kPng, 2, 2, pattern(2, 2)));
    RubaImage image;
    ASSERT_TRUE(image.LoadFromFile(wide("p"), false));
    std::vector<uint32_t> pixels = pattern(3, 1);
    image.SetBits(pixels.data(), 3, 1);
    // The caller's array is spoiled on purpose: the image must still return the original first
    // pixel, which proves that SetBits made a copy.
    pixels[0] = 0;
    // The kept 2x2 file no longer matches the 3x1 pixels, so its bytes must go or they could bring
    // the old picture back.
    EXPECT_FALSE(image.HoldsFileBytes());
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetBits()[0], pattern(3, 1)[0]);
    // The image's own array is not copied onto itself.
    uint32_t* own = image.GetBits();
    // Passing the image its own array must be recognised; freeing the old array before copying
    // would read released memory.
    image.SetBits(own, 3, 1);
    EXPECT_EQ(image.GetBits(), own);
    EXPECT_EQ(own[2], pattern(3, 1)[2]);
    // A size without room for pixels drops them.
    image.SetBits(pixels.data(), -1, 5);
    EXPECT_FALSE(image.HoldsBits());
    EXPECT_EQ(image.GetWidth(), 0);
}

TEST_F(RubaImageTest, CreateBitsThenGetBitsKeepsSizeAndPixelsTogether) {
    write("p.png", encode(ZImage::kPng, 2, 2, pattern(2, 2)));
    RubaImage image;
    ASSERT_TRUE(image.LoadFromFile(wide("p"), false));
    // A larger size than the file's: the file's pixels come back with the file's size, so
    // clearing writes inside them.
    image.CreateBits(50, 40);
    image.ClearBits();
    // The size has to follow the array. If it stayed at 50x40, ClearBits would write 2000 pixels
    // into an array of four.
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetBits()[3], 0u);
}

TEST_F(RubaImageTest, CopyGetsItsOwnSurfaceWithTheSamePicture) {
    const std::vector<uint32_t> picture = pattern(4, 2);
    write("p.png", encode(ZImage::kPng, 4, 2, picture));
    RubaImage loaded;
    ASSERT_TRUE(loaded.LoadFromFile(wide("p"), false));
    // The settings differ from what a fresh image is expected to have, so a copy that skips one of
    // them is noticed below.
    loaded.SetColumnCount(2);
    loaded.SetWrapMode(2);
    loaded.SetNearestFilter(true);
    loaded.SetDrawFlag(true); // as a blended resource record leaves it
    ImageAnimation animation;
    animation.kind = ImageAnimation::kLoop;
    animation.Build(2, 0, 0);
    loaded.SetAnimation(animation);

    RubaImage copy(loaded);
    EXPECT_TRUE(copy.IsDecodedFromFiles());
    EXPECT_EQ(copy.GetColumnCount(), 2);
    EXPECT_EQ(copy.GetWrapMode(), 2);
    EXPECT_TRUE(copy.GetNearestFilter());
    EXPECT_FALSE(copy.GetDrawFlag()); // a copy is no resource record's picture
    EXPECT_EQ(copy.GetAnimation().totalTime, 2);
    EXPECT_EQ(copy.GetPath(), loaded.GetPath());
    // Two images must not share a surface, since a change uploaded for one would then appear in
    // the other. Both are drawn afterwards to show that each surface carries the whole picture.
    ASSERT_NE(copy.GetTexture(), loaded.GetTexture());
    EXPECT_EQ(drawn(copy.GetTexture(), 4, 2), picture);
    EXPECT_EQ(drawn(loaded.GetTexture(), 4, 2), picture);

    // A copy of pixels alone uploads them.
    RubaImage pixels;
    pixels.SetBits(picture.data(), 4, 2);
    // The clone belongs to the caller, hence the unique_ptr.
    std::unique_ptr<RubaImage> clone(CloneImage(&pixels));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetWidth(), 4);
    // Checked before GetTexture is called: copying pixels that have no file behind them fills the
    // clone's surface at once.
    EXPECT_TRUE(clone->IsSurfaceCurrent());
    EXPECT_EQ(drawn(clone->GetTexture(), 4, 2), picture);
    EXPECT_EQ(CloneImage(nullptr), nullptr);
}

// However the source got its picture and whatever it went through, a copy shows that picture,
// holds it for pixel work, and a copy of the copy shows it too; the source can still hand out
// its pixels after it was drawn. Caller-made pixels have no file to come back from, so the
// upload after which purging would drop them keeps them.
TEST_F(RubaImageTest, CopiesOfCopiesShowThePictureAfterEveryKindOfUse) {
    const std::vector<uint32_t> picture = pattern(4, 3);
    write("p.png", encode(ZImage::kPng, 4, 3, picture));
    std::vector<uint32_t> changed = picture;
    changed[5] = rgba(250, 1, 1);
    const auto setBits = [&](RubaImage& image) { image.SetBits(picture.data(), 4, 3); };
    // ASSERT_TRUE returns from the enclosing function, which must be void; here it leaves the
    // lambda and not the test, so the case goes on with an empty image and fails in the later
    // checks.
    const auto load = [&](RubaImage& image) { ASSERT_TRUE(image.LoadFromFile(wide("p"), false)); };
    struct Case {
        const char* name;
        std::function<void(RubaImage&)> make;
        bool drawnFirst;
        // References to picture and changed, which are declared before the table and outlive it.
        const std::vector<uint32_t>& expected;
    } cases[] = {
        {"pixels set", setBits, false, picture},
        {"pixels set, then drawn", setBits, true, picture},
        {"pixels filled in place, then drawn",
         [&](RubaImage& image) {
             image.CreateBits(4, 3);
             image.ClearBits();
             std::copy(picture.begin(), picture.end(), image.GetBits());
             image.FlagBitsChanged();
         },
         true, picture},
        {"loaded", load, false, picture},
        {"loaded, then drawn", load, true, picture},
        // The way a resource record applies a mask and then asks for purging again.
        {"loaded, changed in place with purging asked for, then drawn",
         [&](RubaImage& image) {
             load(image);
             image.GetBits()[5] = changed[5];
             image.FlagBitsChanged();
             // GetBits had switched purging off, so this asks for it again while the array differs
             // from the file. Both the source and its copies must then show the changed pixel and
             // not the one stored in p.png.
             image.SetPurgeBits(true);
         },
         true, changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RubaImage source;
        c.make(source);
        if (c.drawnFirst) {
            EXPECT_EQ(drawn(source.GetTexture(), 4, 3), c.expected);
        }
        // Both copies are made before either is drawn, so the second one can't depend on the first
        // having been uploaded by a draw.
        RubaImage copy(source);
        RubaImage copyOfCopy(copy);
        EXPECT_EQ(copy.GetWidth(), 4);
        EXPECT_EQ(copyOfCopy.GetHeight(), 3);
        EXPECT_EQ(drawn(copy.GetTexture(), 4, 3), c.expected);
        EXPECT_EQ(drawn(copyOfCopy.GetTexture(), 4, 3), c.expected);
        EXPECT_EQ(drawn(source.GetTexture(), 4, 3), c.expected);
        const char* names[] = {"source", "copy", "copy of the copy"};
        RubaImage* images[] = {&source, &copy, &copyOfCopy};
        // The pixels are read last, after all three images were uploaded, because that is the
        // moment when purging could have lost them.
        for (int i = 0; i < 3; ++i) {
            const uint32_t* bits = images[i]->GetBits();
            // Missing pixels become an empty vector, so the case reports a mismatch with the
            // image's name and doesn't crash on a null pointer.
            EXPECT_EQ(bits ? std::vector<uint32_t>(bits, bits + 12) : std::vector<uint32_t>(), c.expected)
                << "the pixels of the " << names[i];
        }
    }
}

// The index wraps at columns * rows and counts along the rows. In the 256x128 picture, index 6
// with 4 columns gives column 6 mod 4 = 2 and row 6 / 4 = 1, so the rectangle starts at 128, 64.
// With 3 columns a cel is 256 / 3 = 85 wide, the third starts at 170 and the last pixel column is
// left over.
TEST_F(RubaImageTest, CelsDivideThePicture) {
    struct Case {
        int columns, rows, index;
        // Given as x, y, width, height.
        IntRect expected;
    } cases[] = {
        {4, 2, 9, IntRect(64, 0, 64, 64)},   // 9 mod 8 = cel (1, 0)
        {4, 2, 6, IntRect(128, 64, 64, 64)}, // cel (2, 1)
        {1, 1, 5, IntRect(0, 0, 256, 128)},
        {3, 1, 2, IntRect(170, 0, 85, 128)}, // integer division of the width
        {0, 2, 3, IntRect(0, 0, 0, 64)},     // no columns: one zero-wide cel, no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.columns << "x" << c.rows << " #" << c.index);
        RubaImage image;
        // A size is enough here, since a cel is computed from width, height and the two counts
        // without touching pixels.
        image.CreateBits(256, 128);
        image.SetColumnCount(c.columns);
        image.SetRowCount(c.rows);
        EXPECT_EQ(image.GetCelAt(c.index), c.expected);
    }
}

// Four frames of 10 time units each: time 25 falls in frame 2 and time 35 in frame 3. With four
// rows the strip runs down and frame 2 starts at y = 2 * 32 = 64; with four columns it runs to the
// right and frame 3 starts at x = 3 * 32 = 96.
TEST_F(RubaImageTest, AnimationCelRectRunsAlongTheStrip) {
    ImageAnimation animation;
    animation.kind = ImageAnimation::kLoop;
    animation.frameDelay = 10;
    animation.Build(4, 0, 0);
    RubaImage vertical;
    vertical.CreateBits(32, 128);
    vertical.SetRowCount(4);
    vertical.SetAnimation(animation);
    EXPECT_EQ(vertical.GetAnimationCelRect(25), IntRect(0, 64, 32, 32));
    RubaImage horizontal;
    horizontal.CreateBits(128, 32);
    horizontal.SetColumnCount(4);
    horizontal.SetAnimation(animation);
    EXPECT_EQ(horizontal.GetAnimationCelRect(35), IntRect(96, 0, 32, 32));
}

TEST_F(RubaImageTest, WrapModeTakesOnlyKnownValues) {
    RubaImage image;
    // Valid modes are 0 to 2, and anything else keeps the mode before it, so the sequence reads 1,
    // 1, 1, 2, 0, 0. The good and bad values are mixed so that a refused one has a non-zero mode
    // to preserve.
    for (int mode : {1, 3, -1, 2, 0, 7}) {
        const int before = image.GetWrapMode();
        image.SetWrapMode(mode);
        EXPECT_EQ(image.GetWrapMode(), mode >= 0 && mode <= 2 ? mode : before) << mode;
    }
    image.SetNearestFilter(true);
    EXPECT_TRUE(image.GetNearestFilter());
}

} // namespace

// ReleasePicture gives up the file bytes, the pixels and the surface's content while the size and
// the column count stay. It may do so because the files can supply the picture again, and
// GetTexture, GetBits and RestorePicture each have to bring it back.
TEST_F(RubaImageTest, ReleasedPictureIsReadFromItsFilesAtItsNextUse) {
    const std::vector<uint32_t> picture = pattern(4, 3);
    write("p.png", encode(ZImage::kPng, 4, 3, picture));
    write("m.png", solid(ZImage::kPng, 2, 1, rgba(10, 200, 30)));
    write("m_.png", encode(ZImage::kPng, 2, 1, {rgba(0, 0, 0), rgba(255, 255, 255)}));
    // Let go before and after the picture reached the device, and brought back by each way in.
    enum class Back { kRestore, kTexture, kBits };
    struct Case {
        const char* name;
        bool drawnFirst;
        Back back;
    } cases[] = {
        {"not drawn, restored", false, Back::kRestore}, {"drawn, restored", true, Back::kRestore},
        {"drawn, drawn again", true, Back::kTexture},   {"not drawn, drawn", false, Back::kTexture},
        {"drawn, pixels read", true, Back::kBits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RubaImage image;
        ASSERT_TRUE(image.LoadFromFile(wide("p"), false));
        image.SetColumnCount(2);
        // Puts the picture on the device, which also drops the file bytes, so the release starts
        // from a different state than right after loading.
        if (c.drawnFirst)
            image.GetTexture();
        ASSERT_TRUE(image.ReleasePicture());
        EXPECT_TRUE(image.IsPictureReleased());
        EXPECT_FALSE(image.HoldsFileBytes());
        EXPECT_FALSE(image.HoldsBits());
        EXPECT_FALSE(image.IsSurfaceCurrent());
        // What the callers read of it stays.
        EXPECT_EQ(image.GetWidth(), 4);
        EXPECT_EQ(image.GetHeight(), 3);
        EXPECT_EQ(image.GetColumnCount(), 2);
        EXPECT_TRUE(image.ReleasePicture()) << "letting go twice is harmless";

        if (c.back == Back::kRestore) {
            // Restoring clears the released state by itself, before anything asks for the surface
            // or the pixels.
            image.RestorePicture();
            EXPECT_FALSE(image.IsPictureReleased());
        } else if (c.back == Back::kBits) {
            uint32_t* bits = image.GetBits();
            ASSERT_NE(bits, nullptr);
            EXPECT_EQ(std::vector<uint32_t>(bits, bits + 12), picture);
        }
        // Runs for all the ways back, so a picture restored or read as pixels must also still
        // reach the device.
        ZGraphic* surface = image.GetTexture();
        ASSERT_NE(surface, nullptr);
        EXPECT_FALSE(image.IsPictureReleased());
        EXPECT_EQ(drawn(surface, 4, 3), picture);
        EXPECT_FALSE(image.HoldsFileBytes()) << "the file bytes go once the picture is on the device";
    }

    // A masked picture comes back with its mask.
    RubaImage masked;
    ASSERT_TRUE(masked.LoadFromFile(wide("m"), true));
    masked.GetTexture();
    ASSERT_TRUE(masked.ReleasePicture());
    host.clear(0xFF405060u);
    // The surface needs both files again: without the mask the first pixel would show the picture
    // instead of the background.
    masked.GetTexture()->blitAlphaRect(0, 0, 2, 1, 0, 0, false, false);
    EXPECT_EQ(host.pixel(0, 0) & 0x00FFFFFFu, 0x405060u);
    EXPECT_EQ(host.pixel(1, 0) & 0x00FFFFFFu, 0x0AC81Eu);
}

// A release is refused when the files couldn't give back what the image holds, or when a caller
// may still have a pointer to its pixels. The last two rows have no loaded file at all, so there
// is nothing to return to.
TEST_F(RubaImageTest, PicturesThatAreTheirOnlyCopyAreNeverReleased) {
    write("p.png", encode(ZImage::kPng, 4, 3, pattern(4, 3)));
    const std::vector<uint32_t> own = pattern(3, 2);
    struct Case {
        const char* name;
        std::function<void(RubaImage&)> make;
    } cases[] = {
        {"pixels set by the caller", [&](RubaImage& i) { i.SetBits(own.data(), 3, 2); }},
        {"pixels set and drawn",
         [&](RubaImage& i) {
             i.SetBits(own.data(), 3, 2);
             i.GetTexture();
         }},
        {"file pixels handed out",
         [&](RubaImage& i) {
             ASSERT_TRUE(i.LoadFromFile(wide("p"), false));
             i.GetBits();
         }},
        {"file pixels changed and drawn",
         [&](RubaImage& i) {
             ASSERT_TRUE(i.LoadFromFile(wide("p"), false));
             // From here the array differs from p.png, and reading the file again would undo the
             // caller's change.
             i.GetBits()[0] = 0;
             i.FlagBitsChanged();
             i.GetTexture();
         }},
        {"made empty", [&](RubaImage& i) { i.CreateBits(2, 2); }},
        {"never loaded", [](RubaImage&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RubaImage image;
        c.make(image);
        // HoldsBits is asked first because GetBits can itself load pixels and switch purging off,
        // which would change the state under test.
        uint32_t* before = image.HoldsBits() ? image.GetBits() : nullptr;
        EXPECT_FALSE(image.ReleasePicture());
        EXPECT_FALSE(image.IsPictureReleased());
        if (before != nullptr) {
            // The address is compared, not the content: a caller that kept the pointer from
            // GetBits must still be able to write through it after the refused release.
            EXPECT_EQ(image.GetBits(), before) << "the caller's pixels stay where they were";
        }
    }
}
