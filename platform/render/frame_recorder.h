// FrameRecorder: the last seconds of what the window showed, kept small (a few frames a second at
// a small width), and its last full frame, so a game's end can be shared as a picture and a clip.
// The window game feeds it after drawing each frame; headless nothing records and there is none.
// Read by the screenshot sharer (services).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// RGBA, 8 bits a channel, the top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  bool empty() const { return width <= 0 || height <= 0; }
};

// A box-filtered copy at most maxWidth wide, the aspect kept; the picture itself when narrower.
Picture Scaled(const Picture& p, int maxWidth);

class FrameRecorder {
 public:
  int framesPerSecond = 10;
  double seconds = 5;
  int clipWidth = 320;

  // Only while a screen that shares its game's end is up (reading frames back costs).
  void SetRecording(bool on);
  bool recording() const { return recording_; }
  // The window asks before it reads the frame back: while recording, one every 1/framesPerSecond of real time.
  bool WantsFrame(double realTime) const;
  // Keeps the frame as the last full one and a scaled copy for the clip, dropping the oldest.
  void Add(const Picture& frame, double realTime);
  const std::deque<Picture>& clip() const { return clip_; }
  const Picture& lastFrame() const { return last_; }

 private:
  std::deque<Picture> clip_;
  Picture last_;
  double lastAt_ = -1e9;
  bool recording_ = false;
};

// The window's recorder, or null (headless).
FrameRecorder* CurrentFrameRecorder();
void SetFrameRecorder(FrameRecorder* recorder);

}  // namespace engine
