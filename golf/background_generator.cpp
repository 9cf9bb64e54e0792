/*
 * Awake does all the work in one pass: it draws an index into backgr, takes that theme by
 * reference and copies its sprite name and colours to the targets. Each target is tested for null
 * on its own, so a scene may leave some of them unset. With an empty theme list nothing is painted
 * and rand keeps its value.
 */
#include "golf/background_generator.h"

#include "platform/core/log.h"
#include "platform/math/random.h"

namespace golf {

void BackgroundGenerator::Reflect(engine::TypeBuilder<BackgroundGenerator>& t) {
  t.field("emptyBackground0", &BackgroundGenerator::emptyBackground0)
      .field("emptyBackground1", &BackgroundGenerator::emptyBackground1)
      .field("emptyBackground2", &BackgroundGenerator::emptyBackground2)
      .field("bottomBackGround0", &BackgroundGenerator::bottomBackGround0)
      .field("bottomBackGround1", &BackgroundGenerator::bottomBackGround1)
      .field("bottomBackGround2", &BackgroundGenerator::bottomBackGround2)
      .field("ground", &BackgroundGenerator::ground)
      .field("skybox", &BackgroundGenerator::skybox)
      .field("player", &BackgroundGenerator::player)
      .field("trailRender", &BackgroundGenerator::trailRender)
      .field("fallingEffect", &BackgroundGenerator::fallingEffect)
      .field("backgr", &BackgroundGenerator::backgr)
      .field("rand", &BackgroundGenerator::rand);
}

void BackgroundGenerator::Awake() {
  if (backgr.empty()) {
    engine::Log::Warning("BackgroundGenerator has no themes; the scene keeps its own colours.");
    return;
  }
  // The result indexes backgr unchecked, so this relies on Range leaving out its upper bound: with
  // 3 themes it must give 0, 1 or 2. The empty test above keeps the size from being 0 here.
  rand = engine::Rand::Range(0, int(backgr.size()));
  const BackgroundType& theme = backgr[static_cast<std::size_t>(rand)];
  for (engine::SpriteRenderer* s : {emptyBackground0.get(), emptyBackground1.get(), emptyBackground2.get()})
    if (s) s->sprite = theme.backgroundImage;
  for (engine::SpriteRenderer* s : {bottomBackGround0.get(), bottomBackGround1.get(), bottomBackGround2.get()})
    if (s) s->color = theme.backgroundColor;
  if (ground) ground->SetColor("_Color", theme.groundColor);
  if (skybox) {
    skybox->SetColor("_Color", theme.skyColor);
    skybox->SetColor("_Color2", theme.skyColor2);
  }
  if (fallingEffect) fallingEffect->startColor = engine::MinMaxGradient(theme.effectFallingColor);
  if (player) player->color = theme.ballColor;
  // Both ends get the same colour, so the theme alone gives a trail of one colour from ball to
  // tip.
  if (trailRender) {
    trailRender->startColor = theme.trailColor;
    trailRender->endColor = theme.trailColor;
  }
}

}  // namespace golf
