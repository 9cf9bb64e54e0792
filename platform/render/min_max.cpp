/*
 * Picks with one random number, so a two-colour pick lies on the blend between colorMin and
 * colorMax.
 */
#include "platform/render/min_max.h"

#include "platform/math/random.h"

namespace engine {

float MinMaxCurve::Pick() const { return mode == MinMaxMode::Constant ? constant : Evaluate(Rand::value()); }
Color MinMaxGradient::Pick() const { return mode == GradientMode::Color ? color : Evaluate(Rand::value()); }

}  // namespace engine
