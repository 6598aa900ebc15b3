#pragma once
// Where a scene object is: local position, rotation and scale relative to its parent, and the
// world values derived from the chain of parents. Euler angles are in degrees, applied in the
// order Z, X, Y (roll, pitch, yaw) and reported in [0, 360), the convention the game's camera
// and tween code are written for.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : _owner(owner) {}

  glm::vec3 LocalPosition{0.0f};
  glm::quat LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 LocalScale{1.0f};

  GameObject* Owner() const { return _owner; }
  Transform* Parent() const;

  glm::vec3 LocalEulerAngles() const;
  void LocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void Position(const glm::vec3& world);
  glm::quat Rotation() const;
  void Rotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void EulerAngles(const glm::vec3& degrees);

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;

  glm::vec3 Forward() const;  // +Z of the object in world space
  glm::vec3 Up() const;
  glm::vec3 Right() const;

  // Turns the object so that its forward axis points at a world point.
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& rotation);

 private:
  GameObject* _owner;
};

}  // namespace engine
