#pragma once
// Initialises the ad-mediation service at start-up, shows the banner, and shows an
// interstitial at the end of a game when one is ready. Until the service is attached, nothing
// is ever ready and only the log lines are written.
#include <string>

#include "src/game/singleton.h"

namespace Checkers {

class AdsController : public Singleton<AdsController> {
 public:
  enum class AdName : int { DefaultRewardedVideo = 0, ReviveAd = 1 };
  AdName CurrentAd = AdName::DefaultRewardedVideo;

  void InitializeADS();
  void ShowBanner();
  void ShowInterstitial();
  void InterstitialAdClickedEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdReadyEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowSucceededEvent();

  int InterstitialsShown() const { return _interstitialsShown; }

 private:
  int _interstitialsShown = 0;
};

}  // namespace Checkers
