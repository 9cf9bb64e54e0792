// The share recorder keeps the last seconds small, and the clip file reads back as the frames
// it was given, looping, each shown for its time.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/frame_recorder.h"
#include "platform/render/picture_files.h"
#include "tests/support/temp_path.h"

namespace {

using engine::Picture;

// A frame filled with one colour, left half and right half different.
Picture SplitFrame(int w, int h, std::uint8_t red) {
  Picture p{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = &p.pixels[(std::size_t(y) * w + x) * 4];
      px[0] = x < w / 2 ? red : 0;
      px[1] = x < w / 2 ? 0 : 200;
      px[2] = 40;
    }
  return p;
}

TEST(FrameRecorder, KeepsTheLastSecondsScaledOnlyWhileRecording) {
  engine::FrameRecorder recorder;  // 10 a second for 5 s at 320 wide
  EXPECT_FALSE(recorder.WantsFrame(0)) << "not recording";
  recorder.SetRecording(true);
  int added = 0;
  for (int frame = 0; frame < 60 * 8; ++frame) {  // 8 s at 60 frames a second
    const double t = frame / 60.0;
    if (!recorder.WantsFrame(t)) continue;
    recorder.Add(SplitFrame(1280, 720, std::uint8_t(frame % 256)), t);
    ++added;
  }
  EXPECT_NEAR(added, 80, 1);
  ASSERT_EQ(recorder.clip().size(), 50u);
  EXPECT_EQ(recorder.clip().back().width, 320);
  EXPECT_EQ(recorder.clip().back().height, 180);
  EXPECT_EQ(recorder.lastFrame().width, 1280) << "the picture is kept whole";
  // A box filter: the left half keeps its own colour, the right its own.
  const Picture& small = recorder.clip().back();
  EXPECT_EQ(small.pixels[1], 0);
  EXPECT_EQ(small.pixels[(std::size_t(small.width) - 1) * 4 + 1], 200);
  recorder.SetRecording(false);
  EXPECT_TRUE(recorder.clip().empty());
  EXPECT_TRUE(recorder.lastFrame().empty());
}

TEST(ClipFile, ReadsBackAsItsFramesLoopingAtTheirRate) {
  const std::string path = testsupport::TempPath("clip_test.gif").string();
  std::vector<Picture> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(SplitFrame(64, 36, std::uint8_t(50 * i)));
  ASSERT_EQ(engine::WriteGifClip(frames, 10, path), "");

  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, 64);
  EXPECT_EQ(gif->SHeight, 36);
  ASSERT_EQ(gif->ImageCount, 5);
  bool loops = false;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock timing{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &timing), GIF_OK);
    EXPECT_EQ(timing.DelayTime, 10) << "a tenth of a second each";
    for (int e = 0; e < image.ExtensionBlockCount; ++e)
      loops = loops || (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE);
    // The frame's left-half colour comes back through its palette.
    const ColorMapObject* palette = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    ASSERT_NE(palette, nullptr);
    const GifColorType left = palette->Colors[image.RasterBits[0]], right = palette->Colors[image.RasterBits[63]];
    EXPECT_NEAR(left.Red, 50 * i, 8) << i;
    EXPECT_NEAR(right.Green, 200, 8) << i;
  }
  EXPECT_TRUE(loops);
  DGifCloseFile(gif, &error);
  std::filesystem::remove(path);

  // Nothing to save, frames of two sizes, an unwritable place: a reason each, and no file.
  struct Case {
    const char* what;
    std::vector<Picture> frames;
    std::string path;
  };
  for (const Case& c : {Case{"no frames", {}, path}, Case{"two sizes", {SplitFrame(8, 8, 1), SplitFrame(4, 4, 1)}, path},
                        Case{"unwritable", {SplitFrame(8, 8, 1)}, "/proc/veltro/clip.gif"}}) {
    EXPECT_NE(engine::WriteGifClip(c.frames, 10, c.path), "") << c.what;
    EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
  }
}

}  // namespace
