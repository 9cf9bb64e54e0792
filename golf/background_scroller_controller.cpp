#include "golf/background_scroller_controller.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace golf {

void BackGroundScrollerController::Awake() {
  chain = {0, 1, 2};
  mileStone = Range;
  if (backGround.size() != 3) {
    engine::Log::Warning("BackGroundScrollerController needs three background tiles; the background stays still.");
    SetEnabled(false);
  }
}

void BackGroundScrollerController::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || cam->transform().position().x < mileStone) return;
  engine::Transform* tail = backGround[static_cast<std::size_t>(chain.tail)].get();
  engine::Transform* head = backGround[static_cast<std::size_t>(chain.head)].get();
  if (tail && head) {
    const engine::Vector3 p = tail->position();
    tail->SetPosition({head->position().x + Range, p.y, p.z});
    tail->Rotate(engine::Vector3(0, 180, 0), engine::Space::World);
  }
  chain = {chain.current, chain.head, chain.tail};
  mileStone += Range;
}

}  // namespace golf
