#include "src/scene/board_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/storage/resources.h"
#include "src/board_view/board_controller.h"
#include "src/board_view/camera_controller.h"
#include "src/board_view/covered_tops.h"
#include "src/board_view/piece_shadows.h"
#include "src/board_view/square_collider.h"
#include "src/game/game_controller.h"
#include "src/scene/board_framing.h"
#include "src/scene/camera_framing.h"
#include "src/scene/scene_settings.h"
#include "src/scene/screens/screen_arrangement.h"
#include "src/scene/screens/theme.h"

namespace Checkers {
namespace {

using engine::Color;

// Height of the table the board and the stacks stand on: the underside of the board's slab.
constexpr float TableY = -0.35f;
// The table under the board, lit by a lamp over it: brighter on the near side, fading into the
// dark far away at the top of the screen.
constexpr Color TableNearColor{60.0f / 255.0f, 68.0f / 255.0f, 80.0f / 255.0f, 1.0f};
constexpr Color TableFarColor{38.0f / 255.0f, 43.0f / 255.0f, 52.0f / 255.0f, 1.0f};
// The frame on the squares of the computer's last move.
constexpr Color LastMoveColor{1.0f, 0.80f, 0.25f, 0.9f};
// A piece view's origin rests 0.28 above the surface it stands on; the body hangs below it.
constexpr float PieceRest = 0.28f;

// Decoded once per file and shared by every scene built after (the renderer keeps a texture's
// upload per context): decoding the board's pictures was most of the cost of building a scene.
std::shared_ptr<engine::Texture> LoadTexture(const std::string& name) {
  static std::map<std::string, std::shared_ptr<engine::Texture>> loaded;
  const std::string path = engine::Resources::Root() + "/textures/" + name;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  std::shared_ptr<engine::Texture> texture = engine::Texture::LoadPng(path);
  if (texture) loaded[path] = texture;
  return texture;
}

// A round token for the turn indicator: a filled disc with a contrasting rim.
std::shared_ptr<engine::Sprite> TurnToken(engine::Color32 fill, engine::Color32 rim,
                                          const std::string& name) {
  constexpr int Size = 128;
  engine::Image image(Size, Size);
  const float centre = (Size - 1) * 0.5f;
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const float r =
          std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
      const float coverage = std::clamp((1.0f - r) * centre, 0.0f, 1.0f);  // anti-aliased edge
      engine::Color32 c = r > 0.8f ? rim : fill;
      c.a = static_cast<std::uint8_t>(coverage * 255.0f);
      image.Set(x, y, c);
    }
  }
  return engine::Sprite::FromTexture(engine::Texture::FromImage(std::move(image), name),
                                     Size / (2.0f * BoardFraming::TurnTokenRadius));
}

engine::GameObject* Child(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          const glm::vec3& position) {
  engine::GameObject* object = scene.CreateObject(name, parent);
  object->GetTransform().LocalPosition = position;
  return object;
}

// Sprites face -Z; lying flat they face up.
engine::SpriteRenderer* FlatSprite(engine::Scene& scene, const std::string& name,
                                   engine::GameObject* parent, const glm::vec3& position,
                                   std::shared_ptr<engine::Sprite> sprite) {
  engine::GameObject* object = Child(scene, name, parent, position);
  object->GetTransform().LocalEulerAngles({90.0f, 0.0f, 0.0f});
  return object->AddComponent<engine::SpriteRenderer>(std::move(sprite));
}

std::shared_ptr<engine::Material> PieceMaterial(Color color, float rim) {
  auto material = std::make_shared<engine::Material>(color);
  material->Specular = 0.6f;
  material->Shininess = 64.0f;
  material->RimLight = rim;
  return material;
}

void BuildSurface(engine::Scene& scene, BoardController& board, engine::GameObject* parent) {
  auto normal = LoadTexture("board.png");
  auto boardMaterial = std::make_shared<engine::Material>(Color{1, 1, 1, 1}, normal);
  // A gentle sheen, as of varnished wood: its highlight is broad enough to be worked out at the
  // squares' corners.
  boardMaterial->Specular = 0.3f;
  boardMaterial->Shininess = 40.0f;
  boardMaterial->Shading = engine::ShadingMode::VertexLit;
  engine::GameObject* surface = Child(scene, "BoardSurface", parent, glm::vec3(0.0f));
  auto* visual = surface->AddComponent<BoardVisual>();
  visual->SetSurface(
      surface->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::BoardTop(), boardMaterial),
      normal, LoadTexture("board_reversed.png"));
  board.Visual = visual;

  auto frameTexture = LoadTexture("board_frame.png");
  if (frameTexture) frameTexture->Wrap = engine::TextureWrap::Repeat;
  auto frameMaterial = std::make_shared<engine::Material>(Color{1, 1, 1, 1}, frameTexture);
  frameMaterial->Specular = 0.3f;
  frameMaterial->Shading = engine::ShadingMode::VertexLit;
  Child(scene, "BoardFrame", parent, glm::vec3(0.0f))
      ->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::BoardFrame(), frameMaterial);

  // The markers: a glowing disc in the user's tint, bright on light and dark squares alike.
  auto marker = std::make_shared<engine::Material>(Color{1, 1, 1, 1}, LoadTexture("marker.png"));
  marker->Blend = engine::BlendMode::Transparent;
  marker->Shading = engine::ShadingMode::Unlit;
  board.SetMarkerLook(marker, Color{0.30f, 1.0f, 0.45f, 0.95f}, Color{0.30f, 1.0f, 0.75f, 0.95f});
  board.SetMaterialToShadowChecker(UserColor::White);

  // The computer's last move: a warm frame over the square, apart from the green markers.
  auto lastMove = std::make_shared<engine::Material>(LastMoveColor, LoadTexture("last_move.png"));
  lastMove->Blend = engine::BlendMode::Transparent;
  lastMove->Shading = engine::ShadingMode::Unlit;
  auto lastMoveQuad = engine::MeshBuilder::FlatQuad(0.96f, 0.96f);

  auto markerQuad = engine::MeshBuilder::FlatQuad(0.8f, 0.8f);
  for (int i = 0; i < 64; ++i) {
    // Views start in a grid; every preparation places them on their squares again.
    const glm::vec3 at{static_cast<float>(i % 8) - 3.5f, 0.0f, static_cast<float>(i / 8) - 3.5f};
    engine::GameObject* object = Child(scene, "Square", parent, at);
    object->AddComponent<SquareCollider>();
    auto* view = object->AddComponent<SquareVisual>();
    view->SquareMaterial = boardMaterial;
    view->ShadowRenderer = Child(scene, "Marker", object, {0.0f, 0.006f, 0.0f})
                               ->AddComponent<engine::MeshRenderer>(markerQuad, marker);
    view->ShadowRenderer->Enabled(false);
    view->LastMoveRenderer = Child(scene, "LastMove", object, {0.0f, 0.003f, 0.0f})
                                 ->AddComponent<engine::MeshRenderer>(lastMoveQuad, lastMove);
    view->LastMoveRenderer->Enabled(false);
    ((i / 8 + i % 8) % 2 == 0 ? board.BlackSquares : board.WhiteSquares).push_back(view);
  }
}

void BuildPieces(engine::Scene& scene, BoardController& board, engine::GameObject* parent,
                 CheckersContainerController& container) {
  auto whiteMaterial = PieceMaterial(Color{0.94f, 0.91f, 0.84f, 1.0f}, 0.12f);
  const engine::PieceShape shape;
  auto mesh = engine::MeshBuilder::Piece(shape);
  auto ring = engine::Sprite::FromTexture(LoadTexture("highlight_ring.png"), 256.0f / 1.2f);
  // A soft blob a little wider than the piece: cheap, and it sets the piece on the board.
  auto shadow = engine::Sprite::FromTexture(LoadTexture("piece_shadow.png"), 128.0f / 1.1f);
  // Crowns: a dark crown on pieces shown white, a light one on pieces shown black.
  auto darkCrown = engine::Sprite::FromTexture(LoadTexture("crown_black.png"), 256.0f / 0.6f);
  board.SetCheckerLooks(whiteMaterial, PieceMaterial(Color{0.13f, 0.12f, 0.12f, 1.0f}, 0.35f),
                        darkCrown,
                        engine::Sprite::FromTexture(LoadTexture("crown_white.png"), 256.0f / 0.6f));
  auto* shadows = scene.CreateObject("PieceShadows")->AddComponent<PieceShadows>();
  const engine::BoardShape boardShape;
  shadows->Configure(
      {.SquaresTop = 0.0f,
       .SquaresHalfWidth = static_cast<float>(boardShape.Squares) * 0.5f,
       .FrameTop = boardShape.FrameHeight,
       .FrameHalfWidth = static_cast<float>(boardShape.Squares) * 0.5f + boardShape.FrameWidth,
       .Table = TableY},
      {.BaseBelowOrigin = PieceRest, .Height = shape.Height, .Radius = shape.Radius});
  auto* covered = scene.CreateObject("CoveredTops")->AddComponent<CoveredTops>();
  covered->Configure({.Whole = mesh,
                      .WithoutTop = engine::MeshBuilder::PieceWithoutTop(shape),
                      .BaseBelowOrigin = PieceRest,
                      .Height = shape.Height});
  board.WaitingPlace = {0.0f, TableY - 2.0f, 0.0f};
  for (int i = 0; i < 24; ++i) {
    // Unused views wait under the table, out of sight, until a preparation takes them.
    engine::GameObject* object = Child(scene, "Checker", parent, board.WaitingPlace);
    auto* view = object->AddComponent<CheckerVisual>();
    engine::GameObject* body = Child(scene, "Body", object, {0.0f, -PieceRest, 0.0f});
    view->CheckerRenderer = body->AddComponent<engine::MeshRenderer>(
        mesh, std::make_shared<engine::Material>(*whiteMaterial));
    view->CheckerCollider = object->AddComponent<engine::BoxCollider>(
        glm::vec3(0.84f, shape.Height + 0.02f, 0.84f),
        glm::vec3(0.0f, shape.Height * 0.5f - PieceRest, 0.0f));
    view->ChoosenCheckerRenderer =
        FlatSprite(scene, "Highlight", object, {0.0f, 0.004f - PieceRest, 0.0f}, ring);
    view->ChoosenCheckerRenderer->Enabled(false);
    // A king is two pieces, one on the other, with the crown on the upper one.
    engine::GameObject* king = Child(scene, "King", object, {0.0f, shape.Height - PieceRest, 0.0f});
    view->KingRenderer =
        king->AddComponent<engine::MeshRenderer>(mesh, view->CheckerRenderer->Material);
    view->KingRenderer->Enabled(false);
    view->SuperCheckerRenderer =
        FlatSprite(scene, "Crown", king, {0.0f, shape.Height + 0.006f, 0.0f}, darkCrown);
    view->SuperCheckerRenderer->SortingOrder = 1;
    view->SuperCheckerRenderer->Enabled(false);
    // Beside the piece, not on it: it stays on the surface under the piece as the piece rises.
    view->GroundShadowRenderer =
        FlatSprite(scene, "Shadow", parent, {0.0f, TableY - 2.0f, 0.0f}, shadow);
    view->GroundShadowRenderer->SortingOrder = -1;
    shadows->AddPiece(view);
    covered->AddPiece(view);
    object->SetActive(false);  // until a preparation takes it
    board.Checkers.push_back(view);
    container.AddChecker(view);
  }
}

CameraController* BuildCamera(engine::Scene& scene, BoardController& board, GameController& game,
                              const SceneSettings& settings, const UiTheme& theme) {
  engine::GameObject* rig = Child(scene, "CameraRig", nullptr, glm::vec3(0.0f));
  rig->GetTransform().LocalEulerAngles(CameraFraming::PerspectiveEuler);
  engine::GameObject* cameraObject = Child(scene, "Main Camera", rig, glm::vec3(0.0f));
  engine::GameObject* perspectivePose = Child(scene, "PerspectivePose", nullptr, glm::vec3(0.0f));
  perspectivePose->GetTransform().LocalEulerAngles(CameraFraming::PerspectiveEuler);
  engine::GameObject* topDownPose = Child(scene, "TopDownPose", nullptr, glm::vec3(0.0f));
  engine::GameObject* standardPose = Child(scene, "StandardPose", nullptr, glm::vec3(0.0f));

  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The table is the background: a fade cleared into the screen, with no surface to shade.
  camera->BackgroundColor = TableNearColor;
  camera->BackgroundTopColor = TableFarColor;

  engine::GameObject* light = Child(scene, "Light", nullptr, {-4.0f, 12.0f, -7.0f});
  light->GetTransform().LookAt(glm::vec3(0.0f));
  light->AddComponent<engine::Light>()->Intensity = 0.8f;

  auto* framing = scene.CreateObject("CameraFraming")->AddComponent<CameraFraming>();
  framing->Camera = camera;
  framing->Rig = &rig->GetTransform();
  framing->TopDownPose = &topDownPose->GetTransform();
  if (board.TurnObjectParentTopDown)
    framing->TopDownTurn = &board.TurnObjectParentTopDown->GetTransform();
  framing->Squares = scene.FindObjectsOfType<SquareCollider>();
  framing->Theme = theme;
  framing->Apply();

  constexpr float canvasWidth = CameraFraming::CanvasWidth;
  engine::GameObject* left =
      Child(scene, "LeftCanvasSide", nullptr, {-canvasWidth * 0.5f, 0.0f, 0.0f});
  engine::GameObject* right =
      Child(scene, "RightCanvasSide", nullptr, {canvasWidth * 0.5f, 0.0f, 0.0f});

  engine::GameObject* field = scene.CreateObject("RotateField");
  auto* drag = field->AddComponent<engine::DragArea>();

  auto* controller = scene.CreateObject("CameraController")->AddComponent<CameraController>();
  controller->Target = &rig->GetTransform();
  controller->RotateFieldImage = drag;
  controller->CameraDrag = drag;
  controller->Speed = settings.CameraSpeed;
  controller->SpeedToStop = settings.CameraSpeedToStop;
  controller->GameController = &game;
  controller->LeftCanvasSide = &left->GetTransform();
  controller->RightCanvasSide = &right->GetTransform();
  controller->PerspectiveTransform = &perspectivePose->GetTransform();
  controller->TopDownTransform = &topDownPose->GetTransform();
  controller->StandardTransform = &standardPose->GetTransform();
  board.CameraControllerComponent = controller;
  framing->Controller = controller;
  return controller;
}

void BuildStacksAndTurn(engine::Scene& scene, BoardController& board) {
  // Each side's pieces wait (and the other side's captured pieces pile up) at its own end, on
  // the right beyond the piece count, as the names along both edges run leftwards from the
  // middle and a tall pile there would stand over the far name.
  const float stackBase = TableY + PieceRest - BoardController::StackStep;
  // Where the camera's framing expects them.
  const glm::vec2 stack = BoardFraming::StackCorner;
  board.SetStartPositions(
      &Child(scene, "StartPositionForWhite", nullptr, {stack.x, stackBase, stack.y})
           ->GetTransform(),
      &Child(scene, "StartPositionForBlack", nullptr, {stack.x, stackBase, -stack.y})
           ->GetTransform());

  board.CurrentColorWhiteSprite = TurnToken({240, 232, 214, 255}, {40, 36, 34, 255}, "turn_white");
  board.CurrentColorBlackSprite = TurnToken({34, 31, 31, 255}, {236, 228, 210, 255}, "turn_black");
  const float y = TableY + 0.01f;
  const glm::vec3 nearToken{BoardFraming::NearTurnToken.x, y, BoardFraming::NearTurnToken.y};
  engine::GameObject* perspective =
      Child(scene, "TurnObjectParentPerspective", nullptr, glm::vec3(0.0f));
  board.TurnObjectParentPerspective = perspective;
  board.CurrentTurnColor =
      FlatSprite(scene, "CurrentTurnColor", perspective, nearToken, board.CurrentColorWhiteSprite);
  engine::GameObject* topDown = Child(scene, "TurnObjectParentTopDown", nullptr, glm::vec3(0.0f));
  board.TurnObjectParentTopDown = topDown;
  board.CurrentTurnWhiteColorImageForTopDownCamera =
      FlatSprite(scene, "CurrentTurnWhite", topDown, nearToken, board.CurrentColorWhiteSprite);
  board.CurrentTurnBlackColorImageForTopDownCamera =
      FlatSprite(scene, "CurrentTurnBlack", topDown,
                 {BoardFraming::FarTurnToken.x, y, BoardFraming::FarTurnToken.y},
                 board.CurrentColorBlackSprite);
  // Neither shows before the first game; its start activates the one the camera mode wants.
  perspective->SetActive(false);
  topDown->SetActive(false);
}

}  // namespace

BoardScene BuildBoardScene(engine::Scene& scene, BoardController& board, GameController& game,
                           const SceneSettings& settings, const UiTheme& theme) {
  BoardScene built;
  built.Board = scene.CreateObject("Board");
  auto* container =
      scene.CreateObject("CheckersContainer")->AddComponent<CheckersContainerController>();
  container->SetStepTimes(settings.ShowStepTime, settings.HideStepTime);
  board.CheckersContainer = container;
  BuildSurface(scene, board, built.Board);
  BuildPieces(scene, board, built.Board, *container);
  BuildStacksAndTurn(scene, board);
  built.Camera = BuildCamera(scene, board, game, settings, theme);
  return built;
}

}  // namespace Checkers
