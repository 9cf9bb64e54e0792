// MinMaxCurve and MinMaxGradient: a particle property that is one constant or a random pick
// between two, chosen per particle. Used by ParticleSystem.
#pragma once

#include "platform/core/type_builder.h"
#include "platform/math/color.h"

namespace engine {

enum class MinMaxMode { Constant = 0, TwoConstants = 1 };

struct MinMaxCurve {
  MinMaxMode mode = MinMaxMode::Constant;
  float constant = 0;
  float constantMin = 0;
  float constantMax = 0;

  MinMaxCurve() = default;
  MinMaxCurve(float c) : constant(c), constantMin(c), constantMax(c) {}
  MinMaxCurve(float min, float max) : mode(MinMaxMode::TwoConstants), constantMin(min), constantMax(max) {}

  // t in 0 … 1 picks between the two constants.
  float Evaluate(float t) const { return mode == MinMaxMode::Constant ? constant : constantMin + (constantMax - constantMin) * t; }
  // A fresh pick from engine::Rand (none for a constant, so constants do not disturb the sequence).
  float Pick() const;

  static void Reflect(StructBuilder<MinMaxCurve>& b) {
    b.field("mode", &MinMaxCurve::mode)
        .field("constant", &MinMaxCurve::constant)
        .field("constantMin", &MinMaxCurve::constantMin)
        .field("constantMax", &MinMaxCurve::constantMax);
  }
};

enum class GradientMode { Color = 0, TwoColors = 1 };

struct MinMaxGradient {
  GradientMode mode = GradientMode::Color;
  Color color = Color::white();
  Color colorMin = Color::white();
  Color colorMax = Color::white();

  MinMaxGradient() = default;
  MinMaxGradient(Color c) : color(c), colorMin(c), colorMax(c) {}
  MinMaxGradient(Color min, Color max) : mode(GradientMode::TwoColors), colorMin(min), colorMax(max) {}

  Color Evaluate(float t) const { return mode == GradientMode::Color ? color : Color::Lerp(colorMin, colorMax, t); }
  Color Pick() const;

  static void Reflect(StructBuilder<MinMaxGradient>& b) {
    b.field("mode", &MinMaxGradient::mode)
        .field("color", &MinMaxGradient::color)
        .field("colorMin", &MinMaxGradient::colorMin)
        .field("colorMax", &MinMaxGradient::colorMax);
  }
};

}  // namespace engine
