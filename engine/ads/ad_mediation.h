#pragma once
// The ad-mediation service the game calls: initialise once with the application key, then show
// ads by type and ask whether one is loaded. Ad types are the service's numbers (a bit set):
// 3 the interstitial, 8 the banner, 11 both.
#include <string>

namespace engine {

class AdMediation {
 public:
  static constexpr int Interstitial = 3;
  static constexpr int Banner = 8;
  static constexpr int InterstitialAndBanner = 11;

  virtual ~AdMediation() = default;
  // The key is a secret of the application: implementations never log or show it.
  virtual void Init(const std::string& appKey, int adTypes, bool consent) = 0;
  virtual void SetTabletBanner(bool on) = 0;
  virtual void Show(int adType) = 0;
  virtual bool IsLoaded(int adType) const = 0;
};

}  // namespace engine
