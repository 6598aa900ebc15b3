#include "engine/ui/scroll_pager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

std::vector<GameObject*> Pages(const RectTransform* content) {
  std::vector<GameObject*> pages;
  if (!content) return pages;
  for (GameObject* child : content->Object().Children()) {
    if (!child->IsDestroyed() && child->ActiveSelf()) pages.push_back(child);
  }
  return pages;
}

}  // namespace

int ScrollPager::PageCount() const { return static_cast<int>(Pages(Content.Get()).size()); }

void ScrollPager::GoToPage(int page, bool animate) {
  const int count = PageCount();
  page = count == 0 ? 0 : std::clamp(page, 0, count - 1);
  const bool changed = page != _page;
  _page = page;
  if (animate && SnapTime > 0.0f) {
    _glideFrom = _scroll;
    _glideTime = 0.0f;
  } else {
    _scroll = static_cast<float>(_page);
    _glideTime = -1.0f;
  }
  LayOutPages();
  SyncIndicators();
  if (changed) PageChanged.Invoke(_page);
}

float ScrollPager::PageWidthPixels() const {
  std::optional<UiRect> rect = Canvas::ScreenRect(Object());
  return rect ? rect->Size().x : 0.0f;
}

void ScrollPager::OnBeginDrag(const glm::vec2& /*position*/) {
  _dragging = true;
  _glideTime = -1.0f;
  _dragStartScroll = _scroll;
}

void ScrollPager::OnDrag(const glm::vec2& /*position*/, const glm::vec2& delta) {
  const float width = PageWidthPixels();
  if (width <= 0.0f) return;
  const float last = static_cast<float>(std::max(0, PageCount() - 1));
  // Dragging left shows the next page; the ends give a little and no more.
  _scroll =
      std::clamp(_scroll - delta.x / width, -SwipeFraction * 2.0f, last + SwipeFraction * 2.0f);
  LayOutPages();
}

void ScrollPager::OnEndDrag(const glm::vec2& /*position*/) {
  _dragging = false;
  const float moved = _scroll - static_cast<float>(_page);
  int target = _page;
  if (moved > SwipeFraction) target = _page + 1;
  if (moved < -SwipeFraction) target = _page - 1;
  GoToPage(target, true);
}

void ScrollPager::Update() {
  WatchIndicators();
  const int count = PageCount();
  if (count > 0 && _page >= count) GoToPage(count - 1, false);
  if (_glideTime >= 0.0f && !_dragging) {
    _glideTime += GetScene().UnscaledDeltaTime();
    const float t = std::min(1.0f, _glideTime / SnapTime);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    _scroll = _glideFrom + (static_cast<float>(_page) - _glideFrom) * eased;
    if (t >= 1.0f) _glideTime = -1.0f;
  }
  LayOutPages();
}

void ScrollPager::LayOutPages() {
  RectTransform* content = Content.Get();
  if (!content) return;
  content->FillParent();
  content->AnchoredPosition.x = 0.0f;
  content->AnchorMin.x = -_scroll;
  content->AnchorMax.x = 1.0f - _scroll;
  const std::vector<GameObject*> pages = Pages(content);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    RectTransform* rect = pages[i]->GetComponent<RectTransform>();
    if (!rect) rect = pages[i]->AddComponent<RectTransform>();
    rect->FillParent();
    rect->AnchorMin.x = static_cast<float>(i);
    rect->AnchorMax.x = static_cast<float>(i + 1);
  }
}

void ScrollPager::SyncIndicators() {
  ToggleGroup* group = Indicators.Get();
  if (!group) return;
  const std::vector<Toggle*> toggles = group->Toggles();
  if (_page < static_cast<int>(toggles.size())) toggles[_page]->SetIsOnWithoutNotify(true);
}

void ScrollPager::WatchIndicators() {
  ToggleGroup* group = Indicators.Get();
  if (group == _watched.Get()) return;
  if (ToggleGroup* old = _watched.Get()) old->ActiveToggleChanged.RemoveListener(_watchId);
  _watched.Reset(group);
  if (!group) return;
  ObjectRef<ScrollPager> self(this);
  _watchId = group->ActiveToggleChanged.AddListener([self](Toggle* toggle) {
    ScrollPager* pager = self.Get();
    ToggleGroup* indicators = pager ? pager->Indicators.Get() : nullptr;
    if (!indicators) return;
    const std::vector<Toggle*> toggles = indicators->Toggles();
    auto it = std::find(toggles.begin(), toggles.end(), toggle);
    if (it != toggles.end()) pager->GoToPage(static_cast<int>(it - toggles.begin()), true);
  });
  SyncIndicators();
}

void ScrollPager::OnDestroy() {
  if (ToggleGroup* group = _watched.Get()) group->ActiveToggleChanged.RemoveListener(_watchId);
  _watched.Reset(nullptr);
}

}  // namespace engine
