// Test fixture for engine-core tests: a fresh engine per test, the log kept
// quiet and cleared, and a Recorder component that writes what it is called.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"

namespace coretest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

inline void Note(const std::string& what) { Journal().push_back(what); }

// Records every lifecycle call as "<label>.<call>".
class Recorder : public engine::Component {
 public:
  std::string label = "r";
  int value = 0;
  bool recordFrames = true;

  static void Reflect(engine::TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label).field("value", &Recorder::value).message("Ping", &Recorder::Ping);
  }
  void Awake() override { Note(label + ".Awake"); }
  void OnEnable() override { Note(label + ".OnEnable"); }
  void OnDisable() override { Note(label + ".OnDisable"); }
  void Start() override { Note(label + ".Start"); }
  void FixedUpdate() override {
    if (recordFrames) Note(label + ".FixedUpdate");
  }
  void Update() override {
    if (recordFrames) Note(label + ".Update");
  }
  void LateUpdate() override {
    if (recordFrames) Note(label + ".LateUpdate");
  }
  void OnDestroy() override { Note(label + ".OnDestroy"); }
  void Ping(int n) { Note(label + ".Ping(" + std::to_string(n) + ")"); }
};

// Marks where the physics simulation runs inside a physics step.
class PhysicsMarker : public engine::EngineSystem {
 public:
  void PhysicsStep(float) override { Note("physics"); }
};

// A folder of files written by a test, removed with it.
class ScratchFiles {
 public:
  explicit ScratchFiles(const std::string& prefix)
      : dir_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~ScratchFiles() { std::filesystem::remove_all(dir_); }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;
  // Writes the file and returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    Journal().clear();
    engine::RegisterComponent<Recorder>("Recorder");
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override { engine_.reset(); }

  engine::Engine& engine() { return *engine_; }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  Recorder* AddRecorder(const std::string& label, engine::GameObject* on = nullptr) {
    engine::GameObject* o = on ? on : engine::GameObject::Create(label);
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
  }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace coretest
