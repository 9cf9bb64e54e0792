/*
 * Records which ground piece is in play and measures the pieces' collider outlines. The colliders
 * are fetched by a routine after a short wait, and GetCenterY answers -1 until then.
 */
#include "golf/ground_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace golf {

// Starts at 2 because PlaneGen2 builds the first playable piece; this replaces a value set through
// reflection.
void GroundManager::Awake() {
  currentGround = 2;
  StartRoutine(FetchColliders());
}

engine::Routine GroundManager::FetchColliders() {
  // The pieces add their polygon colliders in their own Awake, which may run after this one.
  co_await engine::WaitForSeconds{0.1};
  holderCollider1 = groundHolder1 ? groundHolder1->GetComponent<engine::PolygonCollider2D>() : nullptr;
  if (!holderCollider1) engine::Log::Warning("missing collider1");
  holderCollider2 = groundHolder2 ? groundHolder2->GetComponent<engine::PolygonCollider2D>() : nullptr;
  if (!holderCollider2) engine::Log::Warning("missing collider2");
}

float GroundManager::GetCenterY(int groundIndex) const {
  if (groundIndex != 1 && groundIndex != 2) return -1;
  const engine::PolygonCollider2D* c = groundIndex == 1 ? holderCollider1.get() : holderCollider2.get();
  if (!c) return -1;
  return (FindYMax(c->GetPath()) + FindYMin(c->GetPath())) * 0.5f;
}

float GroundManager::FindYMax(const std::vector<engine::Vector2>& points) {
  if (points.empty()) return 0;
  // Outline heights 3, 7, 5, -100, -100 give 7 here and 3 in FindYMin, so the centre is 5. Writing
  // i + 2 avoids unsigned wrap-around on short lists.
  float y = points[0].y;
  for (std::size_t i = 0; i + 2 < points.size(); ++i) y = points[i].y > y ? points[i].y : y;
  return y;
}

float GroundManager::FindYMin(const std::vector<engine::Vector2>& points) {
  if (points.empty()) return 0;
  float y = points[0].y;
  for (std::size_t i = 0; i + 2 < points.size(); ++i) y = points[i].y < y ? points[i].y : y;
  return y;
}

}  // namespace golf
