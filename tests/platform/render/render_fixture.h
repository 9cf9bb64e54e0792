// A fresh engine with a render system per test, quiet log, and a 1280x720 screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"

namespace rendertest {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Screen::SetSize(1280, 720);
    engine_ = std::make_unique<engine::Engine>();
    engine_->AddSystem(std::make_unique<engine::RenderSystem>());
  }
  void TearDown() override { engine_.reset(); }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace rendertest
