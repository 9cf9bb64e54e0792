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
  if (!cam) return;
  engine::Transform* tail = backGround[static_cast<std::size_t>(chain.tail)].get();
  engine::Transform* head = backGround[static_cast<std::size_t>(chain.head)].get();
  if (!tail || !head) return;
  const float x = cam->transform().position().x;
  // Half the view's width; on a screen wider than about 2.15:1 it is more than half a tile.
  const float halfView = cam->orthographicSize * cam->aspect();
  const float tailLeft = tail->position().x - Range * 0.5f;
  if (x - halfView < tailLeft) {
    // The view starts left of the chain: the head goes behind the tail, turned as a leapfrog turns it.
    const engine::Vector3 p = head->position();
    head->SetPosition({tailLeft - Range * 0.5f, p.y, p.z});
    head->Rotate(engine::Vector3(0, 180, 0), engine::Space::World);
    chain = {chain.head, chain.tail, chain.current};
    mileStone -= Range;
    return;
  }
  // The tail goes ahead at the milestone, but not while the view still shows it.
  if (x < mileStone || x - halfView < tailLeft + Range) return;
  const engine::Vector3 p = tail->position();
  tail->SetPosition({head->position().x + Range, p.y, p.z});
  tail->Rotate(engine::Vector3(0, 180, 0), engine::Space::World);
  chain = {chain.current, chain.head, chain.tail};
  mileStone += Range;
}

}  // namespace golf
