// Fixture for the player-service tests: a fresh engine per test, a quiet log,
// and preferences in a temporary file that a test can close and reopen to
// play a later run of the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/temp_path.h"

namespace servicestest {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    prefsPath_ =
        testsupport::TempPath(std::string("services_") + info->test_suite_name() + "_" + info->name() + ".sqlite").string();
    std::filesystem::remove(prefsPath_);
    NewRun();
  }
  void TearDown() override {
    engine_.reset();
    engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(":memory:"));
    std::filesystem::remove(prefsPath_);
  }

  // A new process: a fresh engine over the same preferences file.
  void NewRun() {
    engine_.reset();
    engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(prefsPath_));
    engine_ = std::make_unique<engine::Engine>();
  }

  // Added while the object is inactive and set up on activation, as a scene
  // load does, so a duplicate may remove its own object during set-up.
  // Held as a Ref: a duplicate that removed itself reads as null, as in the game.
  template <class T>
  engine::Ref<T> Spawn(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetActive(false);
    engine::Ref<T> c = o->AddComponent<T>();
    o->SetActive(true);
    return c;
  }

  void Frames(int n, double dt = 1.0 / 30) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

  std::string prefsPath_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace servicestest
