/*
 * Finds the RectTransform on the same object, for Graphic and also for Selectable, whose
 * definition lives here.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
