#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/scroll_pager.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text.h"
#include "tests/unit/ui_test_support.h"

using namespace engine;

namespace {

// A 1080x1920 screen with a canvas of the same reference size: canvas units are pixels.
class UiControlsTest : public CanvasFixture {
 protected:
  UiControlsTest() : CanvasFixture(UiScreen{1080, 1920}) {}

  Button* MakeButton(const std::string& name, glm::vec2 min, glm::vec2 size,
                     GameObject* parent = nullptr) {
    GameObject* o = Element(name, min, size, parent);
    auto* image = o->AddComponent<UiImage>();
    auto* button = o->AddComponent<Button>();
    button->TargetGraphic = image;
    button->OnClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  Toggle* MakeToggle(const std::string& name, ToggleGroup* group) {
    GameObject* o = Element(name, {0, 0}, {10, 10});
    o->AddComponent<UiImage>();
    auto* toggle = o->AddComponent<Toggle>();
    toggle->Group(group);
    toggle->OnValueChanged.AddListener(
        [this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    return toggle;
  }

  std::vector<std::string> clicks;
  std::vector<std::string> changes;
};

}  // namespace

TEST_F(UiControlsTest, ButtonClicksOnlyWhileInteractableAndShowsItsState) {
  Button* button = MakeButton("b", {0, 0}, {100, 100});
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);
  button->Pressed(true);
  EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
  EXPECT_EQ(button->StateColor(), button->PressedColor);

  button->Interactable = false;
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
  EXPECT_FALSE(button->Pressed());
  button->Interactable = true;
  button->Object().SetActive(false);
  EXPECT_FALSE(button->Click());
  button->Object().SetActive(true);
  EXPECT_FALSE(button->Pressed()) << "deactivating drops the pressed look";
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(UiControlsTest, ToggleGroupKeepsOneOnAndNotifiesEveryChange) {
  GameObject* g = scene.CreateObject("group", root);
  auto* group = g->AddComponent<ToggleGroup>();
  std::vector<std::string> groupChanges;
  group->ActiveToggleChanged.AddListener(
      [&](Toggle* t) { groupChanges.push_back(t->Object().Name); });
  Toggle* white = MakeToggle("white", group);
  Toggle* black = MakeToggle("black", group);

  white->IsOn(true);
  black->IsOn(true);
  EXPECT_FALSE(white->IsOn());
  EXPECT_TRUE(black->IsOn());
  // The member switched off says so before the one switched on.
  EXPECT_EQ(changes, (std::vector<std::string>{"white+", "white-", "black+"}));
  EXPECT_EQ(groupChanges, (std::vector<std::string>{"white", "black"}));

  changes.clear();
  black->IsOn(true);  // no change, no notification
  EXPECT_FALSE(black->Click()) << "the last toggle on stays on";
  EXPECT_TRUE(black->IsOn());
  EXPECT_TRUE(changes.empty());

  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes, std::vector<std::string>{"black-"});

  changes.clear();
  white->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  group->AllowSwitchOff = true;
  EXPECT_TRUE(white->Click());
  EXPECT_FALSE(white->IsOn());
  EXPECT_EQ(changes, std::vector<std::string>{"white-"});

  // A destroyed member leaves the group; a toggle outside any group flips freely.
  scene.DestroyImmediate(&black->Object());
  EXPECT_EQ(group->Toggles(), std::vector<Toggle*>{white});
  white->Group(nullptr);
  EXPECT_TRUE(group->Toggles().empty());
  EXPECT_TRUE(white->Click());
  EXPECT_TRUE(white->Click());
  EXPECT_FALSE(white->IsOn());
}

TEST_F(UiControlsTest, CheckmarkIsShownExactlyWhileTheToggleIsOn) {
  Toggle* toggle = MakeToggle("t", nullptr);
  GameObject* mark = Element("mark", {0, 0}, {5, 5}, &toggle->Object());
  toggle->Checkmark = mark->AddComponent<UiImage>();
  toggle->IsOn(true);
  EXPECT_TRUE(toggle->Checkmark->Enabled());
  toggle->IsOn(false);
  EXPECT_FALSE(toggle->Checkmark->Enabled());
}

TEST_F(UiControlsTest, HitTestingFindsTheTopmostElementThatCatchesPointers) {
  Button* under = MakeButton("under", {0, 0}, {500, 500});
  Button* over = MakeButton("over", {100, 100}, {200, 200});
  // A label on top of the button lets taps through to it.
  GameObject* label = Element("label", {0, 0}, {200, 200}, &over->Object());
  label->AddComponent<UiText>();

  EXPECT_EQ(UiRaycast(scene, {150, 150}).Control, over);
  EXPECT_EQ(UiRaycast(scene, {50, 50}).Control, under);
  EXPECT_FALSE(UiRaycast(scene, {800, 800}));

  // Not interactable: still in front (swallows the tap), but no longer the control.
  over->Interactable = false;
  EXPECT_EQ(UiRaycast(scene, {150, 150}).Element, &over->Object());
  // Inactive or disabled: catches nothing, the button beneath is hit.
  over->Object().SetActive(false);
  EXPECT_EQ(UiRaycast(scene, {150, 150}).Control, under);
  over->Object().SetActive(true);
  // A button whose image is switched off is gone for the pointer too.
  over->Interactable = true;
  over->TargetGraphic->Enabled(false);
  EXPECT_EQ(UiRaycast(scene, {150, 150}).Control, under);

  // A blocker image over everything swallows taps until it is disabled.
  GameObject* blocker = Element("blocker", {0, 0}, {1080, 1920});
  auto* blockImage = blocker->AddComponent<UiImage>();
  UiHit blocked = UiRaycast(scene, {50, 50});
  EXPECT_EQ(blocked.Element, blocker);
  EXPECT_EQ(blocked.Control, nullptr);
  blockImage->Enabled(false);
  EXPECT_EQ(UiRaycast(scene, {50, 50}).Control, under);

  // A later canvas lies over an earlier one, whatever the creation order.
  GameObject* front = scene.CreateObject("front");
  front->AddComponent<Canvas>()->SortOrder = 1;
  canvas->SortOrder = 0;
  Button* top = MakeButton("top", {0, 0}, {100, 100}, front);
  EXPECT_EQ(UiRaycast(scene, {50, 50}).Control, top);
  canvas->SortOrder = 2;
  EXPECT_EQ(UiRaycast(scene, {50, 50}).Control, under);
}

TEST_F(UiControlsTest, TapsClickOnReleaseOverTheSameControlAndReportThatUiTookThem) {
  Button* button = MakeButton("b", {0, 0}, {200, 200});
  UiInput input(scene);
  EXPECT_FALSE(input.PointerDown(0, {600, 600})) << "empty screen: the board gets the tap";
  input.PointerUp(0, {600, 600});

  EXPECT_TRUE(input.PointerDown(0, {50, 50}));
  EXPECT_TRUE(button->Pressed());
  EXPECT_TRUE(clicks.empty());
  input.PointerUp(0, {60, 60});
  EXPECT_FALSE(button->Pressed());
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});

  // Released elsewhere: the pressed look goes when the pointer leaves, and nothing is clicked.
  clicks.clear();
  EXPECT_TRUE(input.PointerDown(1, {50, 50}));
  input.PointerMove(1, {150, 190});
  EXPECT_TRUE(button->Pressed());
  input.PointerMove(1, {900, 900});
  EXPECT_FALSE(button->Pressed());
  input.PointerUp(1, {900, 900});
  EXPECT_TRUE(clicks.empty());

  // A non-interactable button takes the tap (it does not fall through) but does nothing.
  button->Interactable = false;
  EXPECT_TRUE(input.PointerDown(0, {50, 50}));
  input.PointerUp(0, {50, 50});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiControlsTest, ClickByNameActsLikeATapAndRefusesWhatATapCouldNotReach) {
  Button* play = MakeButton("Play", {0, 0}, {200, 200});
  GameObject* g = scene.CreateObject("group", root);
  auto* group = g->AddComponent<ToggleGroup>();
  Toggle* white = MakeToggle("WhiteToggle", group);

  EXPECT_TRUE(UiInput::ClickByName(scene, "Play"));
  EXPECT_TRUE(UiInput::ClickByName(scene, "WhiteToggle"));
  EXPECT_TRUE(white->IsOn());
  EXPECT_FALSE(UiInput::ClickByName(scene, "WhiteToggle")) << "the group keeps it on";
  EXPECT_FALSE(UiInput::ClickByName(scene, "Missing"));
  EXPECT_FALSE(UiInput::ClickByName(scene, "group")) << "no control on it";

  play->Interactable = false;
  EXPECT_FALSE(UiInput::ClickByName(scene, "Play"));
  play->Interactable = true;
  play->Object().SetActive(false);
  EXPECT_FALSE(UiInput::ClickByName(scene, "Play"));
  play->Object().SetActive(true);

  // A blocker over the button stops the click, as it would stop a finger.
  GameObject* blocker = Element("blocker", {0, 0}, {1080, 1920});
  blocker->AddComponent<UiImage>();
  EXPECT_FALSE(UiInput::ClickByName(scene, "Play"));
  blocker->SetActive(false);

  // Of two objects with the name, the one that accepts the click is used.
  Button* hidden = MakeButton("Twin", {300, 0}, {100, 100});
  hidden->Interactable = false;
  MakeButton("Twin", {500, 0}, {100, 100});
  EXPECT_TRUE(UiInput::ClickByName(scene, "Twin"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Twin"}));
}

TEST_F(UiControlsTest, PagerSwipesBetweenPagesAndASwipeOverAButtonDoesNotClickIt) {
  GameObject* view = Element("view", {0, 0}, {1000, 1000});
  view->AddComponent<RectMask>();
  view->AddComponent<UiImage>()->Color.a = 0.0f;  // catches drags between the buttons
  auto* pager = view->AddComponent<ScrollPager>();
  GameObject* content = scene.CreateObject("content", view);
  pager->Content = content->AddComponent<RectTransform>();
  GameObject* indicators = scene.CreateObject("dots", root);
  auto* dots = indicators->AddComponent<ToggleGroup>();
  std::vector<Toggle*> dotToggles;
  for (int i = 0; i < 3; ++i) {
    GameObject* page = scene.CreateObject("page" + std::to_string(i), content);
    MakeButton("item" + std::to_string(i), {100, 100}, {200, 200}, page);
    dotToggles.push_back(MakeToggle("dot" + std::to_string(i), dots));
  }
  pager->Indicators = dots;
  std::vector<int> pages;
  pager->PageChanged.AddListener([&](int p) { pages.push_back(p); });
  scene.Step(0.016);
  EXPECT_TRUE(dotToggles[0]->IsOn());

  // Page 2 lies to the right of the view: clipped, so its button is not hit.
  EXPECT_EQ(UiRaycast(scene, {150, 150}).Control->Object().Name, "item0");
  EXPECT_EQ(UiRaycast(scene, {1150, 150}).Control, nullptr);

  UiInput input(scene);
  ASSERT_TRUE(input.PointerDown(0, {150, 150}));
  input.PointerMove(0, {100, 150});
  input.PointerMove(0, {-100, 150});
  EXPECT_NEAR(pager->ScrollPosition(), 0.25f, 1e-4f);
  input.PointerUp(0, {-100, 150});
  EXPECT_TRUE(clicks.empty()) << "a swipe is not a click";
  EXPECT_EQ(pager->CurrentPage(), 1);
  scene.Run(0.5);
  EXPECT_NEAR(pager->ScrollPosition(), 1.0f, 1e-4f);
  EXPECT_EQ(UiRaycast(scene, {150, 150}).Control->Object().Name, "item1");
  EXPECT_TRUE(dotToggles[1]->IsOn());

  // A short swipe springs back; a page dot shows its page; the last page is the end.
  ASSERT_TRUE(input.PointerDown(0, {500, 500})) << "the view's own image catches between buttons";
  input.PointerMove(0, {450, 500});
  input.PointerUp(0, {450, 500});
  EXPECT_EQ(pager->CurrentPage(), 1);
  dotToggles[2]->IsOn(true);
  EXPECT_EQ(pager->CurrentPage(), 2);
  pager->GoToPage(7, false);
  EXPECT_EQ(pager->CurrentPage(), 2);
  EXPECT_EQ(pages, (std::vector<int>{1, 2}));

  // Pages removed: the pager falls back to the last page there is.
  scene.DestroyImmediate(content->Children().back());
  scene.Step(0.016);
  EXPECT_EQ(pager->CurrentPage(), 1);
}

TEST_F(UiControlsTest, PopupsShowByActivationAndTemplatesAreMadeOnTheCanvas) {
  GameObject* panel = Element("panel", {0, 0}, {10, 10});
  auto* popup = panel->AddComponent<Popup>();
  popup->Close();
  EXPECT_FALSE(panel->ActiveSelf());
  popup->Open();
  EXPECT_TRUE(popup->IsOpen());

  Templates::Register("Prefabs/TestAlert", [](Scene& s, GameObject* parent) {
    GameObject* o = s.CreateObject("Alert", parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->FillParent({10, 10}, {10, 10});
    o->GetTransform().LocalScale = glm::vec3(3.0f);
    o->GetTransform().LocalPosition = glm::vec3(5.0f);
    return o;
  });
  GameObject* alert = InstantiateOnCanvas(scene, "Prefabs/TestAlert");
  Templates::Unregister("Prefabs/TestAlert");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Parent(), root);
  EXPECT_EQ(*Canvas::ScreenRect(*alert), (UiRect{{0, 0}, {1080, 1920}}));

  LogCapture log;
  EXPECT_EQ(InstantiateOnCanvas(scene, "Prefabs/Unknown"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  Scene empty;
  EXPECT_EQ(InstantiateOnCanvas(empty, "Prefabs/Unknown"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No UI canvas to show \"Prefabs/Unknown\" on"));
}
