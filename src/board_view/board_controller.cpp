#include "src/board_view/board_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "src/board_view/camera_controller.h"
#include "src/game/data_config.h"
#include "src/game/game_controller.h"
#include "src/ui/audio_controller.h"

namespace Checkers {
namespace {

void PlayMoveSound() { AudioController::PlayOneShot(AudioController::AudioType::Move); }

void StopTweens(CheckerVisual& view, bool complete) {
  engine::Tween::Kill(&view.GetTransform(), complete);
}

bool SameRgb(const engine::Color& color, engine::Color32 wanted) {
  const engine::Color w = wanted.ToColor();
  return color.r == w.r && color.g == w.g && color.b == w.b;
}

}  // namespace

Core* BoardController::CurrentCore() const {
  GameController* game =
      GameControllerComponent ? GameControllerComponent : GameController::Instance();
  return game ? game->CoreInstance.get() : nullptr;
}

// --- colours ------------------------------------------------------------------------------

void BoardController::SetCheckerLooks(std::shared_ptr<engine::Material> whiteCheckerMaterial,
                                      std::shared_ptr<engine::Material> blackCheckerMaterial,
                                      std::shared_ptr<engine::Sprite> blackCheckerSprite,
                                      std::shared_ptr<engine::Sprite> whiteCheckerSprite) {
  _whiteCheckerMaterial = std::move(whiteCheckerMaterial);
  _blackCheckerMaterial = std::move(blackCheckerMaterial);
  _blackCheckerSprite = std::move(blackCheckerSprite);
  _whiteCheckerSprite = std::move(whiteCheckerSprite);
}

void BoardController::SetMarkerLook(std::shared_ptr<engine::Material> shadowCheckerMaterial,
                                    engine::Color shadowWhiteColor,
                                    engine::Color shadowBlackColor) {
  _shadowCheckerMaterial = std::move(shadowCheckerMaterial);
  _shadowWhiteColor = shadowWhiteColor;
  _shadowBlackColor = shadowBlackColor;
}

void BoardController::SetStartPositions(engine::Transform* startPositionForWhite,
                                        engine::Transform* startPositionForBlack) {
  _startPositionForWhite = startPositionForWhite;
  _startPositionForBlack = startPositionForBlack;
}

glm::vec3 BoardController::StartPositionFor(CheckerColor color) const {
  const engine::Transform* marker =
      color == CheckerColor::White ? _startPositionForWhite : _startPositionForBlack;
  return marker ? marker->Position() : glm::vec3(0.0f);
}

const engine::Material* BoardController::CheckerMaterialShownAs(CheckerColor shownColor) const {
  return (shownColor == CheckerColor::White ? _whiteCheckerMaterial : _blackCheckerMaterial).get();
}

const std::shared_ptr<engine::Sprite>& BoardController::CrownShownOn(
    CheckerColor shownColor) const {
  return shownColor == CheckerColor::White ? _blackCheckerSprite : _whiteCheckerSprite;
}

void BoardController::InitColor() {
  if (!_whiteCheckerMaterial) return;
  for (CheckerVisual* view : Checkers) {
    if (view->CheckerRenderer)
      view->CheckerRenderer->Material = std::make_shared<engine::Material>(*_whiteCheckerMaterial);
  }
}

void BoardController::SetColorPlayer(UserColor userColor) {
  if (GameControllerComponent) GameControllerComponent->CurrentUserColor = userColor;
  _choosenCheckerColor = userColor == UserColor::Black ? CheckerColor::Black : CheckerColor::White;
  SetMaterialToShadowChecker(userColor);
}

void BoardController::SetMaterialToShadowChecker(UserColor userColor) {
  if (_shadowCheckerMaterial) {
    _shadowCheckerMaterial->Color =
        userColor == UserColor::Black ? _shadowBlackColor : _shadowWhiteColor;
  }
}

// --- board preparation --------------------------------------------------------------------

glm::vec3 BoardController::SquareScreenPosition(Position position) const {
  const float offset = 0.5f - static_cast<float>(_squareSize) * 0.5f;
  return {offset + static_cast<float>(position.X), 0.0f, offset + static_cast<float>(position.Y)};
}

glm::vec3 BoardController::CheckerScreenPosition(Position position) const {
  const float offset = 0.5f - static_cast<float>(_squareSize) * 0.5f;
  return {offset + static_cast<float>(position.X), RestHeight,
          offset + static_cast<float>(position.Y)};
}

void BoardController::OnBoardPrepared(const std::vector<SquarePtr>& squaresInitialPositions,
                                      const std::vector<CheckerPtr>& checkersInitialPositions,
                                      bool undo) {
  _isBoardPreparing = true;
  ShowLastComputerMove(false);
  _lastComputerMove.reset();
  _squareOfChecker.clear();
  if (Visual) Visual->UpdateView();
  _blackRemoveStackPosition = 0.0f;
  _whiteRemoveStackPosition = 0.0f;

  int rows = 0;
  for (const SquarePtr& square : squaresInitialPositions) rows = std::max(rows, square->Position.Y);
  _squareSize = rows + 1;

  std::size_t blackIndex = 0;
  std::size_t whiteIndex = 0;
  for (const SquarePtr& square : squaresInitialPositions) {
    SquareVisual* view = nullptr;
    if (square->Color == SquareColor::Black) {
      if (blackIndex >= BlackSquares.size()) continue;
      view = BlackSquares[blackIndex++];
      if (view->ShadowRenderer) view->ShadowRenderer->Enabled(false);
    } else {
      if (whiteIndex >= WhiteSquares.size()) continue;
      view = WhiteSquares[whiteIndex++];
    }
    view->GetTransform().LocalPosition = SquareScreenPosition(square->Position);
    view->Init(square->Id);
    _squaresViews[square->Id] = view;
  }

  GameController* game = GameController::Instance();
  const bool byIndex = !undo || (game && game->IsContinue());
  // Views are handed out afresh: an id of the last game must not lead to a view of this one.
  if (byIndex) _checkersViews.clear();
  std::size_t k = 0;
  float blackHeight = StackStep;
  float whiteHeight = StackStep;
  for (const CheckerPtr& checker : checkersInitialPositions) {
    if (checker->IsBeat) continue;
    CheckerVisual* view = nullptr;
    if (byIndex) {
      if (k < Checkers.size()) view = Checkers[k];
    } else {
      view = GetVisualFromChecker(checker->Id);
    }
    // The scene holds enough views for any legal board; a shortfall leaves the piece unseen.
    if (!view) continue;
    view->Object().SetActive(true);
    // The view is this piece's now: an animation of its former piece must not go on with it.
    StopTweens(*view, false);
    if (view->SuperCheckerRenderer) view->SuperCheckerRenderer->Enabled(false);
    view->ShowKing(false, false);
    const std::shared_ptr<engine::Material>& shared =
        IsDisplayedWhite(*checker) ? _whiteCheckerMaterial : _blackCheckerMaterial;
    if (view->CheckerRenderer && shared)
      view->CheckerRenderer->Material = std::make_shared<engine::Material>(*shared);
    const bool black = checker->Color == CheckerColor::Black;
    float& height = black ? blackHeight : whiteHeight;
    if (!undo) {
      engine::Transform* marker = black ? _startPositionForBlack : _startPositionForWhite;
      const glm::vec3 s = marker ? marker->Position() : glm::vec3(0.0f);
      view->GetTransform().LocalPosition = {s.x, s.y + height, s.z};
    }
    height += StackStep;
    view->Init(checker->Id);
    view->SetEnableCollider(true);
    if (view->ChoosenCheckerRenderer) view->ChoosenCheckerRenderer->Enabled(false);
    _checkersViews[checker->Id] = view;
    if (checker->Square) _squareOfChecker[checker->Id] = checker->Square->Id;
    ++k;
  }

  // A position with fewer pieces than the last game leaves the other views unused.
  if (byIndex) {
    for (std::size_t rest = k; rest < Checkers.size(); ++rest) PutAway(*Checkers[rest]);
  }

  if (undo) {
    if (CheckersContainer) CheckersContainer->SetContainerActive();
    StartRoutine(UndoAnimation(checkersInitialPositions));
  } else {
    // A wave the menu started over the last game would go on hiding the new pieces.
    if (CheckersContainer) CheckersContainer->ShowAtOnce();
    StartRoutine(StartAnimation(checkersInitialPositions));
  }
}

float BoardController::MoveArc(const glm::vec3& from, const glm::vec3& to) {
  return std::min(glm::distance(from, to) * ArcPerUnit, MostArc);
}

void BoardController::PutAway(CheckerVisual& view) {
  StopTweens(view, false);
  view.ShowKing(false, false);
  if (view.SuperCheckerRenderer) view.SuperCheckerRenderer->Enabled(false);
  if (view.ChoosenCheckerRenderer) view.ChoosenCheckerRenderer->Enabled(false);
  view.SetEnableCollider(false);
  view.Init(0);
  view.GetTransform().LocalPosition = WaitingPlace;
  // Nobody sees it there, but the driver would still set up and bin every triangle of it.
  view.Object().SetActive(false);
}

engine::Routine BoardController::StartAnimation(std::vector<CheckerPtr> checker) {
  const int n = static_cast<int>(checker.size());
  const int h = n / 2;
  for (int i = static_cast<int>(std::ceil(static_cast<float>(n) * 0.5f)); i > 0; --i) {
    bool sent = false;
    for (int index : {h + i - 1, i - 1}) {
      const CheckerPtr& piece = checker[static_cast<std::size_t>(index)];
      CheckerVisual* view = ViewOfChecker(piece->Id);
      if (!view || !piece->Square) continue;
      StopTweens(*view, false);
      // Over the frame, which stands higher than the stack's lowest pieces on the table.
      engine::Tween::LocalJump(view->GetTransform(), CheckerScreenPosition(piece->Square->Position),
                               DealArc, DealPieceDuration)
          .SetEase(engine::Ease::OutSine);
      sent = true;
    }
    // One sound for the pair: two copies of a clip started together only double its loudness.
    if (sent) PlayMoveSound();
    co_await engine::WaitForSeconds(DealStepTime);
  }
  FinishPreparation();
}

engine::Routine BoardController::UndoAnimation(std::vector<CheckerPtr> checker) {
  co_await engine::WaitForEndOfFrame();
  std::vector<CheckerPtr> white;
  std::vector<CheckerPtr> black;
  for (const CheckerPtr& piece : checker)
    (piece->Color == CheckerColor::White ? white : black).push_back(piece);
  const float duration = DataConfig::Instance()->UndoAnimationTime;
  bool moved = false;
  auto glide = [&](const CheckerPtr& piece) {
    if (piece->IsBeat || !piece->Square) return;
    CheckerVisual* view = ViewOfChecker(piece->Id);
    if (!view) return;
    StopTweens(*view, false);
    // An arc as a move's; a piece coming back from its stack takes its capture's hop backwards,
    // high enough to clear the frame that stands next to the stack.
    const glm::vec3 start = view->GetTransform().LocalPosition;
    const glm::vec3 end = CheckerScreenPosition(piece->Square->Position);
    const float halfBoard = static_cast<float>(_squareSize) * 0.5f;
    const bool offTheBoard = std::max(std::abs(start.x), std::abs(start.z)) > halfBoard;
    const float arc = offTheBoard ? CaptureHopHeight : MoveArc(start, end);
    engine::Tween::LocalJump(view->GetTransform(), end, arc, duration)
        .SetEase(engine::Ease::Linear);
    moved = true;
  };
  for (std::size_t i = 0; i < std::max(white.size(), black.size()); ++i) {
    if (i < black.size()) glide(black[i]);
    if (i < white.size()) glide(white[i]);
  }
  // The pieces all start together: one sound for the whole glide.
  if (moved) PlayMoveSound();
  FinishPreparation();
}

void BoardController::FinishPreparation() {
  _isBoardPreparing = false;
  if (Core* core = CurrentCore()) core->FindAvailableSquaresForColor();
  ShowAvailableForMoveCheckers();
}

// --- taps ---------------------------------------------------------------------------------

void BoardController::OnCheckerClicked(int id) {
  if (_isBoardPreparing) return;
  if (Core* core = CurrentCore()) {
    _shakenByTap = false;
    core->FindAvailableSquares(id, false);
    // The rules shake a piece with no move of its own; one held back by a capture elsewhere
    // is refused as plainly, once.
    if (!_shakenByTap && !core->IsUserMove && IsRefusedForCapture(id)) {
      if (CheckerPtr piece = core->GetChecker(id)) ShakeChecker(piece);
    }
  }
  CheckerTapped.Invoke(id);
}

bool BoardController::IsRefusedForCapture(int checkerId) const {
  GameController* game = GameController::Instance();
  Core* core = CurrentCore();
  if (!game || !game->IsGameStart || !core || core->GameEnd) return false;
  const CheckerColor toMove = core->CurrentMoveColor();
  const bool computerPlaysBlack =
      game->Mode == GameMode::PlayerVsAI || game->Mode == GameMode::Puzzle;
  if (computerPlaysBlack && toMove == CheckerColor::Black) return false;
  if (core->GameRule && core->GameRule->Options.BeatingRule == Beating::NotRequired) return false;
  CheckerPtr piece = core->GetChecker(checkerId);
  if (!piece || piece->IsBeat || piece->Color != toMove) return false;
  if (core->IsBeatProcessActive) {
    CheckerPtr capturing = core->GetCurrentChecker();
    return capturing && capturing->Id != checkerId;
  }
  const std::vector<int> allowed = core->FindBeatCheckersIds(toMove);
  return !allowed.empty() && std::find(allowed.begin(), allowed.end(), checkerId) == allowed.end();
}

void BoardController::OnSquareClicked(int squareId) {
  if (_isBoardPreparing) return;
  if (Core* core = CurrentCore()) core->TryToMoveChecker(squareId);
}

// --- highlights, markers, crowns ----------------------------------------------------------

void BoardController::ApplyHighlightColor(engine::SpriteRenderer& sprite, engine::Color32 color) {
  // Only the hue changes: a faded-out piece stays invisible when it is highlighted.
  const auto alpha = static_cast<std::uint8_t>(sprite.Color.a * 255.0f);
  sprite.Color = engine::Color32{color.r, color.g, color.b, alpha}.ToColor();
}

void BoardController::ResetCheckersChoosing() {
  for (CheckerVisual* view : Checkers) {
    if (!view->ChoosenCheckerRenderer) continue;
    view->ChoosenCheckerRenderer->Enabled(false);
    view->ChoosenCheckerRenderer->Color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
  }
}

void BoardController::ChooseChecker(int id) {
  ResetCheckersChoosing();
  CheckerVisual* view = ViewOfChecker(id);
  if (!view || view->Id == 0 || !view->ChoosenCheckerRenderer) return;
  view->ChoosenCheckerRenderer->Enabled(true);
  ApplyHighlightColor(*view->ChoosenCheckerRenderer, DataConfig::Instance()->ChoosenCheckerColor);
}

void BoardController::ShowAvailableForMoveCheckers() {
  Core* core = CurrentCore();
  GameController* game = GameController::Instance();
  if (!core || !game) return;
  // An ended game offers nothing, and its list of movable pieces is the last turn's.
  if (core->GameEnd) return;
  const CheckerColor c = core->CurrentMoveColor();
  if ((game->Mode == GameMode::PlayerVsAI || game->Mode == GameMode::Puzzle) &&
      (c == CheckerColor::Black || core->IsBeatProcessActive)) {
    return;
  }
  std::vector<int> ids = core->FindBeatCheckersIds(c);
  if (ids.empty() ||
      (core->GameRule && core->GameRule->Options.BeatingRule == Beating::NotRequired)) {
    ids = core->CheckersWhichCanMove;
  }
  const engine::Color32 color = DataConfig::Instance()->AvailableForMoveCheckerColor;
  for (int id : ids) {
    CheckerVisual* view = ViewOfChecker(id);
    CheckerPtr checker = core->GetChecker(id);
    if (!view || !view->ChoosenCheckerRenderer || !checker || checker->IsBeat ||
        checker->Color != c)
      continue;
    view->ChoosenCheckerRenderer->Enabled(true);
    ApplyHighlightColor(*view->ChoosenCheckerRenderer, color);
  }
}

void BoardController::MarkSquares(const std::vector<SquarePtr>& availableSquares) {
  for (const SquarePtr& square : availableSquares) {
    if (SquareVisual* view = ViewOfSquare(square->Id); view && view->ShadowRenderer)
      view->ShadowRenderer->Enabled(true);
  }
}

void BoardController::UnmarkSquares(const std::vector<SquarePtr>& availableSquares) {
  for (const SquarePtr& square : availableSquares) {
    if (SquareVisual* view = ViewOfSquare(square->Id); view && view->ShadowRenderer)
      view->ShadowRenderer->Enabled(false);
  }
}

void BoardController::SetCrownChecker(const CheckerPtr& checker) {
  CheckerVisual* view = ViewOfChecker(checker->Id);
  if (!view || !view->SuperCheckerRenderer) return;
  view->SuperCheckerRenderer->Enabled(true);
  view->SuperCheckerRenderer->Sprite =
      IsDisplayedWhite(*checker) ? _blackCheckerSprite : _whiteCheckerSprite;
  // Crowned on the board the upper piece falls on; kings laid out by a preparation stand ready.
  view->ShowKing(true, !_isBoardPreparing);
}

// --- turn indicator -----------------------------------------------------------------------

void BoardController::InitCurrentTurnObjects() {
  const bool perspective =
      !CameraControllerComponent || CameraControllerComponent->IsPerspectiveCamera();
  if (TurnObjectParentPerspective) TurnObjectParentPerspective->SetActive(perspective);
  if (TurnObjectParentTopDown) TurnObjectParentTopDown->SetActive(!perspective);
  ChangeCurrentTurnImage();
}

void BoardController::ChangeCurrentTurnImage() {
  Core* core = CurrentCore();
  if (!core) return;
  const CheckerColor toMove = core->CurrentMoveColor();
  auto spriteFor = [this](CheckerColor side) {
    return side == _choosenCheckerColor ? CurrentColorWhiteSprite : CurrentColorBlackSprite;
  };
  const bool perspective =
      !CameraControllerComponent || CameraControllerComponent->IsPerspectiveCamera();
  engine::SpriteRenderer* white = CurrentTurnWhiteColorImageForTopDownCamera;
  engine::SpriteRenderer* black = CurrentTurnBlackColorImageForTopDownCamera;
  if (perspective) {
    if (!CurrentTurnColor) return;
    CurrentTurnColor->Sprite = spriteFor(toMove);
    // Beside the name of the side to move, where the top-down view shows that side's token: a
    // token of the mover's colour by the other side's name would read as the wrong side.
    if (engine::SpriteRenderer* spot = toMove == CheckerColor::White ? white : black)
      CurrentTurnColor->GetTransform().LocalPosition = spot->GetTransform().LocalPosition;
    return;
  }
  if (white) white->Enabled(toMove == CheckerColor::White);
  if (black) black->Enabled(toMove == CheckerColor::Black);
  if (engine::SpriteRenderer* shown = toMove == CheckerColor::White ? white : black)
    shown->Sprite = spriteFor(toMove);
}

// --- animations ---------------------------------------------------------------------------

void BoardController::OnMoveChecker(const CheckerPtr& checker) {
  if (!checker->Square) return;
  auto from = _squareOfChecker.find(checker->Id);
  const int fromSquare = from == _squareOfChecker.end() ? checker->Square->Id : from->second;
  _squareOfChecker[checker->Id] = checker->Square->Id;
  NoteMove(*checker, fromSquare);
  CheckerVisual* view = ViewOfChecker(checker->Id);
  if (!view) return;
  PlayMoveSound();
  StopTweens(*view, false);
  const glm::vec3 end = CheckerScreenPosition(checker->Square->Position);
  engine::Tween::LocalJump(view->GetTransform(), end,
                           MoveArc(view->GetTransform().LocalPosition, end), MoveDuration)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([this] {
        // The rules engine of this moment: a game started meanwhile has its own.
        if (Core* core = CurrentCore()) core->SetUserMoveState(false);
      });
}

void BoardController::NoteMove(const Checker& checker, int fromSquare) {
  GameController* game = GameController::Instance();
  const bool computerPlaysBlack =
      game && (game->Mode == GameMode::PlayerVsAI || game->Mode == GameMode::Puzzle);
  if (!computerPlaysBlack) return;
  ShowLastComputerMove(false);
  if (checker.Color != CheckerColor::Black) {
    _lastComputerMove.reset();
    return;
  }
  // Every step of a chain comes before the user's next move, so a mark still standing is this
  // chain's: it keeps its start and takes the new end.
  const int start = _lastComputerMove ? _lastComputerMove->first : fromSquare;
  _lastComputerMove = std::make_pair(start, checker.Square->Id);
  ShowLastComputerMove(true);
}

void BoardController::ShowLastComputerMove(bool shown) {
  if (!_lastComputerMove) return;
  for (int squareId : {_lastComputerMove->first, _lastComputerMove->second}) {
    if (SquareVisual* view = ViewOfSquare(squareId); view && view->LastMoveRenderer)
      view->LastMoveRenderer->Enabled(shown);
  }
}

void BoardController::OnRemoveChecker(const CheckerPtr& checker) {
  CheckerVisual* view = ViewOfChecker(checker->Id);
  if (!view || !checker->Square) return;
  glm::vec3 marker(0.0f);
  float height = 0.0f;
  if (checker->Color == CheckerColor::Black) {
    _whiteRemoveStackPosition += StackStep;
    height = _whiteRemoveStackPosition;
    if (_startPositionForWhite) marker = _startPositionForWhite->Position();
  } else {
    _blackRemoveStackPosition += StackStep;
    height = _blackRemoveStackPosition;
    if (_startPositionForBlack) marker = _startPositionForBlack->Position();
  }
  const glm::vec3 stack{marker.x, marker.y + height, marker.z};
  StopTweens(*view, true);
  const int id = checker->Id;
  engine::ObjectRef<CheckerVisual> ref(view);
  engine::Transform& transform = view->GetTransform();
  const glm::vec3 overStack = stack + glm::vec3(0.0f, CaptureHopAboveStack, 0.0f);
  engine::Tween::Sequence()
      .Append(engine::Tween::To(nullptr, nullptr, 0.0f, CaptureHoldDuration))
      .Append(engine::Tween::LocalJump(transform, overStack, CaptureHopHeight,
                                       CaptureRiseDuration - CaptureHoldDuration)
                  .SetEase(engine::Ease::Linear))
      .SetTarget(&transform)
      .LinkTo(view->Object())
      .OnComplete([this, ref, stack, id] {
        if (CheckerVisual* v = ref.Get()) CompleteRemoveAnimation(v, stack, id);
      });
  view->SetEnableCollider(false);
}

void BoardController::CompleteRemoveAnimation(CheckerVisual* view, glm::vec3 stackPosition,
                                              int Id) {
  StopTweens(*view, false);
  engine::Tween::LocalMove(view->GetTransform(), stackPosition, CaptureDropDuration)
      .SetEase(engine::Ease::InExpo);
  // A game started since may show a piece with the same id in another view.
  if (ViewOfChecker(Id) == view) _checkersViews.erase(Id);
}

void BoardController::ShakeChecker(const CheckerPtr& checker) {
  CheckerVisual* view = ViewOfChecker(checker->Id);
  if (!view) return;
  _shakenByTap = true;
  AudioController::PlayOneShot(AudioController::AudioType::Refused);
  StopTweens(*view, false);
  engine::Tween::ShakePosition(view->GetTransform(), ShakeDuration, glm::vec3(0.05f, 0.0f, 0.05f),
                               15, 90.0f, true);
}

// --- lookups ------------------------------------------------------------------------------

CheckerVisual* BoardController::GetVisualFromChecker(int checkerId) const {
  for (CheckerVisual* view : Checkers) {
    if (view->Id == checkerId) return view;
  }
  return nullptr;
}

CheckerVisual* BoardController::ViewOfChecker(int checkerId) const {
  auto it = _checkersViews.find(checkerId);
  return it == _checkersViews.end() ? nullptr : it->second.Get();
}

SquareVisual* BoardController::ViewOfSquare(int squareId) const {
  auto it = _squaresViews.find(squareId);
  return it == _squaresViews.end() ? nullptr : it->second.Get();
}

std::set<int> BoardController::HighlightedCheckers() const {
  // Every view, not only those of pieces on the board: a piece captured while lit keeps its
  // ring on the stack until the next reset, and that is what the player sees.
  std::set<int> ids;
  const engine::Color32 movable = DataConfig::Instance()->AvailableForMoveCheckerColor;
  for (const CheckerVisual* view : Checkers) {
    const engine::SpriteRenderer* ring = view->ChoosenCheckerRenderer;
    if (view->Id != 0 && ring && ring->Enabled() && SameRgb(ring->Color, movable))
      ids.insert(view->Id);
  }
  return ids;
}

int BoardController::ChosenChecker() const {
  const engine::Color32 chosen = DataConfig::Instance()->ChoosenCheckerColor;
  for (const CheckerVisual* view : Checkers) {
    const engine::SpriteRenderer* ring = view->ChoosenCheckerRenderer;
    if (view->Id != 0 && ring && ring->Enabled() && SameRgb(ring->Color, chosen)) return view->Id;
  }
  return 0;
}

std::set<int> BoardController::MarkedSquares() const {
  std::set<int> ids;
  for (const auto& [id, ref] : _squaresViews) {
    const SquareVisual* view = ref.Get();
    if (view && view->ShadowRenderer && view->ShadowRenderer->Enabled()) ids.insert(id);
  }
  return ids;
}

}  // namespace Checkers
