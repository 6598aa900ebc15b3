#include "engine/input/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"

namespace engine {

std::optional<float> BoxCollider::Raycast(const Ray& worldRay) const {
  return RaycastBox(worldRay, Center, Size);
}

std::optional<float> BoxCollider::RaycastBox(const Ray& worldRay, const glm::vec3& center,
                                             const glm::vec3& size) const {
  // In local space the box is axis-aligned; the ray parameter is the same in both spaces
  // because the direction is carried over linearly, not renormalised.
  const glm::mat4 toLocal = GetTransform().WorldToLocalMatrix();
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(worldRay.Origin, 1.0f)) - center;
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(worldRay.Direction, 0.0f));
  const glm::vec3 half = glm::abs(size) * 0.5f;
  float tMin = 0.0f, tMax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return std::nullopt;
      continue;
    }
    float t0 = (-half[axis] - origin[axis]) / direction[axis];
    float t1 = (half[axis] - origin[axis]) / direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

}  // namespace engine
