// Image: a picture on a canvas, optionally filled only in part (bars, radial reload dials).
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
 public:
  std::string sprite;  // picture name, "" for a plain rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;  // 0 … 1; the backend clamps what it draws
  bool fillClockwise = true;
  int fillOrigin = 0;  // which edge or corner the fill starts from

  static void Reflect(TypeBuilder<Image>& t) {
    ReflectGraphic(t);
    t.field("sprite", &Image::sprite)
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillOrigin", &Image::fillOrigin);
  }
};

}  // namespace engine
