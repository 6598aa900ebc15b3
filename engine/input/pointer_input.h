#pragma once
// Turns raw pointer presses, moves and releases into taps on colliders and drags of drag
// areas. The platform calls it while delivering a frame's events; tests call it directly.
#include <functional>
#include <map>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/input/collider.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"

namespace engine {

class Scene;

struct RaycastHit {
  Collider* Hit = nullptr;
  float Distance = 0.0f;
  glm::vec3 Point{0.0f};
};

// The nearest enabled collider on an active object that the ray meets, if any.
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray);
// The same for the ray through a screen point (pixels, y from the bottom) of the camera.
std::optional<RaycastHit> RaycastFromScreen(const Scene& scene, const Camera& camera,
                                            const glm::vec2& screenPoint);

enum class PointerPhase { Down, Move, Up };

class PointerInput {
 public:
  explicit PointerInput(Scene& scene) : _scene(&scene) {}

  // A layer above the 3D view (the UI) sees each event first; returning true consumes a press,
  // so no tap or drag starts under it.
  using OverlayHandler = std::function<bool(const PointerEventData&, PointerPhase)>;
  void SetOverlayHandler(OverlayHandler handler) { _overlay = std::move(handler); }

  void PointerDown(int pointerId, const glm::vec2& position);
  void PointerMove(int pointerId, const glm::vec2& position);
  void PointerUp(int pointerId, const glm::vec2& position);

 private:
  struct Pointer {
    glm::vec2 Press{0.0f};
    glm::vec2 Last{0.0f};
    ObjectRef<DragArea> Area;
    bool Consumed = false;
  };
  void Tap(const PointerEventData& data);
  DragArea* AreaAt(const glm::vec2& position) const;

  Scene* _scene;
  OverlayHandler _overlay;
  std::map<int, Pointer> _pointers;
};

}  // namespace engine
