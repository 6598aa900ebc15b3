#pragma once
// Keeps the board framed for the screen as it is. The framing (BoardFraming) is applied when the
// scene is built and again whenever the board's part of the screen changes, as when a phone is
// turned or the statistics overlay comes and goes: the
// camera's place in its rig, the lens shift, the top-down pose and the reach of the edge squares'
// tap targets. The rig keeps its spin; in the top-down view it moves to the new top-down pose.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "src/scene/screens/theme.h"

class CameraController;

namespace Checkers {

class SquareCollider;
struct ScreenArrangement;

class CameraFraming : public engine::Component {
 public:
  // The rig's rotation in the perspective view; its z axis points up.
  static constexpr glm::vec3 PerspectiveEuler{270.0f, 0.0f, 0.0f};
  // The canvas edge markers stand this far apart on every screen, the width at which the
  // perspective view keeps 56 degrees: the camera's distance, not a wider lens, fits the board to
  // a narrow screen, and the far rows do not shrink as a wide-angle view would make them.
  static constexpr float CanvasWidth = 189.05f;

  CameraController* Controller = nullptr;  // read for the view in use; none while building
  engine::Camera* Camera = nullptr;        // the main camera, a child of the rig
  engine::Transform* Rig = nullptr;
  engine::Transform* TopDownPose = nullptr;
  // The layers of names and counts, and of the turn tokens shown from above, which the top-down
  // view may lay along the board's sides.
  engine::Transform* Names = nullptr;
  engine::Transform* TopDownTurn = nullptr;
  std::vector<SquareCollider*> Squares;
  UiTheme Theme;

  // Frames the board for the screen now.
  void Apply();

 protected:
  void Update() override;

 private:
  void Apply(const ScreenArrangement& arrangement);
  // What the framing depends on: the screen's size and the board's part of it, which the
  // statistics overlay takes from while it is shown.
  static std::array<float, 7> FramedFor(const ScreenArrangement& arrangement);
  // The names along the sides while the top-down view is in use and the framing says so.
  void PlaceNames();

  std::array<float, 7> _framedFor{};
  bool _namesAlongSides = false;
};

}  // namespace Checkers
