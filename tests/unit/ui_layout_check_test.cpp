// Every screen at the sizes of real phones and tablets, both ways up, held to the layout's rules
// from the controls' own rectangles: every control at least 48 dp each way, inside the safe area
// and clear of the ad strip, none over another; texts at least 14 sp (the diagnostics 12, the
// captions under a puzzle's number 9) and inside their boxes; the board, its names and stacks
// in view and clear of the controls, filling the width of a tall screen and the height of a
// wide one, the far row taking taps at least 40 dp deep and every square its own taps; the top
// view filling a tablet's short side; all of it again after the screen is turned mid-game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_text.h"
#include "game_test_support.h"
#include "src/board_view/board_controller.h"
#include "src/board_view/camera_controller.h"
#include "src/board_view/square_collider.h"
#include "src/board_view/square_visual.h"
#include "src/diagnostics/metrics_controller.h"
#include "src/scene/board_framing.h"
#include "src/scene/screens/card_layout.h"
#include "src/scene/screens/screen_arrangement.h"
#include "src/scene/ui_scene.h"
#include "src/ui/turn_banner.h"
#include "src/ui/ui_view_controller.h"

namespace {

using namespace game_test;
using engine::GameObject;
using engine::UiRect;

struct Device {
  const char* Name;
  int Width, Height;            // physical pixels, portrait
  float Density;                // pixels per dp
  float InsetTop, InsetBottom;  // dp, portrait: a status bar or notch, a home indicator
  bool Tablet;
};

// Real devices from the smallest phone to the largest tablet of the range.
const Device Devices[] = {
    {"SmallPhone", 720, 1280, 2.0f, 0.0f, 0.0f, false},      // 4.7" xhdpi
    {"Phone", 1080, 1920, 2.625f, 24.0f, 0.0f, false},       // 5.5" with a status bar
    {"TallPhone", 1080, 2400, 2.625f, 32.0f, 16.0f, false},  // 20:9 with a notch
    {"LargePhone", 1440, 2560, 3.5f, 24.0f, 0.0f, false},    // 5.7" qhd
    {"SmallTablet", 1200, 1920, 2.0f, 24.0f, 0.0f, true},    // 7" 16:10
    {"Tablet", 1536, 2048, 2.0f, 20.0f, 0.0f, true},         // 9.7" 4:3
    {"LargeTablet", 2048, 2732, 2.0f, 24.0f, 20.0f, true},   // 12.9" with a home indicator
};

struct Shape {
  const Device* Phone;
  bool Landscape;
};

std::string NameOf(const Shape& shape) {
  return std::string(shape.Phone->Name) + (shape.Landscape ? "Landscape" : "Portrait");
}

std::string ShapeName(const testing::TestParamInfo<Shape>& info) { return NameOf(info.param); }

// Names the shape in test output instead of dumping its bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << NameOf(shape); }

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  for (const Device& d : Devices) {
    shapes.push_back({&d, false});
    shapes.push_back({&d, true});
  }
  return shapes;
}

bool Overlap(const UiRect& a, const UiRect& b, float slack) {
  return std::min(a.Max.x, b.Max.x) - std::max(a.Min.x, b.Min.x) > slack &&
         std::min(a.Max.y, b.Max.y) - std::max(a.Min.y, b.Min.y) > slack;
}

std::string Describe(const UiRect& r) {
  std::ostringstream s;
  s << "(" << r.Min.x << "," << r.Min.y << ")-(" << r.Max.x << "," << r.Max.y << ")";
  return s.str();
}

class UiLayoutCheckTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    _density = GetParam().Phone->Density;
    HoldScreen(GetParam().Landscape);
    _game = std::make_unique<Game>(MemoryStore());
  }
  // The device of the case upright or on its side.
  void HoldScreen(bool landscape) {
    const Device& d = *GetParam().Phone;
    engine::UiScreen screen;
    screen.Width = static_cast<float>(landscape ? d.Height : d.Width);
    screen.Height = static_cast<float>(landscape ? d.Width : d.Height);
    screen.Density = d.Density;
    // Turned on its side, the notch is at the left and the home indicator stays at the bottom.
    if (landscape) {
      screen.SafeLeft = d.InsetTop * d.Density;
      screen.SafeRight = d.InsetTop > 24.0f ? d.InsetTop * d.Density : 0.0f;
      screen.SafeBottom = d.InsetBottom * d.Density;
    } else {
      screen.SafeTop = d.InsetTop * d.Density;
      screen.SafeBottom = d.InsetBottom * d.Density;
    }
    engine::Canvas::ScreenInfo(screen);
    engine::Screen::Set(static_cast<int>(screen.Width), static_cast<int>(screen.Height),
                        160.0f * d.Density);
  }
  void TearDown() override {
    _game.reset();
    engine::Canvas::ScreenInfo(engine::UiScreen{});
    engine::Screen::Reset();
  }

  void Run(const std::string& script) { ASSERT_TRUE(_game->Run(script)) << _game->Err.str(); }
  GameObject& Find(const std::string& name) {
    GameObject* object = _game->Scene.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  UiRect Rect(const GameObject& object) { return *engine::Canvas::ScreenRect(object); }
  float Unit() const { return Checkers::ScreenArrangement::Current(Checkers::UiTheme{}).Unit; }
  UiRect SafeArea() const {
    const engine::UiScreen& s = engine::Canvas::ScreenInfo();
    return {{s.SafeLeft, s.SafeBottom}, {s.Width - s.SafeRight, s.Height - s.SafeTop}};
  }
  UiRect Banner() {
    GameObject* banner = _game->Scene.Find("AdBanner");
    if (!banner || !banner->ActiveInHierarchy()) return {};
    return Rect(*banner);
  }

  // A headless run shows no frames to measure: a few seconds of them, some slow, fill the
  // statistics' lines with numbers of a usual width.
  void ShowSomeStatistics() {
    MetricsController* metrics = _game->Root.Ui()->Metrics();
    for (int i = 0; i < 600; ++i) metrics->Measure(i % 40 == 0 ? 0.12f : 1.0f / 60.0f, 1.0f);
    metrics->UpdateMemoryView();
  }

  // The controls a player can reach under `root`: active buttons and toggles on screen.
  std::vector<GameObject*> Controls(GameObject& root) {
    std::vector<GameObject*> found;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (!o.ActiveInHierarchy()) return;
      if (o.GetComponent<engine::Button>() || o.GetComponent<engine::Toggle>()) {
        const std::optional<engine::UiPlace> place = engine::Canvas::PlaceOf(o);
        if (place && place->Visible()) found.push_back(&o);
      }
      for (GameObject* child : o.Children()) visit(*child);
    };
    visit(root);
    return found;
  }

  // The rules every open screen keeps, for the controls and texts under these roots.
  void CheckScreen(const std::string& screen, const std::vector<std::string>& roots) {
    SCOPED_TRACE(screen);
    std::vector<GameObject*> controls;
    for (const std::string& name : roots) {
      std::vector<GameObject*> some = Controls(Find(name));
      controls.insert(controls.end(), some.begin(), some.end());
      CheckTexts(Find(name));
      if (GameObject* card = _game->Scene.Find(name + "Card")) {
        EXPECT_EQ(card->GetTransform().LocalScale.x, 1.0f)
            << screen << ": the card had to shrink to fit the screen";
      }
    }
    ASSERT_FALSE(controls.empty()) << screen;
    const UiRect safe = SafeArea();
    const UiRect banner = Banner();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const GameObject& c = *controls[i];
      const UiRect r = Rect(c);
      const glm::vec2 dp = r.Size() / _density;
      EXPECT_GE(dp.x, 47.5f) << c.Name << " is " << dp.x << " dp wide";
      EXPECT_GE(dp.y, 47.5f) << c.Name << " is " << dp.y << " dp high";
      EXPECT_TRUE(r.Min.x >= safe.Min.x - 0.5f && r.Min.y >= safe.Min.y - 0.5f &&
                  r.Max.x <= safe.Max.x + 0.5f && r.Max.y <= safe.Max.y + 0.5f)
          << c.Name << " " << Describe(r) << " leaves the safe area " << Describe(safe);
      EXPECT_FALSE(Overlap(r, banner, 0.5f)) << c.Name << " lies under the ad strip";
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(Overlap(r, Rect(*controls[j]), 0.5f))
            << c.Name << " " << Describe(r) << " overlaps " << controls[j]->Name << " "
            << Describe(Rect(*controls[j]));
      }
    }
  }

  void CheckTexts(GameObject& root) {
    const float unit = Unit();
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (!o.ActiveInHierarchy()) return;
      if (auto* text = o.GetComponent<engine::UiText>(); text && !text->PlainText().empty()) {
        const bool metrics = o.Parent() && o.Parent()->Name == "MetricsOverlay";
        const bool caption = o.Name == "PuzzleRules" || o.Name == "PuzzleTitle";
        const float least = metrics ? 12.0f : caption ? 9.0f : 14.0f;
        const float sp = text->FontSize * unit / _density;
        EXPECT_GE(sp, least - 0.01f)
            << o.Name << " '" << text->PlainText() << "' is " << sp << " sp";
        const UiRect r = Rect(o);
        const glm::vec2 box = r.Size() / unit;
        if (std::optional<glm::vec2> size = Checkers::MeasuredText(*text, box.x, unit)) {
          EXPECT_LE(size->x, box.x + 1.0f)
              << o.Name << " '" << text->PlainText() << "' is wider than its box";
          EXPECT_LE(size->y, box.y + 1.0f)
              << o.Name << " '" << text->PlainText() << "' is taller than its box";
        }
      }
      for (GameObject* child : o.Children()) visit(*child);
    };
    visit(root);
  }

  glm::vec2 Project(const glm::vec3& p) {
    return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(p));
  }

  // The square a tap at a screen point reaches, pieces aside: the nearest square's collider
  // that the ray through the point meets.
  const Checkers::SquareVisual* SquareAt(const glm::vec2& point) {
    const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay(point);
    const Checkers::SquareVisual* nearest = nullptr;
    float distance = 0.0f;
    for (const Checkers::SquareVisual* square :
         _game->Scene.FindObjectsOfType<Checkers::SquareVisual>()) {
      const auto* collider = square->Object().GetComponent<Checkers::SquareCollider>();
      const std::optional<float> d = collider ? collider->Raycast(ray) : std::nullopt;
      if (d && (!nearest || *d < distance)) nearest = square, distance = *d;
    }
    return nearest;
  }
  const Checkers::SquareVisual* SquareViewAt(const glm::vec3& centre) {
    for (const Checkers::SquareVisual* square :
         _game->Scene.FindObjectsOfType<Checkers::SquareVisual>()) {
      if (glm::distance(square->GetTransform().Position(), centre) < 0.01f) return square;
    }
    return nullptr;
  }
  // How deep on screen, in dp, the far row's tap target is: the run of screen points straight
  // up and down from a far square's centre that reach it, and no control over them.
  float FarRowTapDepth(const std::vector<UiRect>& controls) {
    const glm::vec3 centre{0.5f, 0.0f, 3.5f};
    const Checkers::SquareVisual* square = SquareViewAt(centre);
    EXPECT_NE(square, nullptr);
    const float step = 0.25f * _density;
    float depth = 0.0f;
    for (float way : {1.0f, -1.0f}) {
      for (glm::vec2 p = Project(centre); SquareAt(p) == square; p.y += way * step) {
        if (std::any_of(controls.begin(), controls.end(),
                        [p](const UiRect& c) { return c.Contains(p); }))
          break;
        depth += 0.25f;
        if (depth > 200.0f) break;
      }
    }
    return depth;
  }
  // A tap anywhere on a square as drawn reaches that square and no other.
  void CheckEveryDrawnSquareTakesItsOwnTaps() {
    for (const Checkers::SquareVisual* square :
         _game->Scene.FindObjectsOfType<Checkers::SquareVisual>()) {
      const glm::vec3 c = square->GetTransform().Position();
      for (float dx : {-0.45f, 0.0f, 0.45f})
        for (float dz : {-0.45f, 0.0f, 0.45f}) {
          const Checkers::SquareVisual* hit = SquareAt(Project(c + glm::vec3(dx, 0.0f, dz)));
          EXPECT_EQ(hit, square) << "a tap on square " << square->Id << " at (" << c.x + dx << ","
                                 << c.z + dz << ") reaches square " << (hit ? hit->Id : -1);
        }
    }
  }

  // The turn token as drawn, flat on the table: the corners of its picture on screen; none
  // while no token shows.
  std::vector<glm::vec2> ShownTurnToken() {
    std::vector<glm::vec2> corners;
    for (const char* name : {"CurrentTurnColor", "CurrentTurnWhite", "CurrentTurnBlack"}) {
      GameObject* token = _game->Scene.Find(name);
      if (!token || !token->ActiveInHierarchy()) continue;
      const auto* sprite = token->GetComponent<engine::SpriteRenderer>();
      if (!sprite || !sprite->Enabled() || !sprite->Sprite) continue;
      const glm::vec3 c = token->GetTransform().Position();
      const glm::vec2 half =
          sprite->Sprite->Size * 0.5f * glm::vec2(token->GetTransform().LocalScale);
      for (float dx : {-half.x, half.x})
        for (float dz : {-half.y, half.y}) corners.push_back(Project(c + glm::vec3(dx, 0.0f, dz)));
    }
    return corners;
  }
  // The turn token inside the board's part of the screen, clear of the controls and the ad
  // strip.
  void CheckTurnTokenInView(const UiRect& region, const std::vector<UiRect>& controls) {
    const std::vector<glm::vec2> token = ShownTurnToken();
    EXPECT_FALSE(token.empty()) << "no turn token shows";
    const UiRect banner = Banner();
    for (const glm::vec2& s : token) {
      EXPECT_TRUE(region.Contains(s))
          << "the turn token reaches " << s.x << "," << s.y << ", out of " << Describe(region);
      EXPECT_FALSE(banner.Contains(s)) << "the turn token lies under the ad strip";
      for (const UiRect& c : controls)
        EXPECT_FALSE(c.Contains(s)) << "the turn token lies under " << Describe(c);
    }
  }

  // The screen rectangle of a box of the scene, through its eight corners.
  UiRect ScreenBox(const glm::mat4& toWorld, const glm::vec3& min, const glm::vec3& max) {
    UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (float x : {min.x, max.x})
      for (float y : {min.y, max.y})
        for (float z : {min.z, max.z}) {
          const glm::vec2 s = Project(glm::vec3(toWorld * glm::vec4(x, y, z, 1.0f)));
          r.Min = glm::min(r.Min, s);
          r.Max = glm::max(r.Max, s);
        }
    return r;
  }
  // Where the names and piece counts on the table show, by their built text.
  std::vector<std::pair<std::string, UiRect>> ShownNames() {
    std::vector<std::pair<std::string, UiRect>> found;
    for (const char* name :
         {"PlayerNameText", "PlayerScoreText", "EnemyNameText", "EnemyScoreText"}) {
      auto* text = Find(name).GetComponent<engine::TextMesh>();
      const std::shared_ptr<engine::Mesh>& mesh = text ? text->BuiltMesh() : nullptr;
      if (!mesh || mesh->Vertices.empty()) continue;
      found.emplace_back(name + (" '" + text->Text + "'"),
                         ScreenBox(text->GetTransform().LocalToWorldMatrix(),
                                   mesh->LocalBounds().Min, mesh->LocalBounds().Max));
    }
    return found;
  }
  // Where each side's stack shows once it holds every piece of the other side.
  std::vector<UiRect> FullStacks() {
    const auto* board = Checkers::BoardController::Instance();
    const engine::PieceShape piece;
    std::vector<UiRect> stacks;
    for (Checkers::CheckerColor side :
         {Checkers::CheckerColor::White, Checkers::CheckerColor::Black}) {
      const glm::vec3 m = board->StartPositionFor(side);
      const float top = m.y + 12.0f * Checkers::BoardController::StackStep + piece.Height;
      stacks.push_back(ScreenBox(glm::mat4(1.0f), {m.x - piece.Radius, -0.35f, m.z - piece.Radius},
                                 {m.x + piece.Radius, top, m.z + piece.Radius}));
    }
    return stacks;
  }
  // The names and counts keep clear of each other, of the full stacks and of the turn token.
  void CheckNamesClear() {
    const std::vector<std::pair<std::string, UiRect>> names = ShownNames();
    ASSERT_EQ(names.size(), 4u) << "the names and counts are not all written";
    std::vector<std::pair<std::string, UiRect>> others = names;
    for (const UiRect& stack : FullStacks()) others.emplace_back("a full stack", stack);
    const std::vector<glm::vec2> token = ShownTurnToken();
    for (std::size_t i = 0; i + 3 < token.size(); i += 4) {
      UiRect r{glm::min(token[i], token[i + 3]), glm::max(token[i], token[i + 3])};
      others.emplace_back("the turn token", r);
    }
    for (std::size_t i = 0; i < names.size(); ++i)
      for (std::size_t j = 0; j < others.size(); ++j) {
        if (j == i) continue;
        EXPECT_FALSE(Overlap(names[i].second, others[j].second, 0.5f))
            << names[i].first << " " << Describe(names[i].second) << " overlaps " << others[j].first
            << " " << Describe(others[j].second);
      }
  }

  // What the HUD shows on screen: its controls, the turn banner, the rule set's badge and, in a
  // puzzle, its caption.
  std::vector<UiRect> HudRects() {
    std::vector<UiRect> rects;
    for (GameObject* c : Controls(Find("Hud"))) rects.push_back(Rect(*c));
    rects.push_back(Rect(Find("TurnBanner")));
    rects.push_back(Rect(Find("RuleBadge")));
    if (!Find("PuzzleCaptionText").GetComponent<engine::UiText>()->Value.empty())
      rects.push_back(Rect(Find("PuzzleCaption")));
    return rects;
  }
  // The names and counts as written on the table inside the board's part of the screen, clear
  // of the HUD.
  void CheckNamesInView(const UiRect& region, const std::vector<UiRect>& hud) {
    const std::vector<std::pair<std::string, UiRect>> names = ShownNames();
    ASSERT_EQ(names.size(), 4u) << "the names and counts are not all written";
    for (const auto& [name, r] : names) {
      EXPECT_TRUE(region.Contains(r.Min) && region.Contains(r.Max))
          << name << " shows at " << Describe(r) << ", out of " << Describe(region);
      for (const UiRect& c : hud)
        EXPECT_FALSE(Overlap(r, c, 0.5f))
            << name << " " << Describe(r) << " lies under " << Describe(c);
    }
  }

  // The board, its names and stacks inside the board's part of the screen, clear of the
  // controls, filling that part along its binding side (unless the statistics took some of the
  // screen's room); the far row's squares take taps over a depth a finger can hit.
  void CheckBoardFraming(bool fills = true) {
    const Checkers::ScreenArrangement a = Checkers::ScreenArrangement::Current(Checkers::UiTheme{});
    const UiRect region{a.Board.Min * a.Unit, a.Board.Max * a.Unit};
    const std::vector<UiRect> controls = HudRects();

    for (const glm::vec3& p : Checkers::BoardFraming::KeyPoints()) {
      const glm::vec2 s = Project(p);
      EXPECT_TRUE(region.Contains(s)) << "(" << p.x << "," << p.y << "," << p.z << ") shows at "
                                      << s.x << "," << s.y << ", out of " << Describe(region);
      for (const UiRect& c : controls)
        EXPECT_FALSE(c.Contains(s)) << "(" << p.x << "," << p.z << ") lies under " << Describe(c);
    }
    CheckTurnTokenInView(region, controls);
    CheckNamesInView(region, controls);
    // Each side's name and count along its own edge of the board, read across the screen.
    const float nearEdge = Project({0.0f, 0.0f, -4.6f}).y, farEdge = Project({0.0f, 0.0f, 4.6f}).y;
    const std::vector<std::pair<std::string, UiRect>> names = ShownNames();
    for (const auto& [name, r] : names) {
      const bool near = name.rfind("Player", 0) == 0;
      EXPECT_TRUE(near ? r.Max.y < nearEdge : r.Min.y > farEdge)
          << name << " " << Describe(r) << " is not along its edge of the board";
    }
    // The count follows its name on the same line.
    for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
      const UiRect& name = names[i].second;
      const UiRect& count = names[i + 1].second;
      EXPECT_TRUE(count.Min.x > name.Max.x &&
                  std::abs(count.Center().y - name.Center().y) < name.Size().y * 0.5f)
          << names[i + 1].first << " " << Describe(count) << " does not follow " << names[i].first
          << " " << Describe(name);
    }
    // The board's own rectangle on screen, its frame's corners.
    UiRect board{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (float x : {-4.6f, 4.6f})
      for (float z : {-4.6f, 4.6f}) {
        board.Min = glm::min(board.Min, Project({x, 0.0f, z}));
        board.Max = glm::max(board.Max, Project({x, 0.0f, z}));
      }
    const glm::vec2 fill = board.Size() / region.Size();
    RecordProperty("BoardFillAcross", std::to_string(fill.x));
    RecordProperty("BoardFillDown", std::to_string(fill.y));
    // Everything that must be seen spans the board's part of the screen along its binding side:
    // the width of a tall one, the height of a wide one.
    UiRect content{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& p : Checkers::BoardFraming::KeyPoints()) {
      content.Min = glm::min(content.Min, Project(p));
      content.Max = glm::max(content.Max, Project(p));
    }
    const glm::vec2 spans = content.Size() / region.Size();
    EXPECT_GE(std::max(spans.x, spans.y), 0.85f)
        << "the board and its surroundings span " << spans.x << " x " << spans.y;
    if (a.Landscape) {
      EXPECT_GE(spans.y, 0.85f) << "a wide screen's board part is filled in height";
    } else if (fills) {
      EXPECT_GE(fill.x, 0.65f) << "the board fills " << fill.x << " of the width";
    }
    // The far row as drawn, from its far edge to its near one, and its tap target, which on a
    // phone reaches past the board's far edge.
    const float farRow = std::abs(Project({0.0f, 0.0f, 3.0f}).y - Project({0.0f, 0.0f, 4.0f}).y);
    RecordProperty("FarRowDp", std::to_string(farRow / _density));
    const float tapDepth = FarRowTapDepth(controls);
    RecordProperty("FarRowTapDp", std::to_string(tapDepth));
    EXPECT_GE(tapDepth, 39.5f) << "the far row takes taps " << tapDepth << " dp deep";
    CheckEveryDrawnSquareTakesItsOwnTaps();
    // In front of the near edge, on the frame and the table, a tap reaches no square.
    for (float z : {-4.2f, -4.5f, -5.0f})
      EXPECT_EQ(SquareAt(Project({-0.5f, 0.0f, z})), nullptr) << "a tap at z " << z;
  }
  // From above the board spans the short side of its part of the screen on a tablet; the names,
  // counts and turn token show inside that part, clear of the HUD, on every screen.
  void CheckTopView(bool fills = true) {
    const Checkers::ScreenArrangement a = Checkers::ScreenArrangement::Current(Checkers::UiTheme{});
    const UiRect region{a.Board.Min * a.Unit, a.Board.Max * a.Unit};
    UiRect top{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (float x : {-4.6f, 4.6f})
      for (float z : {-4.6f, 4.6f}) {
        top.Min = glm::min(top.Min, Project({x, 0.0f, z}));
        top.Max = glm::max(top.Max, Project({x, 0.0f, z}));
      }
    EXPECT_TRUE(region.Contains(top.Min) && region.Contains(top.Max))
        << "from above the board shows at " << Describe(top) << ", out of " << Describe(region);
    const glm::vec2 across = top.Size() / region.Size();
    RecordProperty("TopViewFill", std::to_string(std::max(across.x, across.y)));
    if (GetParam().Phone->Tablet && fills) {
      if (a.Landscape) {
        EXPECT_GE(across.y, 0.8f) << "from above the board spans " << across.y << " of the height";
      } else {
        EXPECT_GE(across.x, 0.8f) << "from above the board spans " << across.x << " of the width";
      }
    }
    const std::vector<UiRect> hud = HudRects();
    CheckTurnTokenInView(region, hud);
    CheckNamesInView(region, hud);
    CheckTurnTokenOffTheBoard();
  }
  // The token lies on the table where the board's frame, which stands higher, hides none of it.
  void CheckTurnTokenOffTheBoard() {
    UiRect board{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (float x : {-4.6f, 4.6f})
      for (float z : {-4.6f, 4.6f}) {
        board.Min = glm::min(board.Min, Project({x, 0.0f, z}));
        board.Max = glm::max(board.Max, Project({x, 0.0f, z}));
      }
    const std::vector<glm::vec2> token = ShownTurnToken();
    for (std::size_t i = 0; i + 3 < token.size(); i += 4) {
      const UiRect r{glm::min(token[i], token[i + 3]), glm::max(token[i], token[i + 3])};
      EXPECT_FALSE(Overlap(r, board, 0.5f))
          << "the turn token " << Describe(r) << " lies under the board " << Describe(board);
    }
  }

  std::unique_ptr<Game> _game;
  float _density = 1.0f;
  AssetRoot _assets;
  ResourceRoot _root{_assets};
};

TEST_P(UiLayoutCheckTest, EveryScreenKeepsItsControlsLargeApartAndInsideTheSafeArea) {
  _game->Root.Ui()->ShowTitle();
  _game->Wait(0.5);
  CheckScreen("title", {"TitleScreen"});
  Run("click TitlePlayButton\nwait 0.5\n");
  CheckScreen("menu", {"MainMenu"});
  Run("click RulesButton\nwait 0.5\n");
  CheckScreen("rules", {"RulesMenu"});
  Run("click RuleInfoButton\nwait 0.5\n");
  CheckScreen("info", {"InfoPanel"});
  Run("click InfoCloseButton\nclick RulesDoneButton\nclick PuzzlesButton\nwait 0.5\n");
  CheckScreen("puzzles", {"PuzzlesMenu"});
  Run("click PuzzlesBackButton\nclick PlayComputerButton\nwait 0.5\n");
  CheckScreen("colour", {"ColorPopup"});
  Run("click WhiteToggle\nwait-ready 10\n");
  CheckScreen("hud", {"Hud"});
  Run("tap-piece 19\ntap-square 27\nwait 3\nclick MenuButton\nwait 0.5\n");
  CheckScreen("menu in a game", {"MainMenu"});
  Run("click StatsButton\nclick ResumeButton\nwait 1.5\n");
  ShowSomeStatistics();
  CheckScreen("hud with the statistics", {"Hud", "MetricsOverlay"});
  Run("alert The computer declines the draw.\nwait 0.5\n");
  CheckScreen("alert", {"AlertPopUp"});
  Run("click AlertOkButton\nwait 0.5\n");
  Checkers::UiViewController::Instance()->ShowAIWinMessage();
  _game->Wait(0.5);
  CheckScreen("result", {"WinPanel"});
  Run("click WinReplayButton\nwait-ready 10\ntap-piece 19\ntap-square 27\nwait 3\n");
  Run("click ReplayButton\nwait 0.5\n");
  CheckScreen("replay question", {"ReplayConfirm"});
}

TEST_P(UiLayoutCheckTest, TheBoardFillsItsPartOfTheScreenClearOfTheControls) {
  Run("click PlayComputerButton\nclick WhiteToggle\nwait-ready 10\n");
  CheckBoardFraming();
  _game->Root.Camera()->SetCameraState();
  _game->Wait(1.5);
  CheckTopView();
}

// Which name the turn token lies by on screen: the player's (near) or the opponent's.
TEST_P(UiLayoutCheckTest, TheTurnTokenLiesByTheNameOfTheSideToMove) {
  const auto tokenBy = [this]() -> std::string {
    const std::vector<glm::vec2> token = ShownTurnToken();
    if (token.size() != 4) return "no single token";
    const glm::vec2 centre = (token[0] + token[3]) * 0.5f;
    float nearest = 1e9f;
    std::string by;
    for (const auto& [name, rect] : ShownNames()) {
      const float d = glm::distance(centre, rect.Center());
      if (d < nearest) nearest = d, by = name;
    }
    return by.rfind("Player", 0) == 0 ? "player" : "opponent";
  };
  struct Step {
    const char* Script;
    const char* Side;  // whose name the token is by
  };
  const Step steps[] = {
      {"mode pvp\ncolor white\nwait-ready 10\n", "player"},
      {"tap-piece 19\ntap-square 27\nwait 2\n", "opponent"},
      // The computer moves first against a user playing black.
      {"mode ai\ncolor black\nwait 0.2\n", "opponent"},
      {"wait-ready 10\n", "player"},
  };
  for (bool topDown : {false, true}) {
    for (const Step& step : steps) {
      Run(step.Script);
      if (topDown != !_game->Root.Camera()->IsPerspectiveCamera()) {
        _game->Root.Camera()->SetCameraState();
        _game->Wait(1.5);
      }
      EXPECT_EQ(tokenBy(), step.Side) << step.Script << (topDown ? " from above" : "");
      if (topDown) CheckTurnTokenOffTheBoard();
    }
  }
}

// Two players' names are the longest the table shows.
TEST_P(UiLayoutCheckTest, TheNamesOnTheTableKeepClearOfTheStacksAndTheTurnToken) {
  Run("mode pvp\ncolor white\nwait-ready 10\n");
  CheckNamesClear();
  Run("tap-piece 19\ntap-square 27\nwait 2\n");
  CheckNamesClear();
  _game->Root.Camera()->SetCameraState();
  _game->Wait(1.5);
  CheckNamesClear();
}

TEST_P(UiLayoutCheckTest, TheStatisticsTakeARoomOfTheirOwnOffTheBoardAndItsControls) {
  Run("click PlayComputerButton\nclick WhiteToggle\nwait-ready 10\n");
  Run("click MenuButton\nclick StatsButton\nclick ResumeButton\nwait 1\n");
  // Where the column beside the board has no room for them, the board gives them some of its
  // own and is framed smaller.
  CheckBoardFraming(false);
  // The statistics keep off the board, its names and stacks, and off the HUD's controls.
  const UiRect overlay = Rect(Find("MetricsOverlay"));
  const Checkers::ScreenArrangement a = Checkers::ScreenArrangement::Current(Checkers::UiTheme{});
  RecordProperty("Statistics", a.StatisticsStrip ? "strip over the board" : "column beside it");
  const auto keyPoints = Checkers::BoardFraming::KeyPoints();
  std::vector<glm::vec3> points(keyPoints.begin(), keyPoints.end());
  for (int i = 0; i <= 8; ++i) {
    const float t = -4.0f + static_cast<float>(i);
    for (const glm::vec3& p :
         {glm::vec3(t, 0, -4), glm::vec3(t, 0, 4), glm::vec3(-4, 0, t), glm::vec3(4, 0, t)})
      points.push_back(p);
  }
  for (const glm::vec3& p : points) {
    EXPECT_FALSE(overlay.Contains(Project(p)))
        << "the statistics " << Describe(overlay) << " cover (" << p.x << "," << p.y << "," << p.z
        << ")";
  }
  std::vector<GameObject*> hud = Controls(Find("Hud"));
  hud.push_back(&Find("TurnBanner"));
  hud.push_back(&Find("RuleBadge"));
  for (GameObject* c : hud) {
    EXPECT_FALSE(Overlap(overlay, Rect(*c), 0.5f))
        << "the statistics " << Describe(overlay) << " cover " << c->Name;
  }
  EXPECT_FALSE(Overlap(overlay, Banner(), 0.5f)) << "the statistics lie under the ad strip";
  _game->Root.Camera()->SetCameraState();
  _game->Wait(1.5);
  CheckTopView(false);
  // Put away, they give the board its room back.
  Run("click MenuButton\nclick StatsButton\nclick ResumeButton\nwait 1\n");
  _game->Root.Camera()->SetCameraState();
  _game->Wait(1.5);
  CheckBoardFraming();
}

// The puzzle's caption stands over the board's part: the names keep clear of it in either view,
// and the board still fills its part.
TEST_P(UiLayoutCheckTest, APuzzlesNamesKeepClearOfItsCaption) {
  const auto boardPart = [] {
    return Checkers::ScreenArrangement::Current(Checkers::UiTheme{}).Board;
  };
  Run("mode ai\ncolor white\nwait-ready 10\n");
  const UiRect inAGame = boardPart();
  Run("mode puzzle\npuzzle 1\nwait-ready 10\n");
  ASSERT_FALSE(Find("PuzzleCaptionText").GetComponent<engine::UiText>()->Value.empty());
  CheckScreen("puzzle", {"Hud"});
  // Every turn the banner tells fits it beside or over the caption.
  GameObject& turnText = Find("TurnBannerText");
  auto* turn = turnText.GetComponent<engine::UiText>();
  const float width = Rect(turnText).Size().x / Unit();
  for (const char* text :
       {Checkers::TurnBanner::YourTurnText, Checkers::TurnBanner::ComputerThinkingText,
        Checkers::TurnBanner::MustCaptureText, Checkers::TurnBanner::WhiteToMoveText,
        Checkers::TurnBanner::BlackToMoveText}) {
    turn->Value = text;
    // On one line, as unbounded.
    const std::optional<glm::vec2> size = Checkers::MeasuredText(*turn, 1e6f, Unit());
    ASSERT_TRUE(size.has_value());
    EXPECT_LE(size->x, width) << "'" << text << "' is wider than the turn banner";
  }
  const UiRect caption = Rect(Find("PuzzleCaption"));
  for (const char* other : {"TurnBanner", "RuleBadge"}) {
    EXPECT_FALSE(Overlap(caption, Rect(Find(other)), 0.5f))
        << "the caption " << Describe(caption) << " overlaps the " << other;
  }
  CheckBoardFraming();
  _game->Root.Camera()->SetCameraState();
  _game->Wait(1.5);
  CheckTopView();
  // A game after it gets back any room the caption took.
  Run("mode ai\ncolor white\nwait-ready 10\n");
  EXPECT_EQ(boardPart().Max.y, inAGame.Max.y) << "the board's part stays " << Describe(boardPart());
}

TEST_P(UiLayoutCheckTest, TurnedWhileAGameRunsTheBoardIsFramedAnewInEitherView) {
  Run("click PlayComputerButton\nclick WhiteToggle\nwait-ready 10\n");
  HoldScreen(!GetParam().Landscape);
  _game->Wait(0.1);
  CheckBoardFraming();
  // Turned back in the top view, which the turn must not leave for the other.
  _game->Root.Camera()->SetCameraState();
  _game->Wait(1.5);
  HoldScreen(GetParam().Landscape);
  _game->Wait(0.1);
  EXPECT_FALSE(_game->Root.Camera()->IsPerspectiveCamera());
  CheckTopView();
}

INSTANTIATE_TEST_SUITE_P(Devices, UiLayoutCheckTest, ::testing::ValuesIn(Shapes()), ShapeName);

}  // namespace
