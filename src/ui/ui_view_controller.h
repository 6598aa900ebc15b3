#pragma once
// The in-game HUD: both sides' names and remaining pieces as text meshes beside the board, the
// result message in the win panel, the label and picture of the rule set in force, the enabled
// state of a few HUD buttons, and the relays from HUD buttons to other components' events.
#include <string>

#include "engine/core/event.h"
#include "engine/render/text_mesh.h"
#include "engine/routines/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "src/game/singleton.h"
#include "src/rules/checkers_rule.h"
#include "src/rules/core_collaborators.h"
#include "src/ui/game_popup.h"

namespace Checkers {

class UiViewController : public Singleton<UiViewController>, public IGameHud {
 public:
  GamePopup* WinPanel = nullptr;
  GamePopup* InfoPanel = nullptr;
  GamePopup* ChooseColorPanel = nullptr;
  GamePopup* ChooseModePanel = nullptr;
  GamePopup* ChooseRulePanel = nullptr;
  engine::UiImage* ReplayImage = nullptr;
  engine::UiImage* ResetCameraImage = nullptr;
  engine::UiImage* NoAdsImage = nullptr;
  engine::UiImage* MainButttonImage = nullptr;
  engine::UiText* WinMessageText = nullptr;
  // Under the result: how the games of this mode (and level) have ended so far.
  engine::UiText* WinStatisticsText = nullptr;
  engine::TextMesh* EnemyScoreTextMesh = nullptr;
  engine::TextMesh* PlayerScoreTextMesh = nullptr;
  engine::TextMesh* EnemyNameTextMesh = nullptr;
  engine::TextMesh* PlayerNameTextMesh = nullptr;
  engine::Event<> ReplayRequested;
  engine::Event<> ChangeCamera;
  engine::Event<> ShowNoAdsAction;
  std::string PlayerOneName = "Player 1";
  std::string PlayerTwoName = "Player 2";
  std::string YourName = "You";
  std::string AiName = "AI";
  engine::UiText* RuleLabel = nullptr;
  engine::UiImage* RuleImage = nullptr;
  // The application's store page, a setting; LikeUs opens it.
  std::string StorePageUrl;
  // Seconds between the result message and the interstitial, so the player sees the final
  // position and the result before an ad can cover them; a setting.
  float InterstitialDelay = 1.5f;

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
  // Over the result of a resigned game: who resigned.
  void ShowResignation(CheckerColor side);

  void ShowInfoPanel();
  void OnGameStarted();
  void MainButtonActivate();
  void OnActivateResetCameraButton();
  void OnDeactivateResetCameraButton();
  void DeactivateNoAdsButton();
  void ReplayClicked() { ReplayRequested.Invoke(); }
  void ChangeCameraClicked() { ChangeCamera.Invoke(); }
  void NoAdsRewardedClicked() { ShowNoAdsAction.Invoke(); }
  void ShowNoAdsInfoPopUp();
  void LikeUs(const std::string& url);
  // Only an https: address is opened as the store page; any other scheme could start a local
  // program or read a local file.
  static bool IsStorePageAddress(const std::string& url);

  // The no-ads text for a delay, in the shortest general number form.
  static std::string NoAdsInfoText(float delay);

 protected:
  void OnDestroy() override;

 private:
  std::string PlayerName() const;
  std::string EnemyName() const;
  void OpenWinPanel(const std::string& message);
  engine::Routine NoAdsRoutine(float delay);
  engine::Routine InterstitialRoutine(float delay);

  int _ruleListener = 0;
  // The interstitial that waits for its pause; a new game drops it with the result it followed.
  engine::RoutineHandle _interstitial;
};

}  // namespace Checkers
