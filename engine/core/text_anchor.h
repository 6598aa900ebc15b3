#pragma once
// Where a block of text sits against its anchor point or box, for 3D text and UI text alike.

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 left, 1 centre, 2 right.
constexpr int AnchorColumn(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
// 0 top, 1 middle, 2 bottom.
constexpr int AnchorRow(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace engine
