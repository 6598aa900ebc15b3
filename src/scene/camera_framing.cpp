#include "src/scene/camera_framing.h"

#include <cmath>

#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "src/board_view/camera_controller.h"
#include "src/board_view/square_collider.h"
#include "src/scene/board_framing.h"
#include "src/scene/screens/screen_arrangement.h"

namespace Checkers {

std::array<float, 7> CameraFraming::FramedFor(const ScreenArrangement& a) {
  return {static_cast<float>(engine::Screen::Width()),
          static_cast<float>(engine::Screen::Height()),
          a.Unit,
          a.Board.Min.x,
          a.Board.Min.y,
          a.Board.Max.x,
          a.Board.Max.y};
}

void CameraFraming::Update() {
  const ScreenArrangement a = ScreenArrangement::Current(Theme);
  if (FramedFor(a) != _framedFor) Apply(a);
  PlaceNames();
}

void CameraFraming::PlaceNames() {
  const glm::quat alongSides = engine::Transform::FromEuler({0.0f, BoardFraming::SidesTurn, 0.0f});
  const glm::quat straight{1.0f, 0.0f, 0.0f, 0.0f};
  // The top-down tokens show only from above; the names show in both views.
  if (TopDownTurn) TopDownTurn->LocalRotation = _namesAlongSides ? alongSides : straight;
  const bool fromAbove = Controller && !Controller->IsPerspectiveCamera();
  if (Names) Names->LocalRotation = _namesAlongSides && fromAbove ? alongSides : straight;
}

void CameraFraming::Apply() { Apply(ScreenArrangement::Current(Theme)); }

void CameraFraming::Apply(const ScreenArrangement& a) {
  _framedFor = FramedFor(a);
  if (!Camera || !Rig || !TopDownPose) return;
  const float aspect = engine::Screen::Aspect();
  const BoardFraming framing =
      BoardFraming::For(a, aspect, CameraController::FieldOfViewForCanvasWidth(CanvasWidth),
                        CameraController::TopDownFieldOfView(aspect));
  // A switch of views under way ends where it was going, before the poses change under it.
  const bool perspective = !Controller || Controller->IsPerspectiveCamera();
  if (Controller) {
    engine::Tween::Kill(Rig, true);
    engine::Tween::Kill(Camera, false);
  }

  // The camera's place in the rig, found with the rig in its perspective pose.
  const glm::vec3 rigPosition = Rig->LocalPosition;
  const glm::quat rigRotation = Rig->LocalRotation;
  Rig->LocalPosition = glm::vec3(0.0f);
  Rig->LocalEulerAngles(PerspectiveEuler);
  engine::Transform& eye = Camera->GetTransform();
  eye.Position(framing.Eye());
  eye.LookAt(framing.Aim());
  Rig->LocalPosition = rigPosition;
  Rig->LocalRotation = rigRotation;
  Camera->LensShift = framing.LensShift;

  // Top-down: the rig tips about the board's x axis until the camera looks straight down, and
  // moves so that the camera stands over the framing's centre at its height.
  const glm::vec3 at = framing.Eye();
  const float below = glm::degrees(std::atan2(at.y, -at.z - framing.AimAhead));
  const glm::vec3 topDownEuler{PerspectiveEuler.x + (90.0f - below), 0.0f, 0.0f};
  const glm::vec3 tipped = engine::Transform::FromEuler(topDownEuler) * eye.LocalPosition;
  TopDownPose->LocalPosition = {framing.TopDownCentre.x - tipped.x,
                                framing.TopDownHeight - tipped.y,
                                framing.TopDownCentre.y - tipped.z};
  TopDownPose->LocalEulerAngles(topDownEuler);

  for (SquareCollider* square : Squares) square->Reach = framing.EdgeReach;
  _namesAlongSides = framing.NamesAlongSides;
  PlaceNames();

  if (!Controller) return;
  if (perspective) {
    Camera->FieldOfView = Controller->CurrentFieldOfView();
  } else {
    Rig->LocalPosition = TopDownPose->LocalPosition;
    Rig->LocalRotation = TopDownPose->LocalRotation;
    Camera->FieldOfView = CameraController::TopDownFieldOfView(Camera->Aspect());
  }
}

}  // namespace Checkers
