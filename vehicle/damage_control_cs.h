// Damage_Control_CS: a tank's durability on its root: shell damage after 5 s, text,
// warning and smoke, and destruction ("Destroy") when used up, fallen or rolled over.
#pragma once

#include <string>

#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "vehicle/tank_aim_height.h"
#include "vehicle/tank_contract.h"

namespace engine {
class Image;
}

namespace vehicle {

class Damage_Display_CS;

class Damage_Control_CS : public engine::Component, public Tank_Aim_Height {
 public:
  float durability = 300;
  float aiUpperOffset = 1;
  engine::TemplateRef destroyedPrefab;
  engine::TemplateRef textPrefab;
  std::string canvasName = "Canvas_Texts";
  std::string warningName = "Warning";
  float warningDuration = 1;
  float warningAlpha = 0.2f;
  engine::TemplateRef dyingPrefab;
  float dyingRate = 0.3f;
  engine::Ref<engine::Transform> bodyTransform;
  float killHight = -10;
  engine::Ref<Damage_Display_CS> displayScript;
  engine::Ref<engine::Image> warningImage;
  float initialDurability = 0;
  engine::Ref<engine::GameObject> dyingObject;
  bool isInvincible = false;
  engine::Ref<Tank_Identity> idScript;
  // The slot that shows this tank's durability; empty for a tank placed in the scene.
  engine::Ref<Kill_Ledger> spawnerScript;
  int warningCount = 0;

  static void Reflect(engine::TypeBuilder<Damage_Control_CS>& t);
  float Aim_Upper_Offset() const override { return aiUpperOffset; }

  void Start() override;
  void Update() override;
  void Get_ID_Script(Tank_Identity* identity);
  // True when this hit destroyed the tank.
  bool Get_Damage(float damageValue);
  void Get_Recovery(float recoveryValue);
  void Start_Destroying();
  void Destroy();
  void Pause(bool isPaused) { SetEnabled(!isPaused); }

 private:
  void Create_Text();
  void Find_Warning();
  void Report_Durability();
  bool destroying() const { return destroying_ || destroyPending(); }
  engine::Routine Invincible_Timer(float seconds);
  engine::Routine Hit_Warning();
  bool destroying_ = false;
};

}  // namespace vehicle
