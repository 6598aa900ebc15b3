#pragma once
// The look every screen shares: colours, text sizes and the common control sizes, in canvas
// units (dp; see ScreenArrangement). A designer changes them in assets/config/theme.json;
// the values here are the shipped ones, used when that file is missing or cannot be read.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/color.h"
#include "engine/storage/json_record.h"

namespace Checkers {

struct UiTheme {
  engine::Color Backdrop{0.04f, 0.05f, 0.08f, 0.62f};
  engine::Color ResultVeil{0.04f, 0.05f, 0.08f, 0.35f};  // the final position shows through
  engine::Color Card{0.97f, 0.96f, 0.93f, 1.0f};
  engine::Color Ink{0.13f, 0.14f, 0.17f, 1.0f};
  engine::Color MutedInk{0.40f, 0.41f, 0.45f, 1.0f};
  engine::Color Primary{0.16f, 0.42f, 0.78f, 1.0f};
  engine::Color Secondary{0.86f, 0.85f, 0.82f, 1.0f};
  engine::Color HudButton{0.10f, 0.11f, 0.14f, 0.78f};
  engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color Highlight{0.16f, 0.42f, 0.78f, 1.0f};
  engine::Color WhitePiece{0.96f, 0.94f, 0.88f, 1.0f};
  engine::Color BlackPiece{0.13f, 0.12f, 0.12f, 1.0f};
  engine::Color ScoreName{0.93f, 0.92f, 0.88f, 1.0f};
  engine::Color ScoreCount{1.0f, 0.80f, 0.35f, 1.0f};
  engine::Color MetricsPanel{0.0f, 0.0f, 0.0f, 0.6f};
  // The title screen: a table lit from above, its edges in shadow, the name in its own font.
  engine::Color TitleBackground{0.06f, 0.21f, 0.16f, 1.0f};
  engine::Color TitleGlow{1.0f, 0.87f, 0.64f, 0.36f};
  engine::Color TitleShade{0.0f, 0.0f, 0.0f, 0.7f};
  engine::Color TitleInk{0.98f, 0.93f, 0.80f, 1.0f};
  std::string TitleFont = "Comfortaa-Bold.ttf";  // in assets/fonts, or installed
  engine::Color StarFilled{1.0f, 0.76f, 0.22f, 1.0f};
  engine::Color StarEmpty{0.72f, 0.72f, 0.74f, 1.0f};
  // Every control multiplies its plate, icon and label by these while pressed or disabled.
  engine::Color PressedTint{0.80f, 0.80f, 0.80f, 1.0f};
  engine::Color DisabledTint{0.72f, 0.72f, 0.72f, 0.42f};
  engine::Color32 PuzzleOpenText{34, 36, 44, 255};
  engine::Color32 PuzzleClosedText{160, 160, 160, 255};

  // Text sizes in sp (a dp here: the player's own font scale is the system's business).
  float TitleScreenSize = 60.0f;
  float AppTitleSize = 32.0f;
  float TitleSize = 26.0f;
  float ResultSize = 26.0f;
  float HeadingSize = 21.0f;
  float PuzzleNumberSize = 20.0f;
  // A caption, not body text: the rule set's name under a puzzle's number, on a button some
  // 58 dp wide on a small phone, where "Portuguese" at body size would not fit; it shrinks to
  // its button, never under 9 sp, and the puzzle's rules show in full on the board's badge.
  float PuzzleRulesSize = 11.0f;
  float LabelSize = 18.0f;
  float ToggleLabelSize = 17.0f;
  float SettingLabelSize = 15.0f;
  float BodySize = 16.0f;
  float NoteSize = 14.0f;
  float MetricsSize = 12.0f;
  float IconLabelSize = 14.0f;  // under a button's icon
  float LineSpacing = 1.15f;    // of longer texts

  // Sizes in dp.
  float WideButtonWidth = 320.0f;  // the widest a card's button grows
  float WideButtonHeight = 48.0f;
  float HudButtonWidth = 76.0f;
  float HudButtonHeight = 52.0f;
  float TurnBannerHeight = 40.0f;
  float ScreenMargin = 8.0f;    // between controls and from the safe area's edges
  float SidePanelMin = 220.0f;  // the column of controls beside the board on a wide screen
  float SidePanelMax = 340.0f;
  float CardPadding = 12.0f;
  float CardSpacing = 5.0f;
  float CardColumnGap = 16.0f;
  float CornerRadius = 10.0f;     // of buttons, badges and toggles
  float CardRadius = 16.0f;       // of dialog cards
  float IconPadding = 5.0f;       // between an icon button's edge and its icon
  float IconLabelShare = 0.38f;   // of an icon button's height, from the bottom, for its label
  float LeadingIconSize = 20.0f;  // an icon beside a label

  glm::vec2 WideButton() const { return {WideButtonWidth, WideButtonHeight}; }

  // Missing or bad file: logged, the values above stand.
  static UiTheme Load();
};

ENGINE_JSON_RECORD(UiTheme, Backdrop, ResultVeil, Card, Ink, MutedInk, Primary, Secondary,
                   HudButton, White, Highlight, WhitePiece, BlackPiece, ScoreName, ScoreCount,
                   MetricsPanel, TitleBackground, TitleGlow, TitleShade, TitleInk, TitleFont,
                   StarFilled, StarEmpty, PressedTint, DisabledTint, PuzzleOpenText,
                   PuzzleClosedText, TitleScreenSize, AppTitleSize, TitleSize, ResultSize,
                   HeadingSize, PuzzleNumberSize, PuzzleRulesSize, LabelSize, ToggleLabelSize,
                   SettingLabelSize, BodySize, NoteSize, MetricsSize, IconLabelSize, LineSpacing,
                   WideButtonWidth, WideButtonHeight, HudButtonWidth, HudButtonHeight,
                   TurnBannerHeight, ScreenMargin, SidePanelMin, SidePanelMax, CardPadding,
                   CardSpacing, CardColumnGap, CornerRadius, CardRadius, IconPadding,
                   IconLabelShare, LeadingIconSize)

}  // namespace Checkers
