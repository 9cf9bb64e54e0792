// The battle's pause screen, used by touch: PAUSE opens it over a dimming backdrop, Resume
// (or PAUSE again) resumes, Menu opens the menu; neither changes the play state. The
// proving ground ("Training") has a pause screen with a Menu button too.
#include <gtest/gtest.h>

#include <string>

#include "battle/game_controller_cs.h"
#include "battle/tank_list_cs.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/game_session.h"

namespace {

class PauseScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SessionOptions o;
    o.scene = Scene();
    o.width = 1024;  // 4:3, where the middle of the screen is narrowest
    o.height = 768;
    std::string error;
    session_ = testsupport::GameSession::Open(o, error);
    ASSERT_TRUE(session_) << error;
    session_->Seconds(1.2);  // the opening fade takes every touch
    controller_ = engine::FindObjectOfType<battle::Game_Controller_CS>();
    ASSERT_TRUE(controller_);
  }

  virtual std::string Scene() const { return "battle"; }

  // A finger's tap on the middle of the named element, lifted the frame after.
  void Tap(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    ASSERT_TRUE(o) << name;
    const engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    engine::CurrentInput().TouchBegin(4, {r.x + r.width / 2, r.y + r.height / 2});
    session_->Frame();
    engine::CurrentInput().TouchEnd(4);
    session_->Frames(2);
  }

  bool Shown() const { return controller_->pauseCanvas->isActiveAndEnabled(); }

  std::unique_ptr<testsupport::GameSession> session_;
  battle::Game_Controller_CS* controller_ = nullptr;
};

TEST_F(PauseScreen, ResumeOrPauseAgainResumes) {
  const Veltro::GameState state = controller_->GameState();
  ASSERT_FALSE(Shown());
  Tap("Pause");
  EXPECT_TRUE(controller_->isPaused);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Tap("Resume_Button");
  EXPECT_FALSE(controller_->isPaused);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(controller_->GameState(), state);
  // And again; the PAUSE control under the backdrop resumes too.
  Tap("Pause");
  EXPECT_TRUE(controller_->isPaused);
  Tap("Pause");
  EXPECT_FALSE(controller_->isPaused);
  EXPECT_FALSE(Shown());
}

TEST_F(PauseScreen, MenuOpensTheMenuWithoutChangingThePlayState) {
  const Veltro::GameState state = controller_->GameState();
  Tap("Pause");
  ASSERT_TRUE(controller_->isPaused);
  Tap("Menu_Button");
  EXPECT_EQ(engine::Time::timeScale(), 1) << "the fade runs on game time";
  EXPECT_TRUE(controller_->isPaused);
  EXPECT_EQ(controller_->GameState(), state);
  session_->Seconds(1.5);
  EXPECT_EQ(session_->engine().activeSceneName(), "menu");
}

// Paused while the opening shows the tank list: the list goes, rather than running through the
// pause screen; after Resume, LIST brings it back.
TEST_F(PauseScreen, PauseCoversTheTankListAndListBringsItBack) {
  auto* list = engine::FindObjectOfType<battle::Tank_List_CS>();
  ASSERT_TRUE(list && list->thisCanvas);
  for (int frame = 0; frame < 180 && !list->thisCanvas->isActiveAndEnabled(); ++frame) session_->Frame();
  ASSERT_TRUE(list->thisCanvas->isActiveAndEnabled()) << "the opening shows the list";
  Tap("Pause");
  ASSERT_TRUE(Shown());
  EXPECT_FALSE(list->thisCanvas->isActiveAndEnabled());
  Tap("Resume_Button");
  ASSERT_FALSE(controller_->isPaused);
  EXPECT_FALSE(list->thisCanvas->isActiveAndEnabled());
  Tap("List");
  EXPECT_TRUE(list->thisCanvas->isActiveAndEnabled());
}

class TrainingPauseScreen : public PauseScreen {
 protected:
  std::string Scene() const override { return "proving_ground"; }
};

TEST_F(TrainingPauseScreen, MenuOpensTheMenu) {
  Tap("Pause");
  ASSERT_TRUE(controller_->isPaused);
  ASSERT_TRUE(Shown());
  Tap("Menu_Button");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  session_->Seconds(1.5);
  EXPECT_EQ(session_->engine().activeSceneName(), "menu");
}

}  // namespace
