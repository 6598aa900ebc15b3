#include "src/scene/screens/card_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/font_face.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "src/scene/screens/screen_arrangement.h"
#include "src/ui/stack_layout.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;

std::optional<glm::vec2> MeasuredText(const engine::UiText& text, float width, float unit) {
  const std::shared_ptr<const engine::FontFace> face =
      text.Font ? text.Font : engine::FontFace::Default();
  if (!face || text.Value.empty() || unit <= 0.0f) return std::nullopt;
  engine::TextStyle style;
  style.PixelSize = static_cast<int>(std::round(text.FontSize * unit));
  style.MaxWidth = text.Wrap ? std::max(1.0f, width * unit + 0.5f) : 0.0f;
  style.LineSpacing = text.LineSpacing;
  const engine::LaidText laid = engine::LayOutText(face, text.Runs(), style);
  return laid.Size / unit;
}

namespace {

struct Row {
  RectTransform* Rect;
  const CardRow* Mark;
};

// A row's height at a width: a text as tall as its lines, a nested stack as tall as it makes
// itself, anything else as tall as it was made.
float HeightOf(const Row& row, float width, float unit) {
  GameObject& object = row.Rect->Object();
  if (row.Mark && row.Mark->Square) return width;
  if (auto* stack = object.GetComponent<StackLayout>(); stack && stack->FitHeight) {
    row.Rect->SizeDelta.x = width;
    stack->Arrange();
    return row.Rect->SizeDelta.y;
  }
  if (auto* text = object.GetComponent<engine::UiText>(); text && text->Wrap) {
    if (std::optional<glm::vec2> size = MeasuredText(*text, width, unit))
      return std::max(size->y + 4.0f, text->FontSize * 1.4f);
  }
  return row.Rect->SizeDelta.y;
}

}  // namespace

void CardLayout::Arrange() {
  auto* card = Object().GetComponent<RectTransform>();
  if (!card) return;
  const ScreenArrangement screen = ScreenArrangement::Current(Theme);
  engine::UiRect room = screen.Safe;
  room.Min.y += screen.Banner;
  room.Min += glm::vec2(Theme.ScreenMargin);
  room.Max -= glm::vec2(Theme.ScreenMargin);
  const glm::vec2 roomSize = glm::max(room.Size(), glm::vec2(1.0f));

  std::vector<Row> rows;
  bool split = false;
  for (GameObject* child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const CardRow* mark = child->GetComponent<CardRow>();
    if (mark && mark->SecondColumn) split = screen.Landscape;
    rows.push_back({rect, mark});
  }
  const float pad = Theme.CardPadding;
  const float gap = Theme.CardColumnGap;
  const int columns = split ? 2 : 1;
  const float usable = roomSize.x - 2.0f * pad - (columns - 1) * gap;
  const float column = std::max(1.0f, std::min(ColumnWidth, usable / columns));
  const float innerHeight = roomSize.y - 2.0f * pad;

  float heights[2] = {0.0f, 0.0f};
  for (const Row& row : rows) {
    const int c = split && row.Mark && row.Mark->SecondColumn ? 1 : 0;
    float width = column;
    float height = HeightOf(row, width, screen.Unit);
    if (row.Mark && row.Mark->Square) width = height = std::min(column, innerHeight);
    const float x = pad + c * (column + gap) + (column - width) * 0.5f;
    if (heights[c] > 0.0f) heights[c] += Theme.CardSpacing;
    row.Rect->Place({0.0f, 1.0f}, {width, height}, {x, -pad - heights[c]});
    heights[c] += height;
  }
  const glm::vec2 size{2.0f * pad + columns * column + (columns - 1) * gap,
                       2.0f * pad + std::max(heights[0], heights[1])};
  // In the middle of the room the card has; the dialog's own element spans the whole screen.
  card->Place({0.5f, 0.5f}, size, room.Center() - screen.Screen.Center());
  // Rather smaller than cut off, where a screen is too small for the rules the table keeps.
  const float fit = std::min(1.0f, roomSize.y / size.y);
  Object().GetTransform().LocalScale = glm::vec3(fit, fit, 1.0f);
}

void RowLayout::Arrange() {
  std::vector<RectTransform*> cells;
  for (GameObject* child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);
  }
  const float n = static_cast<float>(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    RectTransform* cell = cells[i];
    const float k = static_cast<float>(i);
    // Equal shares of the row with the spacing between them, whatever its width.
    cell->AnchorMin = {k / n, 0.0f};
    cell->AnchorMax = {(k + 1.0f) / n, 1.0f};
    cell->Pivot = {0.0f, 0.5f};
    cell->SizeDelta = {-Spacing * (n - 1.0f) / n, 0.0f};
    cell->AnchoredPosition = {k * Spacing / n, 0.0f};
  }
}

}  // namespace Checkers
