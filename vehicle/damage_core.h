// Damage_Core: what the single-player and the networked damage parts share --
// the designer's settings, the floating text, the hit warning, the smoke and
// the wreck. Each part decides for itself who may change the durability.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "vehicle/tank_contract.h"

namespace engine {
class Image;
}

namespace vehicle {

class Damage_Display_CS;

class Damage_Core {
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

 protected:
  ~Damage_Core() = default;

  // The identity has arrived: kill height, hull, text, and the warning for the player.
  void Take_Identity(Tank_Identity* identity);
  // The hull has fallen below the kill height or rolled over.
  bool Fallen_Or_Rolled() const;
  void Report_Durability();
  // The smoke starts once the tank is badly hit and stops when it has recovered.
  void Start_Dying_If_Hit();
  void Stop_Dying_If_Recovered();
  // The explosion and the wreck effect, and the text, warning and smoke gone.
  void Show_Wreck();
  engine::Routine Invincible_Timer(float seconds);
  engine::Routine Hit_Warning();

 private:
  void Create_Text();
  void Find_Warning();
};

}  // namespace vehicle
