#include "engine/ui/ui_text.h"

namespace engine {

const std::vector<TextRun>& UiText::Runs() const {
  if (!_parsed || _parsedValue != Value || _parsedRich != RichText) {
    _parsedValue = Value;
    _parsedRich = RichText;
    _parsed = true;
    if (RichText) {
      _runs = ParseRichText(Value);
    } else {
      _runs.clear();
      if (!Value.empty()) _runs.push_back({Value, std::nullopt});
    }
  }
  return _runs;
}

std::string UiText::PlainText() const {
  std::string plain;
  for (const TextRun& run : Runs()) plain += run.Text;
  return plain;
}

}  // namespace engine
