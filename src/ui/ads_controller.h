#pragma once
// Initialises the ad-mediation service at start-up, shows the banner, and shows an
// interstitial at the end of a game when one is ready. The service and the application keys
// are set by the scene; the keys are secrets and are never logged.
#include <string>

#include "engine/ads/ad_mediation.h"
#include "src/game/singleton.h"

namespace Checkers {

class AdsController : public Singleton<AdsController> {
 public:
  enum class AdName : int { DefaultRewardedVideo = 0, ReviveAd = 1 };
  AdName CurrentAd = AdName::DefaultRewardedVideo;

  // Without a service every request is dropped (after the log lines).
  engine::AdMediation* Service = nullptr;
  void SetAppKeys(std::string mediationAppKey, std::string adNetworkAppKey) {
    MediationAppKey = std::move(mediationAppKey);
    AdNetworkAppKey = std::move(adNetworkAppKey);
  }

  void InitializeADS();
  void ShowBanner();
  void ShowInterstitial();
  void InterstitialAdClickedEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdReadyEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowSucceededEvent();

 private:
  std::string AdNetworkAppKey;
  std::string MediationAppKey;
  std::string InterstitialVideoName = "DefaultInterstitial";
};

}  // namespace Checkers
