#include "src/ui/ads_controller.h"

#include "engine/core/log.h"

namespace Checkers {

void AdsController::InitializeADS() {
  if (Service) {
    Service->Init(MediationAppKey, engine::AdMediation::InterstitialAndBanner, true);
    Service->SetTabletBanner(true);
  }
  ShowBanner();
}

void AdsController::ShowBanner() {
  engine::Log::Info("Banner is Showing");
  if (Service) Service->Show(engine::AdMediation::Banner);
}

void AdsController::ShowInterstitial() {
  if (Service && Service->IsLoaded(engine::AdMediation::Interstitial)) {
    Service->Show(engine::AdMediation::Interstitial);
  }
}

void AdsController::InterstitialAdClickedEvent() {
  engine::Log::Info("Interstitial Video Is Click");
}
void AdsController::InterstitialAdClosedEvent() {
  engine::Log::Info("Interstitial Video Is Close");
}
void AdsController::InterstitialAdReadyEvent() { engine::Log::Info("Interstitial Video Is Ready"); }
void AdsController::InterstitialAdOpenedEvent() {
  engine::Log::Info("Interstitial Video Is Opened");
}
void AdsController::InterstitialAdShowSucceededEvent() {
  engine::Log::Info("Interstitial Video Is End");
}

}  // namespace Checkers
