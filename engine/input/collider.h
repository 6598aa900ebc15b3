#pragma once
// Shapes that catch taps. The ray test is in world space and needs no GPU, so tap handling is
// testable headless.
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/render/ray.h"

namespace engine {

class Collider : public Component {
 public:
  // Distance along the ray to the first hit, or none.
  virtual std::optional<float> Raycast(const Ray& worldRay) const = 0;
};

// An oriented box in the object's local space, moved, turned and scaled with its transform.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
      : Center(center), Size(size) {}
  glm::vec3 Center{0.0f};
  glm::vec3 Size{1.0f};
  std::optional<float> Raycast(const Ray& worldRay) const override;

 protected:
  // The ray test against a box of this size and centre in the object's local space.
  std::optional<float> RaycastBox(const Ray& worldRay, const glm::vec3& center,
                                  const glm::vec3& size) const;
};

}  // namespace engine
