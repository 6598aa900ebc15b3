#include "src/ui/ui_view_controller.h"

#include "src/game/game_controller.h"
#include "src/game/game_rules_controller.h"
#include "src/ui/ads_controller.h"

namespace Checkers {

void UiViewController::Iniialize() {
  _ruleListener = GameRulesController::Instance()->SetRuleEvent.AddListener(
      [this](CheckersRulePtr rule) { ChangeRule(rule); });
}

void UiViewController::OnDestroy() {
  if (_ruleListener) GameRulesController::Instance()->SetRuleEvent.RemoveListener(_ruleListener);
}

void UiViewController::ChangeRule(const CheckersRulePtr& rule) {
  RuleLabelText = "Rule: " + (rule ? rule->Label : std::string());
}

void UiViewController::ResetUIView() {
  WinPanelOpen = false;
  UpdateGameScore(12, 12);
  UpdateUserNames();
}

void UiViewController::UpdateGameScore(int playerScoreValue, int enemyScoreValue) {
  PlayerScoreText = std::to_string(playerScoreValue);
  EnemyScoreText = std::to_string(enemyScoreValue);
}

std::string UiViewController::PlayerName() const {
  return GameController::Instance()->Mode == GameMode::PlayerVsAI ? YourName : PlayerOneName;
}

std::string UiViewController::EnemyName() const {
  return GameController::Instance()->Mode == GameMode::PlayerVsAI ? AiName : PlayerTwoName;
}

void UiViewController::UpdateUserNames() {
  PlayerNameText = PlayerName();
  EnemyNameText = EnemyName();
}

void UiViewController::ShowGameResultAction(GameResult result) {
  AdsController::Instance()->ShowInterstitial();
  if (result == GameResult::Won) {
    ShowUserWinMessage();
  } else if (result == GameResult::Lose) {
    ShowAIWinMessage();
  }
}

void UiViewController::OpenWinPanel(const std::string& message) {
  WinMessageText = message;
  WinPanelOpen = true;
}

void UiViewController::ShowUserWinMessage() { OpenWinPanel(PlayerName() + " Win"); }
void UiViewController::ShowAIWinMessage() { OpenWinPanel(EnemyName() + "  Win"); }
void UiViewController::ShowPlayerNoMovesMessage() {
  OpenWinPanel(EnemyName() + " Win! " + PlayerName() + " have no available moves!");
}
void UiViewController::ShowAINoMovesMessage() {
  OpenWinPanel(PlayerName() + " Win!  " + EnemyName() + " have no available moves!");
}

}  // namespace Checkers
