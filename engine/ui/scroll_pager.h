#pragma once
// A view of pages side by side that the user swipes through, one page at a time (the puzzle
// menu's 5x5 pages). Put it on the viewport element (with a RectMask, so the neighbouring pages
// are hidden and catch no taps); Content is a child filling the viewport whose active children
// are the pages. The pager lays the pages out left to right, each the size of the viewport.
// Drags on anything inside reach it; give the viewport an image (transparent will do) so that
// drags between the buttons are caught too.
//
// A swipe further than SwipeFraction of the page width moves one page on or back, a shorter
// one springs back; the view then glides to the page over SnapTime seconds of unscaled time.
// When Indicators is set, the toggle of the current page is switched on (without notification)
// and switching an indicator on shows its page, so page dots work both ways.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_input.h"

namespace engine {

class ScrollPager : public Component, public UiDragHandler {
 public:
  ObjectRef<RectTransform> Content;
  ObjectRef<ToggleGroup> Indicators;
  float SwipeFraction = 0.15f;
  float SnapTime = 0.25f;
  Event<int> PageChanged;

  int PageCount() const;
  int CurrentPage() const { return _page; }
  // Clamped to the pages there are; raises PageChanged when the page changes.
  void GoToPage(int page, bool animate = true);
  // Scroll position in pages (0 the first page), for drawing and tests.
  float ScrollPosition() const { return _scroll; }

  void OnBeginDrag(const glm::vec2& position) override;
  void OnDrag(const glm::vec2& position, const glm::vec2& delta) override;
  void OnEndDrag(const glm::vec2& position) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void LayOutPages();
  void SyncIndicators();
  void WatchIndicators();
  float PageWidthPixels() const;

  int _page = 0;
  float _scroll = 0.0f;  // in pages
  float _glideFrom = 0.0f;
  float _glideTime = -1.0f;  // < 0: not gliding
  float _dragStartScroll = 0.0f;
  bool _dragging = false;
  ObjectRef<ToggleGroup> _watched;
  int _watchId = 0;
};

}  // namespace engine
