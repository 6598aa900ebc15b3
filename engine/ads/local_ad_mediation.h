#pragma once
// The ad service of builds without an ad network: it shows a banner strip along the bottom of
// the screen and, when one is "loaded", a full-screen interstitial the user dismisses with its
// close button. An interstitial is loaded at start and again ReloadSeconds after the last one
// closed, so game ends do not bring one every time. It draws on a canvas of its own above the
// game's UI, sized in dp as a network's ads are; the listener events mirror a real network's
// callbacks.
#include <string>

#include "engine/ads/ad_mediation.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace engine {

class Scene;
class UiText;

class LocalAdMediation : public AdMediation {
 public:
  explicit LocalAdMediation(Scene& scene) : _scene(scene) {}

  // Seconds of unscaled time after an interstitial closed until the next one is loaded;
  // negative: never again.
  double ReloadSeconds = 90.0;
  // Height of the banner strip in dp on a screen of that many dp high, as networks size their
  // adaptive banners: 32 on a short (landscape phone) screen, 50 on a phone, 90 on a tablet.
  static float BannerHeight(float screenHeightDp);

  mutable Event<> InterstitialReady;
  Event<> InterstitialOpened;
  Event<> InterstitialClicked;
  Event<> InterstitialShowSucceeded;
  Event<> InterstitialClosed;

  void Init(const std::string& appKey, int adTypes, bool consent) override;
  void SetTabletBanner(bool on) override { _tabletBanner = on; }
  void Show(int adType) override;
  bool IsLoaded(int adType) const override;

  // Marks an interstitial as loaded (or not) now, as the network's loader would.
  void SetInterstitialLoaded(bool loaded);
  bool Initialized() const { return _initialized; }
  // The network's option for a larger banner on tablets; the local strip keeps one size.
  bool TabletBanner() const { return _tabletBanner; }
  bool BannerShown() const;
  bool InterstitialShown() const;
  // Dismisses the interstitial on screen, as its close button does.
  void CloseInterstitial();

 private:
  GameObject* Canvas();
  void BuildBanner();
  void BuildInterstitial();
  void PollReload() const;

  Scene& _scene;
  bool _initialized = false;
  bool _tabletBanner = false;
  mutable bool _interstitialLoaded = false;
  mutable double _reloadAt = -1.0;
  int _adTypes = 0;
  ObjectRef<GameObject> _canvas;
  ObjectRef<GameObject> _banner;
  ObjectRef<GameObject> _interstitial;
};

}  // namespace engine
