/*
 * Draws small scenes into an offscreen target and checks what reaches memory and disk. A frame is
 * rendered, then read back through a PNG, a raw pixel buffer or a screenshot of another size, and
 * sampled pixels are compared with the layout. Rows count from the bottom in the loaded images, so
 * a flipped file would swap red band and sky.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GlFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Screenshot.h"
#include "platform/TextureLibrary.h"

using namespace platform_test;

namespace {

class OffscreenTargetTest : public GlTest {};

TEST_F(OffscreenTargetTest, PngHasTheTopRowFirst) {
    MakeCamera();  // sky everywhere
    // A red band over the bottom quarter of the screen.
    engine::SceneObject& canvas = world_.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& band = world_.CreateObject("Band", &canvas.GetTransform());
    auto& rt = band.AddComponent<engine::RectTransform>();
    // With a zero size delta the rectangle is exactly what the anchors span: full width, from the
    // bottom edge up to a quarter of the height.
    rt.SetAnchors({0, 0}, {1, 0.25f});
    rt.SetSizeDelta({0, 0});
    band.AddComponent<engine::Image>([](engine::Image& i) { i.color = {1, 0, 0, 1}; });
    Frame();

    const std::string path = (std::filesystem::temp_directory_path() / "snack_offscreen_test.png").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(target_->WritePng(path));
    auto image = platform::TextureLibrary::Load(path);  // loads with row 0 at the bottom again
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), kWidth);
    EXPECT_EQ(image->Height(), kHeight);
    // One sample lies two rows above the bottom edge, inside the band, the other in the second row
    // from the top, far above it.
    const engine::Color bottom = image->GetPixel(kWidth / 2, 2), top = image->GetPixel(kWidth / 2, kHeight - 2);
    EXPECT_GT(bottom.r, 0.9f);
    EXPECT_LT(bottom.b, 0.1f);
    EXPECT_GT(top.b, 0.8f) << "sky at the top";
    std::filesystem::remove(path);
}

TEST_F(OffscreenTargetTest, UnwritableFileIsRefusedAndResizeKeepsDrawing) {
    MakeCamera();
    Frame();
    EXPECT_FALSE(target_->WritePng("/nonexistent-folder/shot.png"));
    target_->Resize(40, 30);
    EXPECT_EQ(target_->Width(), 40);
    target_->Bind();
    renderer_->Render(world_, 40, 30);
    std::vector<std::uint8_t> rgba;
    target_->ReadPixels(rgba);
    ASSERT_EQ(rgba.size(), 40u * 30u * 4u);
    // Row 29 is the last of 30 and column 20 the middle; the offset is (29 * 40 + 20) * 4 + 2 =
    // 4722 of 4800 bytes, the blue channel.
    EXPECT_GT(rgba[(29 * 40 + 20) * 4 + 2], 150) << "sky drawn at the new size";
}

}  // namespace

namespace {

TEST_F(OffscreenTargetTest, ScreenshotDrawsAtItsOwnSizeAndPutsTheScreenBack) {
    MakeCamera();
    engine::SceneObject& canvas = world_.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& band = world_.CreateObject("Band", &canvas.GetTransform());
    auto& rt = band.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {1, 0.5f});  // the bottom half, at any screen size
    rt.SetSizeDelta({0, 0});
    band.AddComponent<engine::Image>([](engine::Image& i) { i.color = {1, 0, 0, 1}; });
    Frame();

    const std::string path = (std::filesystem::temp_directory_path() / "snack_screenshot_test.png").string();
    std::string error;
    ASSERT_TRUE(platform::Screenshot::Write(world_, *renderer_, 200, 300, path, &error)) << error;
    // The picture was laid out at 200 wide, so the global screen size must be back at the window's
    // afterwards.
    EXPECT_EQ(engine::Screen::Width(), kWidth);
    auto image = platform::TextureLibrary::Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 200);
    EXPECT_EQ(image->Height(), 300);
    // Half of 300 rows puts the band's upper edge at 150, so row 140 is red and row 160 is sky.
    EXPECT_GT(image->GetPixel(100, 140).r, 0.9f) << "the band was laid out for the picture's size";
    EXPECT_LT(image->GetPixel(100, 140).b, 0.1f);
    EXPECT_GT(image->GetPixel(100, 160).b, 0.8f) << "sky just above the band";
    std::filesystem::remove(path);
    EXPECT_FALSE(platform::Screenshot::Write(world_, *renderer_, 200, 300, "/nonexistent/x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
