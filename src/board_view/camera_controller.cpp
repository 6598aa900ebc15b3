#include "src/board_view/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"

void CameraController::Awake() {
  InitCameraFieldOfViewByDistance();
  _isPerspectiveCamera = true;
  if (CameraDrag) {
    _dragSource.Reset(CameraDrag);
    _dragListener =
        CameraDrag->Drag.AddListener([this](const engine::PointerEventData& e) { OnDrag(e); });
  }
  InitEventTrigger();
}

void CameraController::OnDestroy() {
  if (engine::DragArea* area = _dragSource.Get()) area->Drag.RemoveListener(_dragListener);
}

void CameraController::IsPerspectiveCamera(bool value) {
  _isPerspectiveCamera = value;
  if (RotateFieldImage) RotateFieldImage->RaycastTarget = value;
  if (value) {
    PerspectiverCameraEvent.Invoke();
  } else {
    NonPerspectiveCameraEvent.Invoke();
  }
}

float CameraController::FieldOfViewForCanvasWidth(float d) {
  // Narrow screens get a wider view: 56 degrees at a canvas 189.05 units wide, growing
  // linearly as the canvas narrows.
  float f = d * 56.0f;
  f = f / -189.05f;
  f = f + 56.0f;
  return std::fabs(f) + 56.0f;
}

float CameraController::TopDownFieldOfView(float aspect) {
  // 4:3 screens see the whole board from above only with a wider view. The bounds are the
  // floats nearest 1.3 and 1.4, so screens of exactly those shapes stay outside.
  return aspect > 1.3f && aspect < 1.4f ? 65.0f : 56.0f;
}

void CameraController::InitCameraFieldOfViewByDistance() {
  if (!LeftCanvasSide || !RightCanvasSide) return;
  const float f = FieldOfViewForCanvasWidth(
      glm::distance(LeftCanvasSide->Position(), RightCanvasSide->Position()));
  _currentFieldOfView = f;
  if (engine::Camera* camera = engine::Camera::Main()) camera->FieldOfView = f;
}

void CameraController::InitEventTrigger() {
  if (CameraDrag) CameraDrag->Drag.Invoke(engine::PointerEventData{});
}

void CameraController::OnDrag(const engine::PointerEventData& eventData) {
  const int half = engine::Screen::Height() / 2;
  _multiplier = eventData.Position.y > static_cast<float>(half) ? -1 : 1;
  _valueToRotate = Speed * (static_cast<float>(_multiplier) * eventData.Delta.x);
  _freshSample = true;
}

void CameraController::Rotate() {
  float dt = engine::Time::DeltaTime();
  // The first frame after a rest takes the whole rest as its frame time; a drag sample that
  // woke it decays by one frame at most, or it would be spent before it turned anything.
  if (std::exchange(_freshSample, false)) {
    const int rate = engine::Application::TargetFrameRate();
    dt = std::min(dt, 1.0f / static_cast<float>(rate > 0 ? rate : 60));
  }
  if (!_isPerspectiveCamera) return;
  const float t = std::clamp(dt * SpeedToStop, 0.0f, 1.0f);
  _valueToRotate = _valueToRotate + (0.0f - _valueToRotate) * t;
  // The decay alone would go on for seconds, every frame drawn for motion no one sees: below
  // this speed the board's far corner moves less than a fifth of a pixel a frame, and stops.
  constexpr float StopBelow = 0.6f;  // degrees per second
  if (dt > 0.0f && std::fabs(_valueToRotate) < StopBelow * dt) _valueToRotate = 0.0f;
  if (Target && _valueToRotate != 0.0f) {
    Target->LocalRotation = Target->LocalRotation * glm::angleAxis(glm::radians(_valueToRotate),
                                                                   glm::vec3(0.0f, 0.0f, 1.0f));
  }
}

void CameraController::TweenRigTo(const glm::vec3& position, const glm::vec3& euler,
                                  float duration) {
  engine::Tween::LocalMove(*Target, position, duration).SetEase(engine::Ease::OutSine);
  engine::Tween::Rotate(*Target, euler, duration, engine::RotateMode::Numeric)
      .SetEase(engine::Ease::OutSine);
}

void CameraController::SetCameraState() {
  _valueToRotate = 0.0f;
  IsPerspectiveCamera(!IsPerspectiveCamera());
  if (Target) engine::Tween::Kill(Target, false);
  engine::Camera* camera = engine::Camera::Main();
  engine::Transform* pose = _isPerspectiveCamera ? PerspectiveTransform : TopDownTransform;
  float fieldOfView = _currentFieldOfView;
  if (!_isPerspectiveCamera) {
    fieldOfView = TopDownFieldOfView(camera ? camera->Aspect() : 0.0f);
  }
  if (Target && pose) TweenRigTo(pose->Position(), pose->EulerAngles(), 0.5f);
  if (camera) {
    engine::ObjectRef<engine::Camera> ref(camera);
    engine::Tween::To([ref] { return ref ? ref->FieldOfView : 0.0f; },
                      [ref](float v) {
                        if (ref) ref->FieldOfView = v;
                      },
                      fieldOfView, 1.0f)
        .SetTarget(camera)
        .LinkTo(camera->Object());
  }
  if (GameController && GameController->IsGameStart && GameController->BoardViewCompoennt) {
    GameController->BoardViewCompoennt->InitCurrentTurnObjects();
  }
}

void CameraController::ResetCamera() {
  _valueToRotate = 0.0f;
  if (!Target) return;
  engine::Tween::Kill(Target, false);
  if (StandardTransform && PerspectiveTransform) {
    TweenRigTo(StandardTransform->Position(), PerspectiveTransform->EulerAngles(), 0.2f);
  }
}
