// ID_Control_CS: a tank's identity on its root: registers it, hands itself to every
// part ("Get_ID_Script") and reports the tank's loss on "Destroy".
#pragma once

#include <memory>
#include <string>

#include "battle/tank_prop.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "vehicle/tank_contract.h"

namespace battle {

class Game_Controller_CS;
class Spawner_CS;

class ID_Control_CS : public engine::Component, public vehicle::Tank_Identity {
 public:
  bool isPlayer = true;
  int relationship = 0;
  int killCount = 1;
  engine::TemplateRef markerPrefab;
  std::string canvasName = "Canvas_Images";
  engine::Ref<Game_Controller_CS> controllerScript;
  std::shared_ptr<TankProp> storedTankProp;
  // Scores the tank's losses; empty for a tank placed in the scene.
  engine::Ref<Spawner_CS> spawnerScript;
  // The marker's object until the position markers wire themselves up.
  engine::Ref<engine::GameObject> markerObject;

  static void Reflect(engine::TypeBuilder<ID_Control_CS>& t);

  bool Is_Player() const override { return isPlayer; }
  int Team() const override { return relationship; }
  const vehicle::Tank_Record* Record() const override { return storedTankProp.get(); }
  vehicle::Tank_Brain* Brain() const override;
  vehicle::Tank_Battle* Battle() const override;
  vehicle::Kill_Ledger* Ledger() const override;

  void Start() override;
  void Destroy();
  void Set_PosMarker();
};

}  // namespace battle
