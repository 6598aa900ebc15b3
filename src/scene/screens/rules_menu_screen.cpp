// The rules menu: the rule set of the next game, its summary and its back-capture option.
#include "engine/render/texture_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "src/game/game_rules_controller.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/scene/ui_scene.h"
#include "src/ui/menu_popup.h"
#include "src/ui/screen_flow.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;
using engine::UiText;

namespace {

std::string DescribeRule(const CheckersRule& rule) {
  const CheckersRuleOptions& o = rule.Options;
  std::string kings;
  switch (o.DiagonalMoveRule) {
    case DiagonalMoves::NoDiagonalMoves: kings = "Kings move one square."; break;
    case DiagonalMoves::DiagonalMoves: kings = "Kings fly along the diagonals."; break;
    case DiagonalMoves::DiagonalMovesStopAfterBeating:
      kings = "Kings fly and stop right after a capture.";
      break;
    case DiagonalMoves::Unknown: break;
  }
  std::string capture;
  switch (o.BeatingRule) {
    case Beating::NotRequired: capture = "Capturing is optional."; break;
    case Beating::RequiredBeatMaximum: capture = "You must take the most pieces."; break;
    case Beating::RequiredBeatAnything: capture = "Capturing is compulsory."; break;
    case Beating::Unknown: break;
  }
  std::string back;
  switch (o.BackBeatingRule) {
    case SimpleCheckersBackBeating::CanBeatBack: back = "Men capture backwards too."; break;
    case SimpleCheckersBackBeating::CanNotBeatBack: back = "Men capture forwards only."; break;
    case SimpleCheckersBackBeating::Unknown: break;
  }
  std::string crown;
  switch (o.ContinueBeatingLastRowRule) {
    case ContinueBeatAfterLastRowAchieve::CanNotBeat:
      crown = "Crowned mid-capture: the move ends.";
      break;
    case ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker:
      crown = "Crowned mid-capture: it goes on as a man.";
      break;
    case ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker:
      crown = "Crowned mid-capture: it goes on as a king.";
      break;
    case ContinueBeatAfterLastRowAchieve::Unknown: break;
  }
  return kings + "\n" + capture + "\n" + back + "\n" + crown;
}

}  // namespace

void UiScene::BuildRules(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  UiViewController* hud = _scene.FindObjectOfType<UiViewController>();
  Dialog dialog = _kit.MakeDialog("RulesMenu", canvas);
  _rules = dialog.Root->AddComponent<RulesPopup>();
  hud->ChooseRulePanel = _rules;
  _kit.Text("RulesTitle", dialog.Card, "Rule set", theme.TitleSize, theme.Ink,
            UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, theme.TitleSize * 1.4f});

  // The previous and next arrows at the row's ends, the board's picture between them.
  const float arrow = theme.WideButtonHeight;
  const float pictureSize = 116.0f;
  GameObject* row = _kit.Element("RuleRow", dialog.Card, {theme.WideButtonWidth, pictureSize});
  engine::Button* prev = _kit.MakeButton("PrevRuleButton", row, "<", {arrow, arrow});
  prev->Object().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {arrow, arrow});
  prev->OnClick.AddListener([this] {
    GameRulesController::Instance()->SetPrevRule();
    RefreshRules();
  });
  engine::Button* next = _kit.MakeButton("NextRuleButton", row, ">", {arrow, arrow});
  next->Object().GetComponent<RectTransform>()->Place({1.0f, 0.5f}, {arrow, arrow});
  next->OnClick.AddListener([this] {
    GameRulesController::Instance()->SetNextRule();
    RefreshRules();
  });
  GameObject* preview = _kit.Element("RulePreview", row, {pictureSize, pictureSize});
  _w->RulePreview = ScreenKit::Fill(preview, theme.White);
  _w->RulePreview->PreserveAspect = true;

  _w->RuleName = _kit.Text("RuleName", dialog.Card, "", theme.HeadingSize, theme.Ink,
                           UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, 30.0f});
  _kit.Text("RulesNextGameNote", dialog.Card, "A change applies from the next game.",
            theme.NoteSize, theme.MutedInk, UiText::Anchor::MiddleCenter,
            {theme.WideButtonWidth, 24.0f});
  _w->RuleSummary = _kit.Text("RuleSummary", dialog.Card, "", theme.NoteSize, theme.MutedInk,
                              UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, 80.0f});
  ScreenKit::SecondColumn(&_w->RuleSummary->Object());

  GameObject* backBeat =
      _kit.Element("BackBeatToggle", dialog.Card, {theme.WideButtonWidth, theme.WideButtonHeight});
  ScreenKit::SecondColumn(backBeat);
  UiImage* backBeatFill = ScreenKit::Plate(backBeat, theme.Secondary, theme.CornerRadius);
  auto* toggle = backBeat->AddComponent<engine::Toggle>();
  toggle->TargetGraphic = backBeatFill;
  _kit.Look(toggle);
  const float boxSize = 30.0f;
  GameObject* box = _kit.Element("BackBeatBox", backBeat, {boxSize, boxSize});
  box->GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {boxSize, boxSize}, {10.0f, 0.0f});
  ScreenKit::Plate(box, theme.White, 6.0f);
  GameObject* tick = _kit.Element("BackBeatCheck", box);
  tick->GetComponent<RectTransform>()->FillParent({6.0f, 6.0f}, {6.0f, 6.0f});
  toggle->Checkmark = ScreenKit::Plate(tick, theme.Primary, 4.0f);
  toggle->Checkmark->Enabled(false);
  UiText* backBeatText = _kit.Text("BackBeatLabel", backBeat, "Men capture backwards",
                                   theme.ToggleLabelSize, theme.Ink, UiText::Anchor::MiddleLeft);
  backBeatText->Wrap = false;
  backBeatText->Object().GetComponent<RectTransform>()->FillParent({boxSize + 20.0f, 0.0f},
                                                                   {8.0f, 0.0f});
  // The toggle shows the option; the view is set without notification, so a value change is a tap.
  AudioEvent* backBeatSound = ScreenKit::ClickSound(backBeat);
  toggle->OnValueChanged.AddListener([this, backBeatSound](bool) {
    backBeatSound->OnEvent();
    GameRulesController::Instance()->ChangeBackBeatAvailability();
    RefreshRules();
  });
  _w->BackBeat = toggle;

  engine::Button* info = _kit.MakeButton("RuleInfoButton", dialog.Card, "About this rule set",
                                         theme.WideButton(), ButtonStyle::Secondary);
  ScreenKit::SecondColumn(&info->Object());
  info->OnClick.AddListener([hud] { hud->ShowInfoPanel(); });
  engine::Button* done =
      _kit.MakeButton("RulesDoneButton", dialog.Card, "Done", theme.WideButton());
  ScreenKit::SecondColumn(&done->Object());
  done->OnClick.AddListener([this] {
    _rules->Close();
    _flow->OpenMenu();
  });
}

void UiScene::RefreshRules() {
  GameRulesController* rules = GameRulesController::Instance();
  const CheckersRulePtr rule = rules->PeekRule();
  _w->RuleName->Value = rule ? rule->Label : std::string();
  _w->RuleSummary->Value = rule ? DescribeRule(*rule) : std::string();
  _w->RulePreview->Sprite =
      rule && !rule->Preview.empty() ? engine::TextureLibrary::GetSprite(rule->Preview) : nullptr;
  _w->BackBeat->SetIsOnWithoutNotify(rules->BackBeatingRule ==
                                     SimpleCheckersBackBeating::CanBeatBack);
}

}  // namespace Checkers
