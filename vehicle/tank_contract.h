// The tank contract: what a tank's parts read and write outside the tank, and
// nothing more. The single-player identity, brain, controller, spawner and engine
// sound implement it, and so do their networked twins, so the parts in this
// folder serve both families without knowing either. Each is a plain interface
// beside the component's own base (a networked twin's base is NetworkBehaviour);
// a part holds one as engine::Ref<Interface>, which reads null once it is gone.
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

// The part of a tank's registration record that its parts read.
struct Tank_Record {
  engine::Ref<engine::Transform> bodyTransform;  // the hull
  engine::Ref<engine::Rigidbody> bodyRigidbody;
  float aiUpperOffset = 0;
};

// An AI tank's brain as the drive, turret and fire control see it.
class Tank_Brain {
 public:
  // Drive orders for this frame: forward 0 … 1, turn −1 … 1 (right positive).
  virtual float Speed_Order() const = 0;
  virtual float Turn_Order() const = 0;
  // The target the brain hands the gun; null and zero while it has none.
  virtual bool Target_Detected() const = 0;
  virtual engine::Transform* Target_Root() const = 0;
  virtual engine::Rigidbody* Target_Rigidbody() const = 0;
  virtual float Target_Distance() const = 0;
  virtual float Target_Upper_Offset() const = 0;
  // Whether the line of fire is clear: fire control writes it, the brain's chase reads it.
  virtual bool Can_Aim() const = 0;
  virtual void Set_Can_Aim(bool canAim) = 0;

 protected:
  ~Tank_Brain() = default;
};

// The battle a tank fights in: its controller's team lists and kill height.
class Tank_Battle {
 public:
  virtual float Kill_Height() const = 0;
  // The hulls a tank of `team` may lock onto, in list order; an entry may be null.
  virtual std::vector<engine::Transform*> Lock_Targets(int team) const = 0;

 protected:
  ~Tank_Battle() = default;
};

// The slot that made a tank and keeps its scores.
class Kill_Ledger {
 public:
  // A shell of this slot's tank destroyed a tank of team victimTeam (-1: not a tank of a team).
  virtual void Credit_Kill(int victimTeam) = 0;
  // A shell of this slot's tank took `damage` durability off a tank.
  virtual void Credit_Hit(float damage) = 0;
  // The slot's tank's durability, after every change.
  virtual void Report_Durability(float durability) = 0;

 protected:
  ~Kill_Ledger() = default;
};

// The engine sound, fed by the drive's top speed and the two track scrollers' reference wheels.
class Engine_Sound {
 public:
  virtual void Set_Top_Speed(float maxSpeed) = 0;
  virtual void Get_Reference(bool isLeft, engine::Transform* wheel) = 0;

 protected:
  ~Engine_Sound() = default;
};

// A tank's identity on its root, handed to every part by "Get_ID_Script" after
// the tank has registered.
class Tank_Identity {
 public:
  // Driven by this machine's player.
  virtual bool Is_Player() const = 0;
  virtual int Team() const = 0;
  // Null until the tank has registered.
  virtual const Tank_Record* Record() const = 0;
  // Null for a player-driven tank.
  virtual Tank_Brain* Brain() const = 0;
  // Null when the scene has no controller.
  virtual Tank_Battle* Battle() const = 0;
  // Null for a tank placed in the scene.
  virtual Kill_Ledger* Ledger() const = 0;

 protected:
  ~Tank_Identity() = default;
};

}  // namespace vehicle
