// BackgroundGenerator: picks one colour theme per scene load and paints sky,
// backgrounds, ground, ball, trail and falling particles with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace golf {

// Holds the themes and the scene objects that one of them is painted on. Each BackgroundType is a
// plain record of one sprite name and seven colours, and backgr is the list the component draws
// from. Both types bind their members to string keys in Reflect, so a new colour needs a member,
// an entry there and a line in Awake that applies it.
struct BackgroundType {
  std::string name;
  std::string backgroundImage;  // sprite name
  engine::Color backgroundColor, groundColor, effectFallingColor, skyColor, skyColor2, ballColor, trailColor;

  static void Reflect(engine::StructBuilder<BackgroundType>& b) {
    b.field("name", &BackgroundType::name)
        .field("backgroundImage", &BackgroundType::backgroundImage)
        .field("backgroundColor", &BackgroundType::backgroundColor)
        .field("groundColor", &BackgroundType::groundColor)
        .field("effectFallingColor", &BackgroundType::effectFallingColor)
        .field("skyColor", &BackgroundType::skyColor)
        .field("skyColor2", &BackgroundType::skyColor2)
        .field("ballColor", &BackgroundType::ballColor)
        .field("trailColor", &BackgroundType::trailColor);
  }
};

// The choice is made in Awake only, so changing backgr or rand afterwards repaints nothing.
class BackgroundGenerator : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> emptyBackground0, emptyBackground1, emptyBackground2;
  engine::Ref<engine::SpriteRenderer> bottomBackGround0, bottomBackGround1, bottomBackGround2;
  // Materials are held by shared pointer and recoloured in place, so whatever else holds the same
  // material shows the new colour too.
  std::shared_ptr<engine::Material> ground, skybox;
  engine::Ref<engine::SpriteRenderer> player;
  engine::Ref<engine::TrailRenderer> trailRender;
  engine::Ref<engine::ParticleSystem> fallingEffect;
  std::vector<BackgroundType> backgr;
  // Index of the chosen theme; a value set beforehand is overwritten unless backgr is empty.
  int rand = 0;

  static void Reflect(engine::TypeBuilder<BackgroundGenerator>& t);

  void Awake() override;
};

}  // namespace golf
