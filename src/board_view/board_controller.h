#pragma once
// Turns the rules engine's board into the 3D board: owns the piece and square views, assigns
// them at every board preparation, colours the pieces after the user's colour, highlights the
// pieces that may move and the chosen one, marks the squares it may go to, shows crowns and
// the turn indicator, animates deals, undo glides, moves, captures and refusals, and forwards
// taps on pieces and squares to the rules engine. The rules engine decides everything; this
// only shows it. The views are plain components, so all of it runs headless too.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/renderer.h"
#include "src/board_view/board_visual.h"
#include "src/board_view/checker_visual.h"
#include "src/board_view/checkers_container_controller.h"
#include "src/board_view/square_visual.h"
#include "src/game/singleton.h"
#include "src/rules/core_collaborators.h"

class CameraController;

namespace Checkers {

class GameController;
class Core;

class BoardController : public Singleton<BoardController>, public IBoardView {
 public:
  // How high a piece on the board stands above the squares' surface.
  static constexpr float RestHeight = 0.28f;
  static constexpr float MoveDuration = 0.4f;
  // A captured piece keeps its square while the capturing piece comes down on the far side,
  // then hops off to a point over its stack; the whole way takes the rise's second.
  static constexpr float CaptureRiseDuration = 1.0f;
  static constexpr float CaptureHoldDuration = 0.3f;
  static constexpr float CaptureDropDuration = 0.2f;
  // How high the hop passes over the straight way, and how far above the stack it ends.
  static constexpr float CaptureHopHeight = 1.2f;
  static constexpr float CaptureHopAboveStack = 0.3f;
  // A moving piece's arc: higher for a longer way (a capture clears the piece it takes).
  static constexpr float ArcPerUnit = 0.18f;
  static constexpr float MostArc = 0.6f;
  static constexpr float StackStep = 0.15f;
  static constexpr float DealPieceDuration = 0.2f;
  static constexpr float DealArc = 0.6f;
  // A double: 0.1f is a little more than 0.1 s and would cost every step a whole frame.
  static constexpr double DealStepTime = 0.1;
  static constexpr float ShakeDuration = 0.2f;

  GameController* GameControllerComponent = nullptr;
  ::CameraController* CameraControllerComponent = nullptr;
  BoardVisual* Visual = nullptr;
  CheckersContainerController* CheckersContainer = nullptr;
  engine::GameObject* TurnObjectParentPerspective = nullptr;
  engine::GameObject* TurnObjectParentTopDown = nullptr;
  std::shared_ptr<engine::Sprite> CurrentColorBlackSprite;
  std::shared_ptr<engine::Sprite> CurrentColorWhiteSprite;
  // The turn indicators are pictures beside the board (there is no screen overlay yet).
  engine::SpriteRenderer* CurrentTurnColor = nullptr;
  engine::SpriteRenderer* CurrentTurnBlackColorImageForTopDownCamera = nullptr;
  engine::SpriteRenderer* CurrentTurnWhiteColorImageForTopDownCamera = nullptr;
  std::vector<SquareVisual*> BlackSquares;
  std::vector<SquareVisual*> WhiteSquares;
  std::vector<CheckerVisual*> Checkers;
  // Where views that no piece uses wait, out of sight under the table and not drawn.
  glm::vec3 WaitingPlace{0.0f, -2.0f, 0.0f};
  // Raised with the piece's id after a tap on a piece has reached the rules engine.
  engine::Event<int> CheckerTapped;

  // Given by the scene that builds the board: how pieces of each shown colour and their crowns
  // look (the crown on a piece shown white is the black sprite), the square markers' material
  // and its tint for each user colour, and the two start markers.
  void SetCheckerLooks(std::shared_ptr<engine::Material> whiteCheckerMaterial,
                       std::shared_ptr<engine::Material> blackCheckerMaterial,
                       std::shared_ptr<engine::Sprite> blackCheckerSprite,
                       std::shared_ptr<engine::Sprite> whiteCheckerSprite);
  void SetMarkerLook(std::shared_ptr<engine::Material> shadowCheckerMaterial,
                     engine::Color shadowWhiteColor, engine::Color shadowBlackColor);
  void SetStartPositions(engine::Transform* startPositionForWhite,
                         engine::Transform* startPositionForBlack);

  void InitColor();
  void SetColorPlayer(UserColor userColor);
  void SetMaterialToShadowChecker(UserColor userColor);
  void Reset() {
    _blackRemoveStackPosition = 0.0f;
    _whiteRemoveStackPosition = 0.0f;
  }
  void InitCheckersStacks() { Reset(); }
  void InitCurrentTurnObjects();

  void OnBoardPrepared(const std::vector<SquarePtr>& squaresInitialPositions,
                       const std::vector<CheckerPtr>& checkersInitialPositions,
                       bool undo = false) override;
  void OnCheckerClicked(int id);
  // Whether a tap on the piece is refused because another piece must capture (or, within a
  // chain, the capturing piece must go on).
  bool IsRefusedForCapture(int checkerId) const;
  void OnSquareClicked(int squareId);

  glm::vec3 SquareScreenPosition(Position position) const;
  glm::vec3 CheckerScreenPosition(Position position) const;

  void ChooseChecker(int id) override;
  void ResetCheckersChoosing() override;
  void ShowAvailableForMoveCheckers() override;
  void MarkSquares(const std::vector<SquarePtr>& availableSquares) override;
  void UnmarkSquares(const std::vector<SquarePtr>& availableSquares) override;
  void SetCrownChecker(const CheckerPtr& checker) override;
  void ChangeCurrentTurnImage() override;
  void OnMoveChecker(const CheckerPtr& checker) override;
  void OnRemoveChecker(const CheckerPtr& checker) override;
  void ShakeChecker(const CheckerPtr& checker) override;
  void CompleteRemoveAnimation(CheckerVisual* view, glm::vec3 stackPosition, int Id);
  engine::Routine StartAnimation(std::vector<CheckerPtr> checker);
  engine::Routine UndoAnimation(std::vector<CheckerPtr> checker);

  CheckerVisual* GetVisualFromChecker(int checkerId) const;
  // The view showing a piece now, or null (never prepared, or captured and stacked).
  CheckerVisual* ViewOfChecker(int checkerId) const;
  SquareVisual* ViewOfSquare(int squareId) const;

  // What the board shows, read back from the views (the script's dump and the tests).
  bool IsBoardPreparing() const { return _isBoardPreparing; }
  std::set<int> HighlightedCheckers() const;  // pieces lit as movable
  int ChosenChecker() const;                  // the piece lit as chosen, or 0
  std::set<int> MarkedSquares() const;
  // The squares the computer's last move started and ended on (a capture chain's first and
  // last), shown until the user moves or the board is prepared again; never in two-player games.
  std::optional<std::pair<int, int>> LastComputerMove() const { return _lastComputerMove; }
  CheckerColor ChoosenCheckerColor() const { return _choosenCheckerColor; }
  float BlackRemoveStackPosition() const { return _blackRemoveStackPosition; }
  float WhiteRemoveStackPosition() const { return _whiteRemoveStackPosition; }
  // Where a colour's pieces wait before the deal (and the other colour's captured ones pile up).
  glm::vec3 StartPositionFor(CheckerColor color) const;
  const engine::Material* CheckerMaterialShownAs(CheckerColor shownColor) const;
  const std::shared_ptr<engine::Sprite>& CrownShownOn(CheckerColor shownColor) const;

 private:
  // Takes a view off the board to wait unused and undrawn, with nothing lit and no taps.
  void PutAway(CheckerVisual& view);
  // How high a piece's arc passes over its straight way between two places on the board.
  static float MoveArc(const glm::vec3& from, const glm::vec3& to);
  Core* CurrentCore() const;
  bool IsDisplayedWhite(const Checker& checker) const {
    return checker.Color == _choosenCheckerColor;
  }
  static void ApplyHighlightColor(engine::SpriteRenderer& sprite, engine::Color32 color);
  void FinishPreparation();
  void NoteMove(const Checker& checker, int fromSquare);
  void ShowLastComputerMove(bool shown);

  std::shared_ptr<engine::Material> _whiteCheckerMaterial;
  std::shared_ptr<engine::Material> _blackCheckerMaterial;
  std::shared_ptr<engine::Material> _shadowCheckerMaterial;
  std::shared_ptr<engine::Sprite> _blackCheckerSprite;
  std::shared_ptr<engine::Sprite> _whiteCheckerSprite;
  engine::Color _shadowWhiteColor;
  engine::Color _shadowBlackColor;
  engine::Transform* _startPositionForBlack = nullptr;
  engine::Transform* _startPositionForWhite = nullptr;
  CheckerColor _choosenCheckerColor = CheckerColor::White;
  // References that know when a view's scene object is gone.
  std::map<int, engine::ObjectRef<CheckerVisual>> _checkersViews;
  std::map<int, engine::ObjectRef<SquareVisual>> _squaresViews;
  int _squareSize = 8;
  float _blackRemoveStackPosition = 0.0f;
  float _whiteRemoveStackPosition = 0.0f;
  bool _isBoardPreparing = false;
  bool _shakenByTap = false;
  // Where each piece on the board stood after its last step: a move's view reports only its end.
  std::map<int, int> _squareOfChecker;
  std::optional<std::pair<int, int>> _lastComputerMove;
};

}  // namespace Checkers
