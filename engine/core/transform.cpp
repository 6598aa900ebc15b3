#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Values a hair below 360 come from rounding; report them as 0.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

}  // namespace

Transform* Transform::Parent() const {
  GameObject* parent = _owner ? _owner->Parent() : nullptr;
  return parent ? &parent->GetTransform() : nullptr;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of qy * qx * qz: rotation matrix R = Ry Rx Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; R[1][2] (row 1, col 2) = -sin(x)
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(LocalRotation); }
void Transform::LocalEulerAngles(const glm::vec3& degrees) { LocalRotation = FromEuler(degrees); }

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPosition);
  m *= glm::mat4_cast(LocalRotation);
  return glm::scale(m, LocalScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  const Transform* parent = Parent();
  return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
  const Transform* parent = Parent();
  if (!parent) return LocalPosition;
  return glm::vec3(parent->LocalToWorldMatrix() * glm::vec4(LocalPosition, 1.0f));
}

void Transform::Position(const glm::vec3& world) {
  const Transform* parent = Parent();
  LocalPosition = parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * LocalRotation : LocalRotation;
}

void Transform::Rotation(const glm::quat& world) {
  const Transform* parent = Parent();
  LocalRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::EulerAngles(const glm::vec3& degrees) { Rotation(FromEuler(degrees)); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - Position();
  if (glm::length(dir) < 1e-6f) return;
  // quatLookAtLH gives a rotation whose +Z looks along dir.
  Rotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace engine
