#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"

namespace engine {

float Camera::Aspect() const { return _aspect ? *_aspect : Screen::Aspect(); }

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const glm::mat4 world =
      glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect() > 0 ? Aspect() : 1.0f;
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearClipPlane, FarClipPlane);
  if (LensShift == glm::vec2(0.0f)) return projection;
  return glm::translate(glm::mat4(1.0f), glm::vec3(LensShift, 0.0f)) * projection;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  const glm::vec2 ndc(screenPoint.x / w * 2.0f - 1.0f, screenPoint.y / h * 2.0f - 1.0f);
  const glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray ray;
  ray.Origin = glm::vec3(nearPoint);
  ray.Direction = glm::normalize(glm::vec3(farPoint) - glm::vec3(nearPoint));
  return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = ProjectionMatrix() * view;
  if (clip.w != 0) clip /= clip.w;
  return {(clip.x * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
          (clip.y * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), view.z};
}

Camera* Camera::Main() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Camera* best = nullptr;
  for (Camera* camera : scene->FindObjectsOfType<Camera>()) {
    if (!best || camera->Depth < best->Depth) best = camera;
  }
  return best;
}

}  // namespace engine
