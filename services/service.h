// Base of the process-wide player services: the first instance keeps the role
// and survives scene loads, a later duplicate removes its own object.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace Veltro {

template <class T>
class Service : public engine::Component {
 public:
  // The live instance, or null.
  static T* Instance() { return instance_.get(); }

 protected:
  // Call from set-up. Returns false when another instance holds the role; this
  // object is then removed, at once or at the end of the frame.
  bool ClaimInstance(bool removeAtOnce = true) {
    if (T* other = instance_.get(); other && other != this) {
      if (removeAtOnce) engine::DestroyImmediate(&gameObject());
      else engine::Destroy(&gameObject());
      return false;
    }
    instance_ = static_cast<T*>(this);
    engine::Engine::Get().DontDestroyOnLoad(&gameObject());
    return true;
  }
  bool isInstance() const { return instance_.get() == this; }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Veltro
