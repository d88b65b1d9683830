// The movie image: one cel whatever is set, no surface and no pixels, any path loads, and its
// own flag; it goes with its own deleting operation.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"

#include "framework/image/RubaMovie.h"

namespace {

using imagetest::ImageTest;

class RubaMovieTest : public ImageTest {};

TEST_F(RubaMovieTest, StandsInForAPictureWithoutHoldingOne) {
    auto* movie = new Ruba::RubaMovie();
    Ruba::RubaImage& image = *movie;
    EXPECT_TRUE(image.LoadFromFile(u"videos/missing.ogv", true));
    EXPECT_TRUE(image.LoadFromFileNarrow("", false));
    EXPECT_TRUE(image.GetPath().empty()); // nothing was read
    image.SetRowCount(4);
    image.SetColumnCount(3);
    EXPECT_EQ(image.GetRowCount(), 1);
    EXPECT_EQ(image.GetColumnCount(), 1);
    const uint32_t pixels[4] = {1, 2, 3, 4};
    image.SetBits(pixels, 2, 2);
    image.FlagBitsChanged();
    image.SetPurgeBits(false);
    EXPECT_EQ(image.GetBits(), nullptr);
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_TRUE(image.GetPurgeBits());

    EXPECT_FALSE(movie->GetMovieFlag());
    movie->SetMovieFlag();
    EXPECT_TRUE(movie->GetMovieFlag());
    movie->EmptyMovieHook();
    movie->ClearMovieFlag();
    EXPECT_FALSE(movie->GetMovieFlag());
    movie->DeleteMovie();
}

} // namespace
