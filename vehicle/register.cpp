/*
 * Registers the vehicle component types with the engine, each under a text name. No call uses the
 * result of another and no state is kept here, so the whole job is one pass through the list.
 */
#include "vehicle/register.h"

#include "vehicle/armor_collider_cs.h"
#include "vehicle/barrel_control_cs.h"
#include "vehicle/break_object_cs.h"
#include "vehicle/bullet_nav_cs.h"
#include "vehicle/cannon_control_cs.h"
#include "vehicle/construction_record.h"
#include "vehicle/culling_control_cs.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/damage_display_cs.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/fire_spawn_cs.h"
#include "vehicle/track_deform_cs.h"
#include "vehicle/track_scroll_cs.h"
#include "vehicle/turret_control_cs.h"
#include "vehicle/wheel_control_cs.h"
#include "vehicle/wheel_rotate_cs.h"
#include "vehicle/wheel_sync_cs.h"
#include "vehicle/wreck_rest_cs.h"

namespace vehicle {

void RegisterComponents() {
  using engine::RegisterComponent;
  // The string is a separate literal that nothing here ties to the class, so renaming a class
  // leaves its registered name as it was. A new component needs both its header above and a line
  // in this list.
  RegisterComponent<Wheel_Control_CS>("Wheel_Control_CS");
  RegisterComponent<Wheel_Rotate_CS>("Wheel_Rotate_CS");
  RegisterComponent<Wreck_Rest_CS>("Wreck_Rest_CS");
  RegisterComponent<Turret_Control_CS>("Turret_Control_CS");
  RegisterComponent<Cannon_Control_CS>("Cannon_Control_CS");
  RegisterComponent<Barrel_Control_CS>("Barrel_Control_CS");
  RegisterComponent<Fire_Control_CS>("Fire_Control_CS");
  RegisterComponent<Fire_Spawn_CS>("Fire_Spawn_CS");
  RegisterComponent<Bullet_Nav_CS>("Bullet_Nav_CS");
  RegisterComponent<Damage_Control_CS>("Damage_Control_CS");
  RegisterComponent<Damage_Display_CS>("Damage_Display_CS");
  RegisterComponent<Armor_Collider_CS>("Armor_Collider_CS");
  RegisterComponent<Break_Object_CS>("Break_Object_CS");
  RegisterComponent<Track_Scroll_CS>("Track_Scroll_CS");
  RegisterComponent<Wheel_Sync_CS>("Wheel_Sync_CS");
  RegisterComponent<Track_Deform_CS>("Track_Deform_CS");
  RegisterComponent<Culling_Control_CS>("Culling_Control_CS");
  // These last four have no header named after them; they come from construction_record.h.
  RegisterComponent<Create_RoadWheels_CS>("Create_RoadWheels_CS");
  RegisterComponent<Create_SprocketWheels_CS>("Create_SprocketWheels_CS");
  RegisterComponent<Create_SupportWheels_CS>("Create_SupportWheels_CS");
  RegisterComponent<Create_Tracks_CS>("Create_Tracks_CS");
}

}  // namespace vehicle
