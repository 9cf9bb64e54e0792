/*
 * Turns a tank's load into the pitch and volume of a looping engine sound. Awake finds the audio
 * source and starts it; after that each Update asks TargetRate for the load, moves currentRate a
 * small step towards it and maps the result onto the pitch and volume ranges. A simple tank's load
 * comes from its controller's rates, while another tank needs Set_Top_Speed and a Get_Reference
 * call for each side first.
 */
#include "battle/se_control_cs.h"

#include "battle/simple_control_cs.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace battle {

using engine::Mathf::Abs;

void SE_Control_CS::Reflect(engine::TypeBuilder<SE_Control_CS>& t) {
  t.field("minPitch", &SE_Control_CS::minPitch)
      .field("maxPitch", &SE_Control_CS::maxPitch)
      .field("minVolume", &SE_Control_CS::minVolume)
      .field("maxVolume", &SE_Control_CS::maxVolume)
      .field("forSimpleTank", &SE_Control_CS::forSimpleTank)
      .field("thisAudioSource", &SE_Control_CS::thisAudioSource)
      .field("leftReferenceRigidbody", &SE_Control_CS::leftReferenceRigidbody)
      .field("rightReferenceRigidbody", &SE_Control_CS::rightReferenceRigidbody)
      .field("leftRadius", &SE_Control_CS::leftRadius)
      .field("rightRadius", &SE_Control_CS::rightRadius)
      .field("currentRate", &SE_Control_CS::currentRate)
      .field("maxSpeed", &SE_Control_CS::maxSpeed)
      .field("simpleControlScript", &SE_Control_CS::simpleControlScript)
      .message("Pause", &SE_Control_CS::Pause)
      .message("Destroy", &SE_Control_CS::Destroy);
}

void SE_Control_CS::Awake() {
  thisAudioSource = GetComponent<engine::AudioSource>();
  if (!thisAudioSource) {
    engine::Log::Error("AudioSource is not attached to " + gameObject().name());
    engine::Destroy(this);
    return;
  }
  // The loop starts at volume 0, so nothing is heard until the first Update sets a level from the
  // load.
  thisAudioSource->loop = true;
  thisAudioSource->volume = 0;
  thisAudioSource->Play();
  // Only the direct parent is searched. If it has no controller, TargetRate gives 0 and the sound
  // stays at idle.
  if (forSimpleTank)
    if (engine::Transform* parent = transform().parent())
      simpleControlScript = parent->gameObject().GetComponent<Simple_Control_CS>();
}

float SE_Control_CS::TargetRate() const {
  if (forSimpleTank) {
    if (!simpleControlScript) return 0;
    float s = Abs(simpleControlScript->currentSpeedRate);
    const float turn = simpleControlScript->currentTurnRate;
    // Turning takes off up to half of the load: speed rate 0.8 at full turn gives 0.8 - 0.5 * 0.8
    // * 1 = 0.4. Turning on the spot gives 0.
    if (turn != 0) s -= 0.5f * s * Abs(turn);
    return s;
  }
  // Until the drive and both wheels are known the engine idles; a zero top speed would divide by zero.
  const engine::Rigidbody* leftBody = leftReferenceRigidbody.get();
  const engine::Rigidbody* rightBody = rightReferenceRigidbody.get();
  if (!leftBody || !rightBody || maxSpeed <= 0) return 0;
  // Angular speed times radius is the speed at the wheel's rim. The magnitude has no sign, so
  // reversing sounds like driving forward, and wheels spinning opposite ways add up instead of
  // cancelling.
  const float left = leftBody->angularVelocity().magnitude() * leftRadius;
  const float right = rightBody->angularVelocity().magnitude() * rightRadius;
  return (left + right) * 0.5f / maxSpeed;
}

void SE_Control_CS::Update() {
  engine::AudioSource* source = thisAudioSource.get();
  if (!source) return;  // refused at set-up, removed at the end of this frame
  // A step per frame, not per second: the sound settles at the same pace at any frame time.
  currentRate = engine::Mathf::MoveTowards(currentRate, TargetRate(), kRateStepPerFrame);
  // Wheels can spin faster than maxSpeed allows for, so the rate is held to 0 … 1 here, though
  // currentRate itself may go above 1. With the default ranges, a rate of 0.5 gives pitch 1.5 and
  // volume 0.2.
  const float rate = engine::Mathf::Clamp01(currentRate);
  source->pitch = minPitch + (maxPitch - minPitch) * rate;
  source->volume = minVolume + (maxVolume - minVolume) * rate;
}

void SE_Control_CS::Get_Reference(bool isLeft, engine::Transform* wheel) {
  if (!wheel) return;
  auto* body = wheel->gameObject().GetComponent<engine::Rigidbody>();
  auto* sphere = wheel->gameObject().GetComponent<engine::SphereCollider>();
  // A wheel without a sphere collider counts as radius 0 and adds nothing to the average.
  const float radius = sphere ? sphere->radius : 0.0f;
  if (isLeft) {
    leftReferenceRigidbody = body;
    leftRadius = radius;
  } else {
    rightReferenceRigidbody = body;
    rightRadius = radius;
  }
}

void SE_Control_CS::Pause(bool isPaused) {
  SetEnabled(!isPaused);
  if (!thisAudioSource) return;
  if (isPaused) thisAudioSource->Stop();
  else thisAudioSource->Play();
}

// Removes the whole object that carries the sound, unlike the failed set-up in Awake, which
// removes just the component.
void SE_Control_CS::Destroy() { engine::Destroy(&gameObject()); }

}  // namespace battle
