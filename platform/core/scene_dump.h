// The scene dump: every object of the scene in tree order with its world
// placement and every reflected field of its components, then time, frame
// and the run's log without its wall-clock measurements, so two runs of one
// seed dump the same bytes. Written by `veltro run ... --dump`, read by tests.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;

nlohmann::json DumpScene(const Engine& engine);
// Writes the dump; returns false (and logs) when the file cannot be written.
bool WriteSceneDump(const Engine& engine, const std::string& path);

}  // namespace engine
