// What a save costs the frame it happens in: with the preferences file free,
// and while another program holds its write lock (the save then fails at once
// and the value waits in memory).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace {

std::string BenchFile() {
  const auto path = std::filesystem::temp_directory_path() / ("veltro_prefs_bench_" + std::to_string(::getpid()));
  std::filesystem::remove(path);
  return path.string();
}

void Saves(benchmark::State& state, bool lockHeld) {
  engine::Log::SetEcho(false);
  const std::string path = BenchFile();
  {
    engine::Prefs prefs(path);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    if (lockHeld) sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    int coins = 0;
    for (auto _ : state) prefs.SetInt("VELTRO_COINS", ++coins);
    state.counters["unsaved"] = prefs.unsaved();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  std::filesystem::remove(path);
}

void BM_SaveFileFree(benchmark::State& state) { Saves(state, false); }
void BM_SaveLockHeldByAnotherProgram(benchmark::State& state) { Saves(state, true); }

BENCHMARK(BM_SaveFileFree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLockHeldByAnotherProgram)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
