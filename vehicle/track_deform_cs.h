// Track_Deform_CS: pulls a track's vertices up and down with the suspension
// travel of its anchor road wheels.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/type_builder.h"
#include "vehicle/int_array.h"

namespace engine {
class Mesh;
}

namespace vehicle {

class Track_Deform_CS : public engine::Component {
 public:
  int anchorNum = 0;
  std::vector<engine::Ref<engine::Transform>> anchorArray;
  std::vector<float> widthArray;
  std::vector<float> heightArray;
  std::vector<float> offsetArray;
  std::shared_ptr<engine::Mesh> thisMesh;
  std::vector<float> initialPosArray;
  std::vector<engine::Vector3> initialVertices;
  std::vector<IntArray> movableVerticesList;
  std::vector<engine::Vector3> currentVertices;

  static void Reflect(engine::TypeBuilder<Track_Deform_CS>& t);

  void Awake() override;
  void Update() override;
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
};

}  // namespace vehicle
