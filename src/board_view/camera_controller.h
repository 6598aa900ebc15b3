#pragma once
// Frames the board: a perspective view that a horizontal drag spins (the spin coasts to a
// stop) and a top-down view, switched with a short move of the camera rig and a slower change
// of the field of view. The perspective field of view follows the width of the UI canvas, so
// the board fills narrow and wide screens alike.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/pointer.h"

namespace Checkers {
class GameController;
}

class CameraController : public engine::Component {
 public:
  engine::Transform* Target = nullptr;
  engine::DragArea* RotateFieldImage = nullptr;
  float Speed = 1.0f;
  float SpeedToStop = 1.0f;
  Checkers::GameController* GameController = nullptr;
  engine::Transform* LeftCanvasSide = nullptr;
  engine::Transform* RightCanvasSide = nullptr;
  engine::DragArea* CameraDrag = nullptr;
  engine::Transform* PerspectiveTransform = nullptr;
  engine::Transform* TopDownTransform = nullptr;
  engine::Transform* StandardTransform = nullptr;
  engine::Event<> PerspectiverCameraEvent;
  engine::Event<> NonPerspectiveCameraEvent;

  bool IsPerspectiveCamera() const { return _isPerspectiveCamera; }
  void IsPerspectiveCamera(bool value);

  void InitCameraFieldOfViewByDistance();
  // The perspective view's field of view for canvas markers `d` apart, and the top-down view's
  // for a screen of that aspect; the scene frames the board by them.
  static float FieldOfViewForCanvasWidth(float d);
  static float TopDownFieldOfView(float aspect);
  void InitEventTrigger();
  void InitCamera() { _isPerspectiveCamera = true; }
  void OnDrag(const engine::PointerEventData& eventData);
  void SetCameraState();
  void ResetCamera();

  float CurrentFieldOfView() const { return _currentFieldOfView; }
  float ValueToRotate() const { return _valueToRotate; }

 protected:
  // Set up at creation, so a game started before the first frame already sees the mode.
  void Awake() override;
  void Update() override { Rotate(); }
  void OnDestroy() override;

 private:
  void Rotate();
  void TweenRigTo(const glm::vec3& position, const glm::vec3& euler, float duration);

  bool _isPerspectiveCamera = false;
  int _multiplier = 1;
  float _valueToRotate = 0.0f;
  bool _freshSample = false;  // a drag sample came since the last frame's turn
  float _currentFieldOfView = 56.0f;
  engine::ObjectRef<engine::DragArea> _dragSource;
  int _dragListener = 0;
};
