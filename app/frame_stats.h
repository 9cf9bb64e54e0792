// Frame-time statistics (median and 99th percentile), printed at the end of a
// run when VELTRO_FRAME_STATS is set: a window's whole frames (bench/window_fps.sh),
// a headless run's frame work without the sleep that keeps a networked game to
// the clock (bench/versus_bench.sh).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

class FrameStats {
 public:
  void Add(double seconds) { samples_.push_back(seconds); }
  std::size_t count() const { return samples_.size(); }
  // Nearest-rank percentile in seconds, p in 0..100; 0 with no samples.
  double Percentile(double p) const;
  // "frame time: median 4.10 ms (244 fps), p99 6.02 ms over 600 frames"; what names the figure.
  std::string Summary(std::string_view what = "frame time") const;

 private:
  std::vector<double> samples_;
};

}  // namespace app
