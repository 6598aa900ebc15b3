#pragma once
// The perspective camera: looks along its object's +Z with +Y up (left-handed, like the
// engine's transforms). The aspect follows the screen unless the game sets one.
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/ray.h"

namespace engine {

class Camera : public Component {
 public:
  float FieldOfView = 60.0f;  // vertical, degrees
  float NearClipPlane = 0.1f;
  float FarClipPlane = 200.0f;
  engine::Color BackgroundColor{0.12f, 0.13f, 0.16f, 1.0f};
  // With a top colour the background fades from BackgroundColor to it at the top edge, over
  // the top BackgroundFadeShare of the screen: depth behind the scene with no surface to shade.
  std::optional<engine::Color> BackgroundTopColor;
  float BackgroundFadeShare = 0.4f;
  int Depth = 0;  // the main camera is the enabled one with the lowest depth
  // Moves the picture on screen without turning the camera, in fractions of half the screen
  // (x right, y up): a view whose subject sits off the screen's centre keeps its perspective.
  glm::vec2 LensShift{0.0f};

  float Aspect() const;
  void Aspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect.reset(); }

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // Screen points are in pixels of Screen, x from the left, y from the bottom edge.
  Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
  // x, y in screen pixels (y from the bottom), z the distance along the view axis.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  // The main camera of the current scene, or null.
  static Camera* Main();

 private:
  std::optional<float> _aspect;
};

}  // namespace engine
