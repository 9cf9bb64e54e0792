// The battle's effect sounds and the interface click, synthesised when first played and
// registered in the clip library under the names vehicle/effect_sound.h and kClickClip give.
// Called once by content::RegisterComponents().
#pragma once

namespace content {

inline constexpr const char* kClickClip = "UI_Click";

void RegisterEffectSounds();

}  // namespace content
