// Where the pieces' shadows lie while the pieces move in arcs, hop off to their stacks, wait
// for a game and fade.
#include <vector>

#include "src/board_view/piece_shadows.h"
#include "tests/unit/board_scene_fixture.h"

namespace {

using namespace board_test;
using Checkers::PieceShadows;

constexpr float SquaresTop = 0.0f;
constexpr float Table = -0.35f;
constexpr float BoardEdge = 4.6f;  // the frame's outer edge
constexpr float PieceHeight = 0.16f;

using Checkers::CheckerVisual;

// A view outlives its piece's place on the board (a captured piece's view goes to the stack), so
// the tests hold views.
engine::SpriteRenderer& Shadow(CheckerVisual& view) { return *view.GroundShadowRenderer; }
glm::vec3 ShadowAt(CheckerVisual& view) { return Shadow(view).GetTransform().Position(); }
float Spread(CheckerVisual& view) { return Shadow(view).GetTransform().LocalScale.x; }
glm::vec3 PieceAt(CheckerVisual& view) { return view.GetTransform().Position(); }
// The underside of the piece's body.
float Base(CheckerVisual& view) { return PieceAt(view).y - 0.28f; }

void ExpectUnder(CheckerVisual& view, float surface) {
  const glm::vec3 piece = PieceAt(view);
  ExpectNear(ShadowAt(view), {piece.x, surface + PieceShadows::Lift, piece.z});
}

void ExpectAtRest(CheckerVisual& view) {
  EXPECT_TRUE(Shadow(view).Enabled());
  EXPECT_NEAR(Spread(view), 1.0f, 1e-4f);
  EXPECT_NEAR(Shadow(view).Color.a, 1.0f, 1e-4f);
}

using PieceShadowsTest = BoardSceneTest;

struct Sample {
  float Height;  // of the piece's underside above the shadow
  float Spread;
  float Alpha;
};

// Higher pieces cast wider and fainter shadows, and one at rest the shadow it always had.
void ExpectWiderAndFainterHigher(std::vector<Sample> samples) {
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.Height < b.Height; });
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_GE(samples[i].Spread, samples[i - 1].Spread - 1e-5f);
    EXPECT_LE(samples[i].Alpha, samples[i - 1].Alpha + 1e-5f);
  }
  ASSERT_FALSE(samples.empty());
  EXPECT_GT(samples.back().Spread, 1.05f);
  EXPECT_LT(samples.back().Alpha, 0.9f);
}

TEST_F(PieceShadowsTest, AMovingPieceLeavesItsShadowOnTheBoardUnderItWiderAndFainterAsItRises) {
  StartDealt("pvp", "white");
  CheckerVisual& piece = View(21);
  ExpectUnder(piece, SquaresTop);
  ExpectAtRest(piece);
  Run("tap-piece 21\ntap-square 29\n");
  std::vector<Sample> samples;
  for (double t = 0; t < Checkers::BoardController::MoveDuration + 0.05; t += Frame) {
    scene->Step(Frame);
    ExpectUnder(piece, SquaresTop);
    samples.push_back({Base(piece) - SquaresTop, Spread(piece), Shadow(piece).Color.a});
  }
  ExpectWiderAndFainterHigher(samples);
  ExpectNear(PieceAt(piece), RestOn(29));
  ExpectAtRest(piece);
}

TEST_F(PieceShadowsTest, CapturedPiecesCastTheirShadowsOnTheTableBesideTheBoardThenOnTheStack) {
  StartDealt("pvp", "white");
  // c3 takes d4 and f6, which pile up on one stack.
  SetUpPosition("W:Wc3:Bd4,f6");
  CheckerVisual& first = View(28);
  CheckerVisual& second = View(46);
  Run("tap-piece 19\ntap-square 36\nwait 0.5\ntap-square 54\n");
  std::vector<Sample> offBoard;
  for (double t = 0; t < 2.5; t += Frame) {
    scene->Step(Frame);
    for (CheckerVisual* view : {&first, &second}) {
      const glm::vec3 piece = PieceAt(*view);
      if (std::max(std::abs(piece.x), std::abs(piece.z)) <= BoardEdge) continue;
      const float surface = ShadowAt(*view).y - PieceShadows::Lift;
      EXPECT_GE(surface, Table - 1e-4f);
      EXPECT_LE(surface, Table + PieceHeight + 1e-4f) << "on the table or the stacked piece";
      ExpectUnder(*view, surface);
      if (view == &first)
        offBoard.push_back({Base(*view) - surface, Spread(*view), Shadow(*view).Color.a});
    }
  }
  ExpectWiderAndFainterHigher(offBoard);
  CheckerVisual& lower = Base(first) < Base(second) ? first : second;
  CheckerVisual& upper = &lower == &first ? second : first;
  EXPECT_NEAR(glm::distance(glm::vec2(PieceAt(lower).x, PieceAt(lower).z),
                            glm::vec2(PieceAt(upper).x, PieceAt(upper).z)),
              0.0f, 1e-4f)
      << "one stack";
  EXPECT_NEAR(Base(lower), Table, 1e-4f);
  ExpectUnder(lower, Table);
  ExpectUnder(upper, Base(lower) + PieceHeight);
  ExpectAtRest(lower);
  ExpectAtRest(upper);
}

TEST_F(PieceShadowsTest, ViewsWaitingUnderTheTableCastNoShadowAndHiddenPiecesTakeTheirsAlong) {
  Wait(0.1);
  for (CheckerVisual* view : board->Checkers)
    EXPECT_FALSE(view->GroundShadowRenderer->Enabled()) << "a view waiting for a game";
  StartDealt("pvp", "white");
  std::vector<CheckerVisual*> shown;
  for (int id : {1, 3, 5, 7, 42, 64}) shown.push_back(&View(id));
  for (CheckerVisual* view : shown) ExpectAtRest(*view);
  board->CheckersContainer->Hide(0.0f);
  Wait(1.5);
  for (CheckerVisual* view : shown) EXPECT_NEAR(Shadow(*view).Color.a, 0.0f, 1e-4f) << view->Id;
  board->CheckersContainer->Show(0.0f);
  Wait(1.5);
  for (CheckerVisual* view : shown) {
    ExpectUnder(*view, SquaresTop);
    ExpectAtRest(*view);
  }
}

}  // namespace
