/*
 * Encodes small bitmaps, decodes them again, and checks that bad input is refused with an error.
 * PNG has to return exactly the same pixels, while JPEG may differ a little. The refusal test
 * edits the size fields in a valid PNG header, so an image can claim a huge size without the test
 * having to build one.
 */
#include "engine/content/ImageCodec.h"

#include <gmock/gmock.h>

#include "support/ClientTest.h"

namespace engine {
namespace {

Bitmap TwoRows() {
  Bitmap bitmap{.width = 2, .height = 2};
  // The last pixel has small colours under an alpha of 4. Multiplying them by alpha on the way
  // would round them to 0, so an exact match shows that colour and alpha are kept apart.
  bitmap.pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {1, 2, 3, 4}};
  return bitmap;
}

TEST(ImageCodec, PngKeepsEveryPixelWithTheBottomRowFirst) {
  const std::string png = EncodePng(TwoRows());
  ASSERT_TRUE(png.starts_with("\x89PNG"));
  const Bitmap back = DecodeImage(png);
  EXPECT_EQ(back.width, 2);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, TwoRows().pixels);
}

TEST(ImageCodec, JpegIsCloseEnough) {
  Bitmap grey{.width = 8, .height = 8};
  grey.pixels.assign(64, {100, 100, 100, 255});
  const Bitmap back = DecodeImage(EncodeJpeg(grey, 500));
  ASSERT_EQ(back.pixels.size(), 64u);
  // JPEG loses detail, so 97 to 103 is accepted.
  EXPECT_NEAR(back.At(3, 3).r, 100, 3);
}

TEST(ImageCodec, RefusesWhatIsNoImageOrTooLargeBeforeDecoding) {
  std::string png = EncodePng(TwoRows());
  std::string huge = png;
  // The header's width, big endian, at byte 16.
  huge[16] = 0;
  // The four width bytes become 0, 1, 0, 0, which is 65536.
  huge[17] = 1;
  huge[18] = 0;
  huge[19] = 0;
  std::string cut = png.substr(0, png.size() / 2);
  for (const std::string& bytes : {std::string(), std::string("not a picture"), huge, cut}) {
    EXPECT_THAT(test::ErrorOf([&] { DecodeImage(bytes); }), testing::Not(testing::IsEmpty())) << bytes.size();
  }
  EXPECT_THAT(test::ErrorOf([] { EncodePng(Bitmap{}); }), testing::HasSubstr("empty"));
  // Sides within the limit, but too many pixels in all; the header's height, big endian, is at byte 20.
  for (const auto& [width, height, refused] : {std::tuple{8192, 4096, true}, {8192, 2049, true}, {4096, 4096, false}}) {
    std::string claimed = png;
    for (int i = 0; i < 4; ++i) {
      // Takes the highest byte first: 8192 is 0x2000 and is stored as 00 00 20 00.
      claimed[16 + i] = static_cast<char>(width >> (24 - 8 * i));
      claimed[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    const std::string error = test::ErrorOf([&] { DecodeImage(claimed); });
    EXPECT_NE(error, "") << width << "x" << height;
    // 8192 x 2049 is 16785408 pixels and is refused for its total, while 4096 x 4096 is 16777216
    // and passes that check. It still fails, with another message, because the rest of the file
    // belongs to a 2 x 2 image.
    EXPECT_EQ(error.find("pixels in all") != error.npos, refused) << error;
  }
}

}  // namespace
}  // namespace engine
