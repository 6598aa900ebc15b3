// The board view controller and its animations, headless on a virtual clock: deal, moves,
// captures and their stacks, refusals, undo glides, colours, highlights and markers.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/audio_mixer.h"
#include "engine/render/mesh_builder.h"
#include "src/game/data_config.h"
#include "src/game/game_rules_controller.h"
#include "src/ui/audio_controller.h"
#include "tests/unit/board_scene_fixture.h"

namespace {

using namespace board_test;
using Checkers::CheckerColor;

TEST_F(BoardSceneTest, BoardCoordinatesMapToUnitSquaresCentredOnTheBoard) {
  StartDealt();
  ExpectNear(board->SquareScreenPosition({0, 0}), {-3.5f, 0.0f, -3.5f});
  ExpectNear(board->SquareScreenPosition({7, 0}), {3.5f, 0.0f, -3.5f});
  ExpectNear(board->CheckerScreenPosition({0, 0}), {-3.5f, 0.28f, -3.5f});
}

TEST_F(BoardSceneTest, ViewsAreNamedAfterThePieceOrSquareTheyShow) {
  StartDealt();
  EXPECT_EQ(View(12).Object().Name, "Checker: 12");
  EXPECT_EQ(board->ViewOfSquare(29)->Object().Name, "Square : 29 Pos: (5:3)");
}

TEST_F(BoardSceneTest, ANewGameWaitsOnTheStartStacksThenDealsInPairsAndOnlyThenTakesTaps) {
  Run("mode pvp\ncolor white\n");
  const glm::vec3 whiteMarker = board->StartPositionFor(Checkers::CheckerColor::White);
  const glm::vec3 blackMarker = board->StartPositionFor(Checkers::CheckerColor::Black);
  int white = 0, black = 0;
  for (const auto& [id, checker] : Core().CheckersData()) {
    const bool isWhite = checker->Color == CheckerColor::White;
    const int k = ++(isWhite ? white : black);
    const glm::vec3 m = isWhite ? whiteMarker : blackMarker;
    ExpectNear(View(id).GetTransform().LocalPosition,
               {m.x, m.y + 0.15f * static_cast<float>(k), m.z});
  }
  EXPECT_EQ(white, 12);
  EXPECT_EQ(black, 12);

  EXPECT_TRUE(board->IsBoardPreparing());
  board->OnCheckerClicked(21);
  board->OnSquareClicked(29);
  EXPECT_EQ(Core().GetCurrentChecker(), nullptr);
  EXPECT_TRUE(board->MarkedSquares().empty());

  Wait(1.15);
  EXPECT_TRUE(board->IsBoardPreparing());
  Wait(0.1);
  EXPECT_FALSE(board->IsBoardPreparing());
  EXPECT_EQ(board->HighlightedCheckers(), (std::set<int>{17, 19, 21, 23}));
  Wait(0.1);  // the last pair lands 0.2 s after it left
  for (const auto& [id, checker] : Core().CheckersData()) {
    SCOPED_TRACE("piece " + std::to_string(id));
    ExpectNear(View(id).GetTransform().LocalPosition, RestOn(checker->Square->Id));
  }
}

// The stacks stand on the table beside the board, lower than its raised frame; a piece going
// straight between a stack and a square would pass through the frame.
class FrameClearanceTest : public BoardSceneTest {
 protected:
  // The lowest a piece's centre comes while over the frame, frame by frame for `seconds`.
  float LowestOverTheFrame(double seconds) {
    const float inner = static_cast<float>(_shape.Squares) * 0.5f;
    const float outer = inner + _shape.FrameWidth;
    float lowest = 10.0f;
    for (double t = 0; t < seconds; t += Frame) {
      scene->Step(Frame);
      for (const auto& [id, checker] : Core().CheckersData()) {
        const glm::vec3 p = View(id).GetTransform().LocalPosition;
        const float reach = std::max(std::abs(p.x), std::abs(p.z));
        if (reach > inner && reach < outer) lowest = std::min(lowest, p.y);
      }
    }
    return lowest;
  }
  const float Clear = Checkers::BoardController::RestHeight + engine::BoardShape{}.FrameHeight;

 private:
  engine::BoardShape _shape;
};

TEST_F(FrameClearanceTest, DealtPiecesClearTheFrameOnTheirWayFromTheStacks) {
  Run("mode pvp\ncolor white\n");
  EXPECT_GE(LowestOverTheFrame(1.5), Clear);
}

TEST_F(FrameClearanceTest, APieceAnUndoTakesOffItsStackClearsTheFrameOnItsWayBack) {
  StartDealt("ai");
  SetUpPosition("W:Wc3,a1:Bd4,h8");
  const int taken = PieceOn(3, 3);
  Run("tap-piece " + std::to_string(PieceOn(2, 2)) + "\n");
  ASSERT_EQ(board->MarkedSquares().size(), 1u);
  Run("tap-square " + std::to_string(*board->MarkedSquares().begin()) + "\nwait 2.5\n");
  ASSERT_TRUE(Core().GetChecker(taken)->IsBeat);
  ASSERT_EQ(Core().CurrentMoveColor(), CheckerColor::White) << "the computer answered";
  Run("undo\n");
  ASSERT_FALSE(Core().GetChecker(taken)->IsBeat);
  EXPECT_GE(LowestOverTheFrame(0.5), Clear);
  ExpectNear(View(taken).GetTransform().LocalPosition,
             RestOn(Core().GetChecker(taken)->Square->Id));
}

TEST_F(BoardSceneTest, AFewPiecesLaidOutAfterAWholeGameLeaveTheOtherViewsOffTheBoard) {
  StartDealt();
  Run("tap-piece 21\ntap-square 29\nwait 1\n");
  SetUpPosition("W:Wc3,a1:Bd4");
  std::set<Checkers::CheckerVisual*> used;
  for (const auto& [id, checker] : Core().CheckersData()) used.insert(&View(id));
  ASSERT_EQ(used.size(), 3u);
  for (Checkers::CheckerVisual* view : board->Checkers) {
    if (used.count(view)) continue;
    SCOPED_TRACE(view->Object().Name);
    EXPECT_LT(view->GetTransform().LocalPosition.y, 0.0f) << "left standing on the board";
    EXPECT_FALSE(view->ChoosenCheckerRenderer->Enabled()) << "still lit";
    EXPECT_FALSE(view->CheckerCollider->Enabled()) << "still takes taps";
  }
  for (int id : board->HighlightedCheckers()) EXPECT_TRUE(Core().GetChecker(id)) << id;
}

// What the renderer submits: every body and sprite active and enabled. Views no piece uses are
// left out; a piece on the board, rising from it or on its stack never is.
bool Drawn(const Checkers::CheckerVisual& view) {
  return view.CheckerRenderer->IsActiveAndEnabled();
}

bool AnythingDrawn(const Checkers::CheckerVisual& view) {
  for (const engine::Renderer* part : std::initializer_list<const engine::Renderer*>{
           view.CheckerRenderer, view.KingRenderer, view.ChoosenCheckerRenderer,
           view.SuperCheckerRenderer}) {
    if (part->IsActiveAndEnabled()) return true;
  }
  return false;
}

TEST_F(BoardSceneTest, OnlyTheViewsOfPiecesAreDrawnThroughACaptureAndAllAgainInANewGame) {
  StartDealt();
  SetUpPosition("W:Wc3,a1:Bd4,h8");
  std::set<Checkers::CheckerVisual*> used;
  for (const auto& [id, checker] : Core().CheckersData()) used.insert(&View(id));
  ASSERT_EQ(used.size(), 4u);
  const int taken = PieceOn(3, 3);
  Run("tap-piece " + std::to_string(PieceOn(2, 2)) + "\n");
  ASSERT_EQ(board->MarkedSquares().size(), 1u);
  Run("tap-square " + std::to_string(*board->MarkedSquares().begin()) + "\n");
  // Frame by frame through the capture: the taken piece rises, flies to its stack and lands.
  for (double t = 0; t < 2.0; t += Frame) {
    scene->Step(Frame);
    for (Checkers::CheckerVisual* view : board->Checkers) {
      if (used.count(view)) {
        ASSERT_TRUE(Drawn(*view)) << view->Object().Name << " at " << t << " s";
      } else {
        ASSERT_FALSE(AnythingDrawn(*view)) << "an unused view at " << t << " s";
      }
    }
  }
  ASSERT_TRUE(Core().GetChecker(taken)->IsBeat);

  Run("mode pvp\ncolor white\n");
  for (Checkers::CheckerVisual* view : board->Checkers)
    EXPECT_TRUE(Drawn(*view)) << view->Object().Name << " on its start stack";
  Wait(1.5);
  for (const auto& [id, checker] : Core().CheckersData()) EXPECT_TRUE(Drawn(View(id))) << id;
}

TEST_F(BoardSceneTest, AFivePieceDealSendsThreePairsAndEndsAfterThreeSteps) {
  StartDealt();
  std::vector<Checkers::SquarePtr> squares;
  for (const auto& [id, square] : Core().SquaresData()) squares.push_back(square);
  std::vector<Checkers::CheckerPtr> five;
  for (const auto& [id, checker] : Core().CheckersData()) {
    if (five.size() < 5) five.push_back(checker);
  }
  board->OnBoardPrepared(squares, five, false);
  Wait(0.25);
  EXPECT_TRUE(board->IsBoardPreparing());
  Wait(0.1);
  EXPECT_FALSE(board->IsBoardPreparing());
  Wait(0.2);
  for (const auto& checker : five)
    ExpectNear(View(checker->Id).GetTransform().LocalPosition, RestOn(checker->Square->Id));
}

TEST_F(BoardSceneTest, AMoveGlidesForFourTenthsOfASecondAndOnlyItsEndClearsTheMoveFlag) {
  StartDealt();
  Run("tap-piece 21\n");
  EXPECT_EQ(board->ChosenChecker(), 21);
  EXPECT_EQ(board->MarkedSquares(), (std::set<int>{27, 29}));
  Run("tap-square 29\n");
  EXPECT_TRUE(Core().IsUserMove);
  EXPECT_TRUE(board->MarkedSquares().empty());
  Wait(0.35);
  EXPECT_TRUE(Core().IsUserMove);
  EXPECT_GT(glm::distance(View(21).GetTransform().LocalPosition, RestOn(29)), 1e-3f);
  Wait(0.1);
  EXPECT_FALSE(Core().IsUserMove);
  ExpectNear(View(21).GetTransform().LocalPosition, RestOn(29));
}

TEST_F(BoardSceneTest, AMoveArcsAboveTheBoardAndACaptureArcsHigherThanAStep) {
  StartDealt();
  auto highest = [this](int pieceId) {
    float most = 0.0f;
    for (double t = 0; t < 0.45; t += Frame) {
      scene->Step(Frame);
      most = std::max(most, View(pieceId).GetTransform().LocalPosition.y - 0.28f);
    }
    return most;
  };
  Run("tap-piece 23\ntap-square 31\n");
  const float step = highest(23);
  EXPECT_GT(step, 0.15f);
  Run("tap-piece 46\ntap-square 38\nwait 0.1\ntap-piece 23\ntap-square 45\n");
  EXPECT_GT(highest(23), step + 0.15f);
  ExpectNear(View(23).GetTransform().LocalPosition, RestOn(45));
}

TEST_F(BoardSceneTest,
       ACapturedPieceHopsOffInAnArcThenDropsOntoTheOtherSidesStackAndTheNextOneLandsHigher) {
  StartDealt();
  Run("tap-piece 23\ntap-square 31\nwait 0.5\ntap-piece 46\ntap-square 38\nwait 0.5\ntap-piece "
      "23\ntap-square 45\n");
  ASSERT_TRUE(Core().GetChecker(46)->IsBeat);
  Checkers::CheckerVisual* captured = board->GetVisualFromChecker(46);
  ASSERT_NE(captured, nullptr);
  EXPECT_FALSE(captured->CheckerCollider->Enabled());  // at once, not at the end of the hop
  const glm::vec3 m = board->StartPositionFor(Checkers::CheckerColor::White);
  const glm::vec3 overStack{m.x, m.y + 0.15f + 0.3f, m.z};
  // It keeps its square while the capturing piece passes over it, then flies off in an arc
  // that passes well above the straight way to its stack.
  Wait(0.25);
  ExpectNear(captured->GetTransform().LocalPosition, RestOn(38));
  float highest = 0.0f;
  for (double t = 0; t < 0.74; t += Frame) {
    scene->Step(Frame);
    const glm::vec3 at = captured->GetTransform().LocalPosition;
    const float along =
        glm::length(glm::vec2(at.x, at.z) - glm::vec2(RestOn(38).x, RestOn(38).z)) /
        glm::length(glm::vec2(overStack.x, overStack.z) - glm::vec2(RestOn(38).x, RestOn(38).z));
    highest = std::max(highest, at.y - glm::mix(RestOn(38).y, overStack.y, along));
  }
  EXPECT_GT(highest, 1.0f);
  EXPECT_LT(glm::distance(captured->GetTransform().LocalPosition, overStack), 0.2f);
  EXPECT_EQ(board->ViewOfChecker(46), captured);
  Wait(0.02);
  EXPECT_EQ(board->ViewOfChecker(46), nullptr);  // dropping onto the stack now
  Wait(0.25);
  ExpectNear(captured->GetTransform().LocalPosition, {m.x, m.y + 0.15f, m.z});

  Checkers::CheckerPtr second = Core().GetChecker(64);
  Checkers::CheckerVisual* secondView = &View(64);
  board->OnRemoveChecker(second);
  Wait(1.3);
  ExpectNear(secondView->GetTransform().LocalPosition, {m.x, m.y + 0.30f, m.z});
  EXPECT_FLOAT_EQ(board->WhiteRemoveStackPosition(), 0.30f);
  EXPECT_FLOAT_EQ(board->BlackRemoveStackPosition(), 0.0f);
}

TEST_F(BoardSceneTest, CapturingAPieceThatIsStillMovingCompletesItsMoveFirst) {
  StartDealt();
  Checkers::CheckerPtr piece = Core().GetChecker(21);
  Core().IsUserMove = true;
  board->OnMoveChecker(piece);
  board->OnRemoveChecker(piece);
  EXPECT_FALSE(Core().IsUserMove);  // the move's completion ran inside the capture call
}

TEST_F(BoardSceneTest, APieceThatCannotMoveShakesOnlyWhenNoMoveIsAnimating) {
  StartDealt();
  Run("tap-piece 21\ntap-square 29\n");
  board->OnCheckerClicked(1);  // blocked by its own side, and the move still glides
  EXPECT_LT(Wobble(View(1), 0.3), 1e-4f);
  Wait(0.2);
  board->OnCheckerClicked(1);
  const float wobble = Wobble(View(1), 0.1);
  EXPECT_GT(wobble, 1e-3f);
  EXPECT_LE(wobble, 0.0501f * std::sqrt(2.0f));
  Wait(0.2);
  ExpectNear(View(1).GetTransform().LocalPosition, RestOn(0));
}

TEST_F(BoardSceneTest, AnUndoGlidesEveryPieceBackWithItsOwnViewAndTakesTapsAFrameLater) {
  StartDealt("ai");
  Checkers::CheckerVisual* view21 = &View(21);
  Run("tap-piece 21\ntap-square 29\nwait 1.6\n");
  ASSERT_EQ(Core().CurrentMoveColor(), CheckerColor::White);  // the computer replied
  Run("undo\n");
  EXPECT_TRUE(board->IsBoardPreparing());
  scene->Step(Frame);
  EXPECT_FALSE(board->IsBoardPreparing());
  EXPECT_EQ(&View(21), view21);
  Wait(0.1);
  EXPECT_GT(glm::distance(view21->GetTransform().LocalPosition, RestOn(20)), 1e-3f);
  Wait(0.12);
  ExpectNear(view21->GetTransform().LocalPosition, RestOn(20));
}

TEST_F(BoardSceneTest, PlayingBlackPaintsTheEnginesWhitePiecesBlackAndCrownsFollowTheShownColour) {
  StartDealt("ai", "black");
  using Checkers::CheckerColor;
  EXPECT_EQ(View(21).CheckerRenderer->Material->Color,
            board->CheckerMaterialShownAs(CheckerColor::Black)->Color);
  EXPECT_EQ(View(64).CheckerRenderer->Material->Color,
            board->CheckerMaterialShownAs(CheckerColor::White)->Color);
  EXPECT_NE(View(21).CheckerRenderer->Material,
            View(1).CheckerRenderer->Material);  // each view its own copy
  View(64).BecomeCrownCheckerImmediately();
  EXPECT_TRUE(Core().GetChecker(64)->IsSuperChecker);
  EXPECT_TRUE(View(64).SuperCheckerRenderer->Enabled());
  EXPECT_EQ(View(64).SuperCheckerRenderer->Sprite, board->CrownShownOn(CheckerColor::White));
  View(21).BecomeCrownCheckerImmediately();
  EXPECT_EQ(View(21).SuperCheckerRenderer->Sprite, board->CrownShownOn(CheckerColor::Black));
}

TEST_F(BoardSceneTest, HighlightsChangeOnlyTheHueSoAFadedPieceStaysInvisible) {
  StartDealt();
  engine::SpriteRenderer* ring = View(21).ChoosenCheckerRenderer;
  ring->Color.a = 0.0f;
  board->ShowAvailableForMoveCheckers();
  EXPECT_TRUE(ring->Enabled());
  EXPECT_EQ(ring->Color.a, 0.0f);
  EXPECT_EQ(ring->Color.r,
            Checkers::DataConfig::Instance()->AvailableForMoveCheckerColor.ToColor().r);
}

TEST_F(BoardSceneTest, ChoosingAPieceWithNoViewOnlyClearsTheHighlights) {
  StartDealt();
  ASSERT_FALSE(board->HighlightedCheckers().empty());
  board->ChooseChecker(33);
  EXPECT_TRUE(board->HighlightedCheckers().empty());
  EXPECT_EQ(board->ChosenChecker(), 0);
}

TEST_F(BoardSceneTest, AgainstTheComputerNothingIsLitOnItsTurnWhileTwoPlayersSeeBothSidesLit) {
  StartDealt("ai");
  Run("tap-piece 21\ntap-square 29\nwait 0.5\n");
  EXPECT_TRUE(board->HighlightedCheckers().empty());
  TearDown();
  SetUp();
  StartDealt("pvp");
  Run("tap-piece 21\ntap-square 29\nwait 0.5\n");
  EXPECT_EQ(board->HighlightedCheckers(), (std::set<int>{42, 44, 46, 48}));
}

TEST_F(BoardSceneTest, ACapturedPieceIsNeverLitAndNothingIsLitOnceTheGameHasEnded) {
  StartDealt("pvp");
  // c3 takes d4; Black's h8 still moves.
  SetUpPosition("W:Wc3:Bd4,h8");
  Run("tap-piece 19\ntap-square 36\n");
  EXPECT_EQ(board->HighlightedCheckers(), (std::set<int>{64}));
  // A list of movable pieces from before the capture still names d4.
  Core().CheckersWhichCanMove = {28, 64};
  board->ResetCheckersChoosing();
  board->ShowAvailableForMoveCheckers();
  EXPECT_EQ(board->HighlightedCheckers(), (std::set<int>{64}));

  TearDown();
  SetUp();
  StartDealt("pvp");
  // g1-h2 leaves Black's b2 to move with no move: White has won.
  SetUpPosition("W:Wa1,c1,a3,c3,g1:Bb2");
  Run("tap-piece 7\ntap-square 15\n");
  ASSERT_TRUE(Core().GameEnd);
  EXPECT_TRUE(board->HighlightedCheckers().empty());
  Core().CheckersWhichCanMove = {10};     // as stale as the last turn left it
  board->ShowAvailableForMoveCheckers();  // the menu closing over the ended game asks this
  EXPECT_TRUE(board->HighlightedCheckers().empty());
}

TEST_F(BoardSceneTest, PlayingAgainBeforeTheLastCaptureHasLandedDealsEveryPieceOfTheNewGame) {
  StartDealt("pvp");
  // The captured f6 has the id of a Black piece of a new game, 46, dealt 0.9 s into the deal.
  SetUpPosition("W:We5:Bf6");
  Run("tap-piece 37\ntap-square 54\nwait 0.3\n");
  Checkers::GameController::Instance()->Restart();  // the result panel's "Play again"
  Wait(2.0);                                        // the old capture's rise ended during the deal
  ASSERT_EQ(Core().CheckersData().size(), 24u);
  for (const auto& [id, checker] : Core().CheckersData()) {
    ExpectNear(View(id).GetTransform().LocalPosition, RestOn(checker->Square->Id));
  }
  EXPECT_EQ(board->HighlightedCheckers(), (std::set<int>{17, 19, 21, 23}));
}

TEST_F(BoardSceneTest, TheBoardShowsTheReversedTextureOnlyForARuleSetThatAsksForIt) {
  StartDealt();
  EXPECT_FALSE(board->Visual->IsShowingReversedColouring());
  Run("rules portuguese\nmode pvp\ncolor white\n");
  EXPECT_TRUE(board->Visual->IsShowingReversedColouring());
  Checkers::GameController::Instance()->CoreInstance->GameRule.reset();
  board->Visual->UpdateView();
  EXPECT_FALSE(board->Visual->IsShowingReversedColouring());
}

TEST_F(BoardSceneTest, EachEffectPlaysItsOwnClipOnTheSourceAndOverlapsTheOthers) {
  engine::AudioCapture capture;
  AudioController::Instance()->PlayOneShotAudio(AudioController::AudioType::Move);
  AudioController::Instance()->PlayOneShotAudio(AudioController::AudioType::SuperChecker);
  AudioController::Instance()->PlayOneShotAudio(AudioController::AudioType::Refused);
  AudioController::Instance()->PlayOneShotAudio(AudioController::AudioType::Draw);
  AudioController::Instance()->PlayOneShotAudio(static_cast<AudioController::AudioType>(8));
  ASSERT_EQ(capture.Played().size(), 4u);
  EXPECT_EQ(capture.Played()[0].Clip->Name().find("move") != std::string::npos, true);
  EXPECT_EQ(capture.Played()[1].Clip->Name().find("crown") != std::string::npos, true);
  EXPECT_EQ(capture.Played()[2].Clip->Name().find("refuse") != std::string::npos, true);
  EXPECT_EQ(capture.Played()[3].Clip->Name().find("draw") != std::string::npos, true);
  EXPECT_EQ(AudioController::Instance()->Played().size(), 4u);
}

// A refused tap shakes the tapped piece and sounds the refusal once; a tap that is no
// refusal (a piece that may go) does neither.
struct RefusalCase {
  const char* Name;
  const char* Rules;
  const char* Position;
  int Tapped;
  bool Refused;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.Name; }

class RefusedTapTest : public BoardSceneTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedTapTest, ShakesAndSoundsOnlyWhenRefused) {
  const RefusalCase& c = GetParam();
  Run(std::string("rules ") + c.Rules + "\n");
  StartDealt();
  SetUpPosition(c.Position);
  const std::size_t before = AudioController::Instance()->Played().size();
  board->OnCheckerClicked(c.Tapped);
  const float wobble = Wobble(View(c.Tapped), 0.1);
  std::size_t refusals = 0;
  const auto& played = AudioController::Instance()->Played();
  for (std::size_t i = before; i < played.size(); ++i)
    refusals += played[i] == AudioController::AudioType::Refused ? 1 : 0;
  EXPECT_EQ(refusals, c.Refused ? 1u : 0u);
  if (c.Refused) {
    EXPECT_GT(wobble, 1e-3f);
  } else {
    EXPECT_LT(wobble, 1e-4f);
  }
}

// Ids are start squares + 1: a1 1, c1 3, e1 5, c3 19, h2 16, b2 10; h8 64, d4 28.
const RefusalCase RefusalCases[] = {
    {"BlockedMan", "american", "W:Wa1,h2:Bb2,c3,h8", 1, true},
    {"ACaptureIsDueElsewhere", "american", "W:Wc3,h2:Bd4,h8", 16, true},
    {"TheCapturingPiece", "american", "W:Wc3,h2:Bd4,h8", 19, false},
    {"ThePieceThatTakesTheMost", "brazilian", "W:Wa1,e1:Bb2,d4,f2,h8", 1, false},
    {"APieceThatTakesFewer", "brazilian", "W:Wa1,e1:Bb2,d4,f2,h8", 5, true},
    {"APieceOfTheSideNotToMove", "american", "W:Wc3,h2:Bd4,h8", 64, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTapTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

using namespace board_test;

// Where the upper piece of a king rests on the lower one, in the view's space.
constexpr float KingRest = 0.16f - 0.28f;

TEST_F(BoardSceneTest, AManCrownedOnItsLastRowGetsAnUpperPieceThatFallsOntoItAndAnUndoTakesItOff) {
  StartDealt("ai");
  SetUpPosition("W:Wc7,a1:Bh2");
  Checkers::CheckerVisual& man = View(51);
  ASSERT_FALSE(man.IsShownAsKing());
  Run("tap-piece 51\ntap-square 59\n");
  // Crowned while it is still on its way: the upper piece is there, falling from above.
  EXPECT_TRUE(man.IsShownAsKing());
  EXPECT_TRUE(man.SuperCheckerRenderer->Enabled());
  EXPECT_EQ(man.KingRenderer->Material, man.CheckerRenderer->Material) << "fades take both";
  EXPECT_GT(man.KingRenderer->GetTransform().LocalPosition.y, KingRest + 0.3f);
  Wait(0.3);
  EXPECT_NEAR(man.KingRenderer->GetTransform().LocalPosition.y, KingRest, 1e-4f);

  Wait(1.8);  // the computer answers
  ASSERT_EQ(Core().CurrentMoveColor(), Checkers::CheckerColor::White);

  // An undo that keeps the king lays it out stacked at once, with no fall.
  Run("tap-piece 51\ntap-square 52\nwait 1.8\n");
  ASSERT_EQ(Core().CurrentMoveColor(), Checkers::CheckerColor::White);
  Run("undo\n");
  ASSERT_TRUE(Core().GetChecker(51)->IsSuperChecker);
  EXPECT_TRUE(View(51).IsShownAsKing());
  EXPECT_NEAR(View(51).KingRenderer->GetTransform().LocalPosition.y, KingRest, 1e-4f);

  // The undo of the crowning move takes the upper piece and the crown off.
  Wait(0.5);
  Run("undo\n");
  ASSERT_FALSE(Core().GetChecker(51)->IsSuperChecker);
  EXPECT_FALSE(View(51).IsShownAsKing());
  EXPECT_FALSE(View(51).SuperCheckerRenderer->Enabled());
}

// A body drawn without the top another body stands on.
bool Topless(const engine::MeshRenderer& body) { return body.Mesh->Name == "PieceWithoutTop"; }

TEST_F(BoardSceneTest, AStackedPieceIsDrawnWithoutItsTopOnlyOnceTheNextHasComeDownOnIt) {
  StartDealt();
  SetUpPosition("W:Wa1:Bb2,d4,h8");
  const int capturer = PieceOn(0, 0);
  // Taken pieces give up their ids' views as they leave the board.
  Checkers::CheckerVisual &first = View(PieceOn(1, 1)), &second = View(PieceOn(3, 3)),
                          &moving = View(capturer);
  Run("tap-piece " + std::to_string(capturer) + "\n");
  ASSERT_EQ(board->MarkedSquares().size(), 1u);
  Run("tap-square " + std::to_string(*board->MarkedSquares().begin()) + "\nwait 1.5\n");
  ASSERT_EQ(board->MarkedSquares().size(), 1u) << "the second jump";
  EXPECT_FALSE(Topless(*first.CheckerRenderer)) << "alone on its stack";
  Run("tap-square " + std::to_string(*board->MarkedSquares().begin()) + "\n");
  bool covered = false;
  for (double t = 0; t < 2.0; t += Frame) {
    scene->Step(Frame);
    const float gap = second.GetTransform().Position().y - first.GetTransform().Position().y;
    SCOPED_TRACE(t);
    // Covered once the second piece has sunk into the first as a stack's pieces do.
    if (Topless(*first.CheckerRenderer)) {
      EXPECT_LE(gap, Checkers::BoardController::StackStep + 1e-4f);
      covered = true;
    }
    ASSERT_FALSE(Topless(*second.CheckerRenderer));
    ASSERT_FALSE(Topless(*moving.CheckerRenderer));
  }
  EXPECT_TRUE(covered);
}

TEST_F(BoardSceneTest, AKingsLowerPieceIsDrawnWithoutItsTopOnlyWhileTheUpperRestsOnIt) {
  StartDealt("ai");
  SetUpPosition("W:Wc7,a1:Bh2");
  Checkers::CheckerVisual& man = View(51);
  Run("tap-piece 51\ntap-square 59\n");
  for (double t = 0; t < 0.2; t += Frame) {
    scene->Step(Frame);
    if (man.KingRenderer->GetTransform().LocalPosition.y > KingRest + 1e-4f) {
      ASSERT_FALSE(Topless(*man.CheckerRenderer)) << "the upper piece still falling, " << t;
    }
  }
  Wait(0.2);
  EXPECT_TRUE(Topless(*man.CheckerRenderer));
  EXPECT_FALSE(Topless(*man.KingRenderer));
  for (const auto& [id, checker] : Core().CheckersData()) {
    if (id == 51) continue;
    EXPECT_FALSE(Topless(*View(id).CheckerRenderer)) << id;
  }
  // A fade makes the upper piece see-through: the top under it shows again.
  man.Hide(0.5f);
  Wait(0.1);
  ASSERT_TRUE(man.KingRenderer->Material->IsTransparent());
  EXPECT_FALSE(Topless(*man.CheckerRenderer));
}

}  // namespace
