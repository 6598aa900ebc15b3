#pragma once
// Where the camera stands so that the board with the names beside it and the stacks of captured
// pieces fills the board's part of the screen (see ScreenArrangement): the width of a tall
// screen, the height of a wide one, centred in that part by a lens shift, so the same framing
// holds while the view spins and in the top-down view.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "src/scene/screens/screen_arrangement.h"

namespace Checkers {

struct BoardFraming {
  // Where the player's stack of captured pieces stands (x, z); the opponent's stands across the
  // board from it, on the same (right) side.
  static constexpr glm::vec2 StackCorner{3.2f, -5.1f};
  // The turn token beside each side's name (x, z), clear of the longest name, and its radius;
  // it lies flat on the table.
  static constexpr glm::vec2 NearTurnToken{-3.0f, -5.15f};
  static constexpr glm::vec2 FarTurnToken{-3.6f, 5.15f};
  static constexpr float TurnTokenRadius = 0.35f;

  float Elevation = 60.0f;  // degrees above the table
  float Distance = 10.0f;   // from the aim point
  float AimAhead = 0.0f;    // how far towards the player from the board's centre the camera aims
  // Of the camera looking straight down over the middle (x, z) of what it shows there.
  float TopDownHeight = 20.0f;
  glm::vec2 TopDownCentre{0.0f};
  glm::vec2 LensShift{0.0f};
  // How far past the board's edge an edge square takes taps, so that the far row's tap target
  // is at least TapDepth deep on screen at this view.
  float EdgeReach = 0.0f;
  static constexpr float TapDepth = 40.0f;  // dp
  // A screen whose short side is at least this (dp) is a tablet's.
  static constexpr float TabletShortSideDp = 600.0f;
  // From above on a tablet the names, counts and turn tokens lie along the board's left and
  // right edges, turned a quarter about its centre (the near side's on the left, read downwards
  // as a book's spine): there they take less from the board than above and below it, where a
  // tablet's part of the screen, about square, leaves no room once the board spans its short
  // side.
  bool NamesAlongSides = false;
  static constexpr float SidesTurn = 90.0f;  // degrees about the table's up axis
  // Where a point of the names' layer lies once turned along the sides.
  static glm::vec3 AlongSides(const glm::vec3& p) { return {p.z, p.y, -p.x}; }

  glm::vec3 Eye() const;
  // What must stay in view: the board with its frame, the names and piece counts along the near
  // and far edges, the turn tokens, and the stacks of captured pieces at the corners, a full
  // one's height.
  static std::array<glm::vec3, 24> KeyPoints();
  glm::vec3 Aim() const { return {0.0f, 0.0f, -AimAhead}; }

  // For a screen of `aspect` whose board part `arrangement` gives, at the two views' fields of
  // view (vertical, degrees).
  static BoardFraming For(const ScreenArrangement& arrangement, float aspect, float fieldOfView,
                          float topDownFieldOfView);
};

}  // namespace Checkers
