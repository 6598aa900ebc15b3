#include "src/scene/board_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace Checkers {

std::array<glm::vec3, 24> BoardFraming::KeyPoints() {
  constexpr float Board = 4.6f, Slab = -0.35f;
  constexpr float StackX = StackCorner.x, StackZ = -StackCorner.y, StackR = 0.5f, StackTop = 1.7f;
  constexpr float NameX = 3.4f, NearName = -5.35f, FarName = 5.55f;
  std::array<glm::vec3, 24> p{};
  std::size_t i = 0;
  for (float x : {-Board, Board})
    for (float z : {-Board, Board})
      for (float y : {0.0f, Slab}) p[i++] = {x, y, z};
  // The player's stack at the near right, the opponent's at the far right.
  for (float dx : {-StackR, StackR})
    for (float y : {Slab, StackTop}) {
      p[i++] = {StackX + dx, y, -StackZ - StackR};
      p[i++] = {StackX + dx, y, StackZ + StackR};
    }
  for (float x : {-NameX, NameX}) {
    p[i++] = {x, 0.0f, NearName};
    p[i++] = {x, 0.0f, FarName};
  }
  for (float dx : {-TurnTokenRadius, TurnTokenRadius}) {
    p[i++] = {NearTurnToken.x + dx, 0.0f, NearTurnToken.y - TurnTokenRadius};
    p[i++] = {FarTurnToken.x + dx, 0.0f, FarTurnToken.y + TurnTokenRadius};
  }
  return p;
}

namespace {

struct Extent {
  glm::vec2 Min{1e9f}, Max{-1e9f};
  glm::vec2 Size() const { return Max - Min; }
  glm::vec2 Centre() const { return (Min + Max) * 0.5f; }
};

}  // namespace

glm::vec3 BoardFraming::Eye() const {
  const float e = glm::radians(Elevation);
  return Aim() + glm::vec3(0.0f, Distance * std::sin(e), -Distance * std::cos(e));
}

BoardFraming BoardFraming::For(const ScreenArrangement& a, float aspect, float fieldOfView,
                               float topDownFieldOfView) {
  const glm::vec2 screen = glm::max(a.Screen.Size(), glm::vec2(1.0f));
  const glm::vec2 region = glm::max(a.Board.Size(), glm::vec2(1.0f));
  // The board's part in the screen's normalised coordinates (-1 to 1), a little inside it.
  constexpr float Margin = 0.97f;
  const glm::vec2 half = region / screen * Margin;
  BoardFraming f;
  f.LensShift = (a.Board.Center() - a.Screen.Center()) / screen * 2.0f;
  const float shape = region.x / region.y;
  f.Elevation = shape < 0.8f ? 72.0f : shape < 1.2f ? 72.0f : 66.0f;

  const std::array<glm::vec3, 24> points = KeyPoints();
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(fieldOfView), std::max(aspect, 0.01f), 0.1f, 200.0f);
  auto extent = [&](const BoardFraming& at) {
    const glm::mat4 m = projection * glm::lookAtLH(at.Eye(), at.Aim(), glm::vec3(0, 1, 0));
    Extent e;
    for (const glm::vec3& p : points) {
      const glm::vec4 clip = m * glm::vec4(p, 1.0f);
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      e.Min = glm::min(e.Min, ndc);
      e.Max = glm::max(e.Max, ndc);
    }
    return e;
  };
  // Across, the content keeps to both sides of the centre (the spin turns it round); down, the
  // aim centres it.
  auto fits = [&](const BoardFraming& at) {
    const Extent e = extent(at);
    return std::max(-e.Min.x, e.Max.x) <= half.x && e.Size().y <= 2.0f * half.y;
  };
  // The nearest distance at which everything fits, for an aim.
  auto fitDistance = [&](BoardFraming at) {
    float near = 2.0f, far = 80.0f;
    for (int i = 0; i < 40; ++i) {
      at.Distance = (near + far) * 0.5f;
      (fits(at) ? far : near) = at.Distance;
    }
    at.Distance = far;
    return at;
  };
  // The aim that centres the content vertically; aiming nearer the player lifts it.
  float low = -4.0f, high = 4.0f;
  for (int i = 0; i < 30; ++i) {
    f.AimAhead = (low + high) * 0.5f;
    const float centre = extent(fitDistance(f)).Centre().y;
    (centre > 0.0f ? high : low) = f.AimAhead;
  }
  f.AimAhead = (low + high) * 0.5f;
  f = fitDistance(f);

  // The far row's tap target, from the row's near edge: on screen the square itself and the
  // reach past the board's far edge. Screen depth does not depend on x, the view having no roll.
  {
    const glm::mat4 m = projection * glm::lookAtLH(f.Eye(), f.Aim(), glm::vec3(0, 1, 0));
    auto screenY = [&](float z) {
      const glm::vec4 clip = m * glm::vec4(0.0f, 0.0f, z, 1.0f);
      return clip.y / clip.w;
    };
    const float dpHeight = a.Screen.Size().y * a.Unit / a.Density;
    const float wanted = 2.0f * TapDepth / std::max(dpHeight, 1.0f);
    constexpr float MostReach = 2.5f;  // past the far names, where nothing else takes taps
    float low = 0.0f, high = MostReach;
    if (screenY(4.0f) - screenY(3.0f) >= wanted) {
      high = 0.0f;
    } else {
      for (int i = 0; i < 30; ++i) {
        const float r = (low + high) * 0.5f;
        (screenY(4.0f + r) - screenY(3.0f) >= wanted ? high : low) = r;
      }
    }
    f.EdgeReach = high;
  }

  // Straight down, the far side up the screen: each corner of the board, each end of the names
  // and each token needs the camera high enough above it; on a tablet the names lie along the
  // sides. Stacks may reach past the board's part.
  const float t = std::tan(glm::radians(topDownFieldOfView) * 0.5f);
  const float shortSideDp = std::min(screen.x, screen.y) * a.Unit / std::max(a.Density, 0.01f);
  f.NamesAlongSides = shortSideDp >= TabletShortSideDp;
  // The table's surface: board, names, tokens; the camera stands over their middle.
  std::vector<glm::vec2> surface;
  Extent spread;
  for (const glm::vec3& key : points) {
    if (std::abs(key.y) > 0.0f) continue;
    const glm::vec3 p = f.NamesAlongSides ? AlongSides(key) : key;
    surface.emplace_back(p.x, p.z);
    spread.Min = glm::min(spread.Min, surface.back());
    spread.Max = glm::max(spread.Max, surface.back());
  }
  f.TopDownCentre = spread.Centre();
  f.TopDownHeight = 0.0f;
  for (const glm::vec2& p : surface) {
    const glm::vec2 off = glm::abs(p - f.TopDownCentre);
    const float across = off.x / (half.x * t * std::max(aspect, 0.01f));
    const float along = off.y / (half.y * t);
    f.TopDownHeight = std::max(f.TopDownHeight, std::max(across, along));
  }
  return f;
}

}  // namespace Checkers
