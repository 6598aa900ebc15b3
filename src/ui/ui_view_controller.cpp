#include "src/ui/ui_view_controller.h"

#include <string_view>

#include "engine/core/application.h"
#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/texture_library.h"
#include "engine/ui/text_layout.h"
#include "src/game/data_config.h"
#include "src/game/game_controller.h"
#include "src/game/game_rules_controller.h"
#include "src/game/game_statistics.h"
#include "src/ui/ads_controller.h"
#include "src/ui/alert_pop_up_controller.h"

namespace Checkers {

void UiViewController::Iniialize() {
  if (_ruleListener) return;
  // The label names the rules of the game on the board; the game controller shows them at
  // every game start. Before the first game it names the rules menu's choice.
  _ruleListener =
      GameRulesController::Instance()->SetRuleEvent.AddListener([this](CheckersRulePtr rule) {
        if (!GameController::Instance()->CoreInstance) ChangeRule(rule);
      });
}

void UiViewController::OnDestroy() {
  if (!_ruleListener) return;
  // At scene teardown the rule-set controller may be gone already; it is not made again here.
  if (auto* rules = GetScene().FindObjectOfType<GameRulesController>()) {
    rules->SetRuleEvent.RemoveListener(_ruleListener);
  }
  _ruleListener = 0;
}

void UiViewController::ChangeRule(const CheckersRulePtr& rule) {
  if (RuleLabel) RuleLabel->Value = "Rule: " + (rule ? rule->Label : std::string());
  if (RuleImage)
    RuleImage->Sprite =
        rule && !rule->Preview.empty() ? engine::TextureLibrary::GetSprite(rule->Preview) : nullptr;
}

void UiViewController::ResetUIView() {
  _interstitial.Stop();
  if (WinPanel) WinPanel->Close();
  UpdateGameScore(12, 12);
  UpdateUserNames();
}

void UiViewController::UpdateGameScore(int playerScoreValue, int enemyScoreValue) {
  if (PlayerScoreTextMesh) PlayerScoreTextMesh->Text = std::to_string(playerScoreValue);
  if (EnemyScoreTextMesh) EnemyScoreTextMesh->Text = std::to_string(enemyScoreValue);
}

std::string UiViewController::PlayerName() const {
  return GameController::Instance()->Mode == GameMode::PlayerVsAI ? YourName : PlayerOneName;
}

std::string UiViewController::EnemyName() const {
  return GameController::Instance()->Mode == GameMode::PlayerVsAI ? AiName : PlayerTwoName;
}

void UiViewController::UpdateUserNames() {
  if (PlayerNameTextMesh) PlayerNameTextMesh->Text = PlayerName();
  if (EnemyNameTextMesh) EnemyNameTextMesh->Text = EnemyName();
}

void UiViewController::ShowGameResultAction(GameResult result) {
  GameController* game = GameController::Instance();
  if (WinStatisticsText && game->CoreInstance) {
    WinStatisticsText->Value = engine::KeepNumbersWithWords(
        GameStatistics::Summary(game->Mode, game->CoreInstance->CurrentDifficult));
  }
  if (result == GameResult::Won) {
    ShowUserWinMessage();
  } else if (result == GameResult::Lose) {
    ShowAIWinMessage();
  } else if (result == GameResult::Draw) {
    OpenWinPanel("Draw");
  }
  _interstitial.Stop();
  if (InterstitialDelay > 0.0f) {
    _interstitial = StartRoutine(InterstitialRoutine(InterstitialDelay));
  } else {
    AdsController::Instance()->ShowInterstitial();
  }
}

engine::Routine UiViewController::InterstitialRoutine(float delay) {
  co_await engine::WaitForSeconds(delay);
  AdsController::Instance()->ShowInterstitial();
}

void UiViewController::OpenWinPanel(const std::string& message) {
  if (WinMessageText) WinMessageText->Value = message;
  if (WinPanel) WinPanel->Open();
}

void UiViewController::ShowUserWinMessage() { OpenWinPanel(PlayerName() + " Win"); }
void UiViewController::ShowAIWinMessage() { OpenWinPanel(EnemyName() + "  Win"); }
void UiViewController::ShowPlayerNoMovesMessage() {
  OpenWinPanel(EnemyName() + " Win! " + PlayerName() + " have no available moves!");
}
void UiViewController::ShowAINoMovesMessage() {
  OpenWinPanel(PlayerName() + " Win!  " + EnemyName() + " have no available moves!");
}

void UiViewController::ShowResignation(CheckerColor side) {
  OpenWinPanel((side == CheckerColor::White ? PlayerName() : EnemyName()) + " resigned");
}

void UiViewController::ShowInfoPanel() {
  if (InfoPanel) InfoPanel->Open();
}

void UiViewController::OnGameStarted() {
  if (ReplayImage && !ReplayImage->Enabled()) ReplayImage->Enabled(true);
}

void UiViewController::MainButtonActivate() {
  if (MainButttonImage && !MainButttonImage->Enabled()) MainButttonImage->Enabled(true);
}

void UiViewController::OnActivateResetCameraButton() {
  if (ResetCameraImage) ResetCameraImage->Enabled(true);
}

void UiViewController::OnDeactivateResetCameraButton() {
  if (ResetCameraImage) ResetCameraImage->Enabled(false);
}

void UiViewController::DeactivateNoAdsButton() {
  if (NoAdsImage) NoAdsImage->Enabled(false);
}

std::string UiViewController::NoAdsInfoText(float delay) {
  const std::string seconds = engine::ShortestFloatText(delay);
  return "After watching rewarded video Ads will be disappear for one game session. Video start "
         "from " +
         seconds + " seconds.";
}

void UiViewController::ShowNoAdsInfoPopUp() {
  const float delay = DataConfig::Instance()->NoAdsRewardAppearDelay;
  AlertPopUpController::ShowAlertPopUp(NoAdsInfoText(delay));
  StartRoutine(NoAdsRoutine(delay));
}

engine::Routine UiViewController::NoAdsRoutine(float delay) {
  co_await engine::WaitForSeconds(delay);
  if (ShowNoAdsAction.HasListeners()) ShowNoAdsAction.Invoke();
}

bool UiViewController::IsStorePageAddress(const std::string& url) {
  static constexpr std::string_view scheme = "https://";
  return url.size() > scheme.size() && engine::StartsWithIgnoreCase(url, scheme);
}

void UiViewController::LikeUs(const std::string& /*url*/) {
  if (StorePageUrl.empty()) {
    engine::Log::Warning("The store page address is not set.");
    return;
  }
  if (!IsStorePageAddress(StorePageUrl)) {
    engine::Log::Warning("The store page address is not an https: address; it is not opened.");
    return;
  }
  if (!engine::Application::OpenUrl(StorePageUrl))
    engine::Log::Warning("The store page could not be opened.");
}

}  // namespace Checkers
