#pragma once
// A text in its element's rectangle. With RichText on, colour tags in Value colour parts of it
// (see rich_text.h); the rest takes Color. FontSize is in canvas units, so the text grows and
// shrinks with the canvas; it is rasterised at the final pixel size. Texts catch no pointer by
// default: a label on a button lets the tap through to the button's own rectangle.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_anchor.h"
#include "engine/ui/font_face.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

class UiText : public Graphic {
 public:
  // Where the block of lines sits in the rectangle; each line is aligned the same way across.
  using Anchor = TextAnchor;

  UiText() { RaycastTarget = false; }

  std::string Value;
  float FontSize = 36.0f;
  Anchor Alignment = Anchor::UpperLeft;
  bool RichText = true;
  // Break lines at spaces to fit the rectangle's width; '\n' always breaks.
  bool Wrap = true;
  float LineSpacing = 1.0f;
  // A face of its own (a title's display font); null takes the painter's.
  std::shared_ptr<const FontFace> Font;

  // Value split into coloured runs (one uncoloured run when RichText is off); cached.
  const std::vector<TextRun>& Runs() const;
  // Value as shown, without its tags.
  std::string PlainText() const;

 private:
  mutable std::vector<TextRun> _runs;
  mutable std::string _parsedValue;
  mutable bool _parsedRich = false;
  mutable bool _parsed = false;
};

}  // namespace engine
