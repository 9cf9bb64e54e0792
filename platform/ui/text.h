// Text: a line or block of text on a canvas (scores, messages, lists). Rasterised by the backend
// with the DejaVu font; headless it is state only.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal = 0, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  std::string font = "DejaVuSans";
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool keepEnd = false;  // one line, and when it is wider than its box its end shows (a typed field)

  static void Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t);
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("font", &Text::font)
        .field("fontStyle", &Text::fontStyle)
        .field("alignment", &Text::alignment)
        .field("keepEnd", &Text::keepEnd);
  }
};

}  // namespace engine
