// The golf scene's shared assets, made at start-up before the scene names
// them: its materials, the ball's physics material and its synthesised sounds.
#pragma once

namespace content {

void RegisterGolfAssets();

}  // namespace content
