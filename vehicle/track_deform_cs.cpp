/*
 * Bends a track mesh to follow its anchor wheels as the suspension moves. Awake gives the track
 * its own mesh and checks the lists. Update then rebuilds the vertices each frame from the rest
 * shape and the wheels' travel, and uploads them.
 */
#include "vehicle/track_deform_cs.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"

namespace vehicle {

void Track_Deform_CS::Reflect(engine::TypeBuilder<Track_Deform_CS>& t) {
  t.field("anchorNum", &Track_Deform_CS::anchorNum)
      .field("anchorArray", &Track_Deform_CS::anchorArray)
      .field("widthArray", &Track_Deform_CS::widthArray)
      .field("heightArray", &Track_Deform_CS::heightArray)
      .field("offsetArray", &Track_Deform_CS::offsetArray)
      .field("initialPosArray", &Track_Deform_CS::initialPosArray)
      .field("initialVertices", &Track_Deform_CS::initialVertices)
      .field("movableVerticesList", &Track_Deform_CS::movableVerticesList)
      .message("Pause", &Track_Deform_CS::Pause);
}

void Track_Deform_CS::Awake() {
  if (auto* filter = GetComponent<engine::MeshFilter>(); filter && filter->mesh) {
    // This track's own copy: the template's mesh is shared by every tank built from it.
    thisMesh = std::make_shared<engine::Mesh>(*filter->mesh);
    thisMesh->MarkDynamic();
    filter->mesh = thisMesh;
  }
  // Update walks these lists with one index, so a length mismatch or a null anchor removes the
  // component instead of reading out of range.
  bool complete = anchorArray.size() == initialPosArray.size() && anchorArray.size() == movableVerticesList.size();
  for (const auto& anchor : anchorArray)
    if (!anchor) complete = false;
  if (!complete || !thisMesh) {
    engine::Log::Warning("Anchor Wheel is not assigned in " + gameObject().name());
    SetEnabled(false);  // removal waits for the frame's end; no frame calls until then
    engine::Destroy(this);
    return;
  }
  currentVertices.resize(initialVertices.size());
}

void Track_Deform_CS::Update() {
  // Starting from the rest shape keeps the shifts from piling up frame after frame.
  currentVertices = initialVertices;
  for (std::size_t i = 0; i < anchorArray.size(); ++i) {
    // An anchor that rested at x 0.25 and is now at 0.30 raises its vertices by 0.05; a vertex
    // listed under two anchors takes both shifts.
    const float d = anchorArray[i]->localPosition().x - initialPosArray[i];
    for (int k : movableVerticesList[i].intArray)
      if (k >= 0 && std::size_t(k) < currentVertices.size()) currentVertices[std::size_t(k)].y += d;
  }
  thisMesh->SetVertices(currentVertices);
}

}  // namespace vehicle
