/*
 * Keeps every frame time in seconds and works out percentiles on demand, sorting a copy so the
 * samples stay in the order they were added.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

double FrameStats::Percentile(double p) const {
  if (samples_.empty()) return 0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  // With 10 samples, p 99 gives rank 10 and index 9, and p 50 gives index 4. Rank 0, from p 0,
  // also takes the smallest.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size()));
  const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::Summary(std::string_view what) const {
  const double median = Percentile(50), p99 = Percentile(99);
  char line[160];
  std::snprintf(line, sizeof line, "%.*s: median %.2f ms (%.0f fps), p99 %.2f ms over %zu frames",
                static_cast<int>(what.size()), what.data(), median * 1e3, median > 0 ? 1.0 / median : 0.0, p99 * 1e3,
                samples_.size());
  return line;
}

}  // namespace app
