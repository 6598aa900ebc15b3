#pragma once
// Colour tags in UI text: <color="red">...</color>, <color=red>...</color>, <color=#RRGGBB>
// and <color=#RRGGBBAA>, nested to any depth (the innermost colour wins). Text is split into
// runs of one colour. A tag that is not well formed, names an unknown colour, or has no
// partner (an opening tag never closed, a closing tag never opened) is shown as plain text,
// so a stray '<' in a message is never lost.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct TextRun {
  std::string Text;
  // The tag's colour; none for text outside every colour tag (drawn in the widget's colour).
  std::optional<Color> Tint;
  bool operator==(const TextRun&) const = default;
};

// Runs in order; neighbouring runs of the same colour are merged and empty runs dropped.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text without its valid tags.
std::string StripRichText(std::string_view text);
// A colour name or #RRGGBB / #RRGGBBAA (case-insensitive); nullopt when unknown.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine
