// The engine's repeating component calls (FixedUpdate, Update, LateUpdate) as bits: a
// component type records which it overrides, and the engine keeps one frame list per call.
#pragma once

namespace engine {

enum FrameCall : unsigned { kFixedUpdateCall, kUpdateCall, kLateUpdateCall, kFrameCallCount };
constexpr unsigned FrameCallBit(FrameCall call) { return 1u << call; }
constexpr unsigned kAllFrameCalls = (1u << kFrameCallCount) - 1;

}  // namespace engine
