// The tank battle's collision layers and cast masks, in one place: the tank's
// parts, the battle's triggers and colliders and the tank builder all use them.
#pragma once

namespace vehicle {

constexpr int kIgnoredByCastsLayer = 2;  // triggers no cast should stop at
constexpr int kRoadWheelLayer = 9;
constexpr int kAuxiliaryLayer = 10;  // helper colliders that collide with nothing
constexpr int kHullLayer = 11;       // hulls, turrets and armour

constexpr int LayerBit(int layer) { return 1 << layer; }

// Every layer except the ignored and the auxiliary ones.
constexpr int kCastMask = ~(LayerBit(kIgnoredByCastsLayer) | LayerBit(kAuxiliaryLayer));
// The same without the road wheels: aim and line-of-fire casts look past them.
constexpr int kCastMaskWithoutWheels = kCastMask & ~LayerBit(kRoadWheelLayer);

static_assert(kCastMask == -1029 && kCastMaskWithoutWheels == -1541);

}  // namespace vehicle
