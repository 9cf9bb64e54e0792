/*
 * Keeps a rolling clip of shrunken frames plus the latest frame at full size. WantsFrame paces the
 * caller, Add stores the frame and restarts the pacing, and switching recording off discards
 * everything kept.
 */
#include "platform/render/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {
// Not owned: whoever sets it must reset it to null before the recorder goes away.
FrameRecorder* current = nullptr;
}  // namespace

FrameRecorder* CurrentFrameRecorder() { return current; }
void SetFrameRecorder(FrameRecorder* recorder) { current = recorder; }

Picture Scaled(const Picture& p, int maxWidth) {
  if (p.empty() || maxWidth <= 0 || p.width <= maxWidth) return p;
  Picture out;
  out.width = maxWidth;
  // 1280x720 at maxWidth 320 becomes 320x180, each output pixel averaging a 4x4 block.
  out.height = std::max(1, int(std::lround(double(p.height) * maxWidth / p.width)));
  out.pixels.resize(std::size_t(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * p.height / out.height, y1 = std::max(y0 + 1, (y + 1) * p.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = x * p.width / out.width, x1 = std::max(x0 + 1, (x + 1) * p.width / out.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += p.pixels[(std::size_t(sy) * p.width + sx) * 4 + c];
      const unsigned n = unsigned((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) out.pixels[(std::size_t(y) * out.width + x) * 4 + c] = std::uint8_t(sum[c] / n);
    }
  }
  return out;
}

void FrameRecorder::SetRecording(bool on) {
  recording_ = on;
  // A new recording starts empty: an earlier screen's frames are not this game's.
  if (on) return;
  // Only switching off clears, so the clip and last frame must be read before that.
  clip_.clear();
  last_ = {};
  // Far enough back that a new recording's first frame is due at once.
  lastAt_ = -1e9;
}

bool FrameRecorder::WantsFrame(double realTime) const {
  return recording_ && framesPerSecond > 0 && realTime - lastAt_ >= 1.0 / framesPerSecond - 1e-6;
}

void FrameRecorder::Add(const Picture& frame, double realTime) {
  if (frame.empty()) return;
  lastAt_ = realTime;
  last_ = frame;
  clip_.push_back(Scaled(frame, clipWidth));
  // With 10 frames a second over 5 seconds this keeps 50.
  const std::size_t keep = std::size_t(std::max(1.0, seconds * framesPerSecond));
  while (clip_.size() > keep) clip_.pop_front();
}

}  // namespace engine
