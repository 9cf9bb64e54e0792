// Frame-time statistics of a windowed run (median and 99th percentile), printed
// at its end when VELTRO_FRAME_STATS is set; read by bench/window_fps.sh.
#pragma once

#include <string>
#include <vector>

namespace app::window {

class FrameStats {
 public:
  void Add(double seconds) { samples_.push_back(seconds); }
  std::size_t count() const { return samples_.size(); }
  // Nearest-rank percentile in seconds, p in 0..100; 0 with no samples.
  double Percentile(double p) const;
  // "frame time: median 4.10 ms (244 fps), p99 6.02 ms over 600 frames"
  std::string Summary() const;

 private:
  std::vector<double> samples_;
};

}  // namespace app::window
