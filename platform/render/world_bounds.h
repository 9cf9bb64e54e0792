// The world box around a local box carried through a transform matrix; shared by the renderers.
#pragma once

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"

namespace engine {

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);

}  // namespace engine
