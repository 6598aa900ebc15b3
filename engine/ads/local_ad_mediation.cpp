#include "engine/ads/local_ad_mediation.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

GameObject* Element(Scene& scene, const std::string& name, GameObject* parent) {
  GameObject* object = scene.CreateObject(name, parent);
  object->AddComponent<RectTransform>();
  return object;
}

UiText* Label(Scene& scene, const std::string& name, GameObject* parent, const std::string& text,
              float size, Color color) {
  GameObject* object = Element(scene, name, parent);
  object->GetComponent<RectTransform>()->FillParent();
  auto* label = object->AddComponent<UiText>();
  label->Value = text;
  label->FontSize = size;
  label->Color = color;
  label->Alignment = UiText::Anchor::MiddleCenter;
  return label;
}

// Keeps the strip at the height the screen's current shape asks for.
class BannerSizer : public Component {
 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit() {
    const UiScreen& screen = engine::Canvas::ScreenInfo();
    // As wide as the screen, as high as the network's strip.
    Object().GetComponent<RectTransform>()->SizeDelta = {
        0.0f, LocalAdMediation::BannerHeight(screen.Height / screen.Density)};
  }
};

}  // namespace

float LocalAdMediation::BannerHeight(float screenHeightDp) {
  if (screenHeightDp <= 400.0f) return 32.0f;
  if (screenHeightDp <= 720.0f) return 50.0f;
  return 90.0f;
}

void LocalAdMediation::Init(const std::string& appKey, int adTypes, bool consent) {
  if (_initialized) return;
  _initialized = true;
  _adTypes = adTypes;
  (void)consent;
  // The key itself is never written anywhere.
  if (appKey.empty()) Log::Info("Ads: no application key is set; the local ad service needs none.");
  if ((adTypes & Interstitial) == Interstitial) SetInterstitialLoaded(true);
}

GameObject* LocalAdMediation::Canvas() {
  if (GameObject* canvas = _canvas.Get()) return canvas;
  GameObject* object = _scene.CreateObject("AdsCanvas");
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SortOrder = 100;  // above the game's screens
  canvas->Scaling = engine::Canvas::ScaleMode::DensityIndependent;
  canvas->GrowthLimit = 1.0f;
  _canvas.Reset(object);
  return object;
}

void LocalAdMediation::BuildBanner() {
  GameObject* banner = Element(_scene, "AdBanner", Canvas());
  auto* rect = banner->GetComponent<RectTransform>();
  rect->AnchorMin = {0.0f, 0.0f};
  rect->AnchorMax = {1.0f, 0.0f};
  rect->Pivot = {0.5f, 0.0f};
  rect->InsideSafeArea = true;
  banner->AddComponent<BannerSizer>();
  banner->AddComponent<UiImage>()->Color = {0.93f, 0.93f, 0.90f, 1.0f};
  Label(_scene, "AdBannerText", banner, "Advertisement", 14.0f, {0.35f, 0.35f, 0.35f, 1.0f});
  _banner.Reset(banner);
}

void LocalAdMediation::BuildInterstitial() {
  GameObject* panel = Element(_scene, "AdInterstitial", Canvas());
  panel->GetComponent<RectTransform>()->FillParent();
  panel->AddComponent<UiImage>()->Color = {0.08f, 0.09f, 0.12f, 1.0f};
  auto* body = panel->AddComponent<Button>();  // a tap on the ad itself
  body->PressedColor = body->NormalColor;
  body->OnClick.AddListener([this] {
    Log::Info("Ads: the interstitial was tapped.");
    InterstitialClicked.Invoke();
  });
  Label(_scene, "AdInterstitialText", panel, "Advertisement", 28.0f, {1.0f, 1.0f, 1.0f, 0.9f});

  GameObject* close = Element(_scene, "AdCloseButton", panel);
  auto* closeRect = close->GetComponent<RectTransform>();
  closeRect->Place({1.0f, 1.0f}, {56.0f, 56.0f}, {-16.0f, -16.0f});
  closeRect->InsideSafeArea = true;
  auto* closeImage = close->AddComponent<UiImage>();
  closeImage->Color = {1.0f, 1.0f, 1.0f, 0.9f};
  auto* closeButton = close->AddComponent<Button>();
  closeButton->TargetGraphic = closeImage;
  closeButton->OnClick.AddListener([this] { CloseInterstitial(); });
  Label(_scene, "AdCloseText", close, "X", 28.0f, {0.1f, 0.1f, 0.1f, 1.0f});
  _interstitial.Reset(panel);
}

void LocalAdMediation::Show(int adType) {
  if (!_initialized) {
    Log::Warning("Ads: show was asked before the service was initialised.");
    return;
  }
  if (adType == Banner) {
    if (!_banner) BuildBanner();
    _banner->SetActive(true);
    return;
  }
  if (adType == Interstitial) {
    if (!IsLoaded(Interstitial) || InterstitialShown()) return;
    _interstitialLoaded = false;
    _reloadAt = -1.0;
    if (!_interstitial) BuildInterstitial();
    _interstitial->SetActive(true);
    InterstitialOpened.Invoke();
  }
}

void LocalAdMediation::CloseInterstitial() {
  GameObject* panel = _interstitial.Get();
  if (!panel || !panel->ActiveSelf()) return;
  panel->SetActive(false);
  InterstitialShowSucceeded.Invoke();
  InterstitialClosed.Invoke();
  if (ReloadSeconds >= 0.0) _reloadAt = _scene.UnscaledTime() + ReloadSeconds;
}

void LocalAdMediation::PollReload() const {
  if (_reloadAt >= 0.0 && _scene.UnscaledTime() >= _reloadAt) {
    _reloadAt = -1.0;
    _interstitialLoaded = true;
    InterstitialReady.Invoke();
  }
}

bool LocalAdMediation::IsLoaded(int adType) const {
  if (!_initialized) return false;
  if (adType == Banner) return (_adTypes & Banner) == Banner;
  if (adType != Interstitial) return false;
  PollReload();
  return _interstitialLoaded;
}

void LocalAdMediation::SetInterstitialLoaded(bool loaded) {
  _reloadAt = -1.0;
  const bool becameLoaded = loaded && !_interstitialLoaded;
  _interstitialLoaded = loaded;
  if (becameLoaded) InterstitialReady.Invoke();
}

bool LocalAdMediation::BannerShown() const {
  GameObject* banner = _banner.Get();
  return banner && banner->ActiveInHierarchy();
}

bool LocalAdMediation::InterstitialShown() const {
  GameObject* panel = _interstitial.Get();
  return panel && panel->ActiveInHierarchy();
}

}  // namespace engine
