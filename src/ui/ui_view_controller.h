#pragma once
// The in-game HUD: both sides' names and remaining pieces, the result message, and the label
// of the rule set in force. Until the widgets exist it keeps the texts it would show.
#include <string>

#include "engine/core/event.h"
#include "src/game/singleton.h"
#include "src/rules/checkers_rule.h"
#include "src/rules/core_collaborators.h"

namespace Checkers {

class UiViewController : public Singleton<UiViewController>, public IGameHud {
 public:
  engine::Event<> ReplayRequested;
  engine::Event<> ChangeCamera;
  engine::Event<> ShowNoAdsAction;
  std::string PlayerOneName = "Player 1";
  std::string PlayerTwoName = "Player 2";
  std::string YourName = "You";
  std::string AiName = "AI";

  void Iniialize();
  void ChangeRule(const CheckersRulePtr& rule);
  void ResetUIView();
  void UpdateGameScore(int playerScoreValue, int enemyScoreValue) override;
  void UpdateUserNames();
  void ShowGameResultAction(GameResult result) override;
  void ShowUserWinMessage();
  void ShowAIWinMessage();
  void ShowPlayerNoMovesMessage();
  void ShowAINoMovesMessage();
  void ReplayClicked() { ReplayRequested.Invoke(); }
  void ChangeCameraClicked() { ChangeCamera.Invoke(); }
  void NoAdsRewardedClicked() { ShowNoAdsAction.Invoke(); }

  // What the widgets show.
  std::string PlayerScoreText, EnemyScoreText, PlayerNameText, EnemyNameText;
  std::string RuleLabelText, WinMessageText;
  bool WinPanelOpen = false;

 protected:
  void OnDestroy() override;

 private:
  std::string PlayerName() const;
  std::string EnemyName() const;
  void OpenWinPanel(const std::string& message);
  int _ruleListener = 0;
};

}  // namespace Checkers
