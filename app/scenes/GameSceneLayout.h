#pragma once
#include "engine/Vector.h"
#include "play/StarBarRules.h"

// Where everything of the game scene sits, in one place. docs/game-scene.md
// shows the same numbers as a table.
//
// The scene is laid out for the 480 x 800 reference screen. The camera's
// orthographic size 4.3 makes the world 8.6 units tall and 5.16 wide (half
// width 2.58), so one reference pixel is 0.01075 world units. World objects
// are given in world units for the camera at rest (0, 0), where it ends the
// intro pan; y grows upward.
//
// The HUD and the menus sit on a canvas that hangs from the camera, scaled
// so that one canvas unit is one reference pixel. Canvas positions are
// counted from the centre of the screen, so their objects have world
// positions right where they show: the "-2" texts, face icons and star
// particles that fly to them land on them.
struct GameSceneLayout {
    // --- screen and camera ---
    static constexpr engine::Vector2 kReferenceScreen{480, 800};
    static constexpr float kOrthographicSize = 4.3f;
    static constexpr float kHalfHeight = kOrthographicSize;
    static constexpr float kHalfWidth = kOrthographicSize * 480.0f / 800.0f;  // 2.58
    static constexpr float kWorldPerPixel = 2.0f * kOrthographicSize / 800.0f;
    static constexpr engine::Vector3 kCameraRest{0, 0, -10};
    // The canvas in front of everything the camera sees, in its local space.
    static constexpr engine::Vector3 kCanvasOffset{0, 0, 10};

    // --- art sizes in reference pixels (assets/art) ---
    static constexpr engine::Vector2 kBackgroundSize{480, 800};
    static constexpr engine::Vector2 kLauncherSize{192, 160};
    // The loaded bubble sits in the launcher ring, 10 px above the image centre.
    static constexpr float kLauncherCradleAbove = 10.0f * kWorldPerPixel;
    static constexpr engine::Vector2 kCharacterSize{160, 192};
    static constexpr engine::Vector2 kBottomTraySize{480, 160};
    static constexpr engine::Vector2 kTopBarSize{480, 96};

    // --- shooter (world) ---
    static constexpr engine::Vector3 kLoadedPosition{0.0f, -3.30f, -1.0f};
    static constexpr engine::Vector3 kWaitingPosition{-1.25f, -3.80f, -1.0f};
    static constexpr engine::Vector3 kPosWaitingPosition{-1.95f, -3.80f, -1.0f};
    static constexpr engine::Vector3 kLauncherPosition{0.0f, kLoadedPosition.y - kLauncherCradleAbove, 0.0f};
    static constexpr engine::Vector3 kCharacterPosition{1.60f, -3.25f, -0.5f};
    static constexpr engine::Vector3 kBottomTrayPosition{0.0f, -kHalfHeight + 0.86f, 0.5f};
    static constexpr engine::Vector3 kBackgroundPosition{0, 0, 10};
    static constexpr engine::Vector3 kBoardAttachPoint{0, 0, 0};

    // --- touch areas (world) ---
    // The play area runs from just above the loaded bubble's centre to the
    // bottom of the HUD bar, wall to wall; the lowest aim it takes is about
    // 4 degrees above the horizontal.
    static constexpr float kPlayAreaBottom = kLoadedPosition.y + 0.10f;
    static constexpr float kPlayAreaTop = kHalfHeight - kTopBarSize.y * kWorldPerPixel;  // 3.268
    static constexpr engine::Vector3 kPlayAreaCentre{0.0f, (kPlayAreaBottom + kPlayAreaTop) / 2, 0.0f};
    static constexpr engine::Vector2 kPlayAreaSize{2 * kHalfWidth, kPlayAreaTop - kPlayAreaBottom};
    // Around the waiting bubble, in front of the play area.
    static constexpr engine::Vector3 kSwapAreaCentre{kWaitingPosition.x, kWaitingPosition.y, -2.0f};
    static constexpr float kSwapAreaRadius = 0.45f;
    // A screen point (pixels from the bottom left) that no collider covers
    // during play: the bottom right corner, beside the character.
    static constexpr engine::Vector2 kQuietScreenPoint{470, 10};

    // The combo popup starts at the world origin and flies out sideways.
    static constexpr engine::Vector3 kComboPosition{0.0f, 0.0f, 0.0f};

    // --- HUD on the canvas (reference pixels from the screen centre) ---
    static constexpr engine::Vector2 kTopBarPosition{0, 400 - 48};
    // The score sits in the pill in the middle of the bar, which holds seven
    // digits with their separators ("9,999,999").
    static constexpr engine::Vector2 kScorePosition{0, 367};
    static constexpr engine::Vector2 kScoreSize{156, 40};
    static constexpr int kScoreFontSize = 24;
    static constexpr engine::Vector2 kKidCounterPosition{-150, 364};
    static constexpr engine::Vector2 kKidCounterSize{80, 36};
    // Where the face icons of freed kids gather, on the kid icon left of the counter.
    static constexpr engine::Vector2 kKidIconPosition{-205, 364};
    // "LEVEL" over the number, in the right-hand panel beside the pause button.
    static constexpr engine::Vector2 kLevelCaptionPosition{128, 378};
    static constexpr engine::Vector2 kLevelCaptionSize{100, 16};
    static constexpr engine::Vector2 kLevelLabelPosition{128, 358};
    static constexpr engine::Vector2 kLevelLabelSize{100, 28};
    static constexpr engine::Vector2 kPauseButtonPosition{205, 364};
    static constexpr engine::Vector2 kPauseButtonSize{52, 52};
    // The shots-left counter on the launcher, under the loaded bubble.
    static constexpr engine::Vector2 kShotsLeftPosition{0, -372};
    static constexpr engine::Vector2 kShotsLeftSize{60, 30};

    // Star bar: laid out in bar units where the star flags go at -50..+50
    // (the targets' share of the third target), then scaled up. The fill runs
    // ahead of the score and ends a little past the third target
    // (StarBarRules), so its image is laid out to match: the fill's edge
    // passes each flag as the score reaches that flag's target. The frame's
    // trough (95 % of the frame art's width) holds the fill.
    static constexpr float kStarBarFillWidth = 100.0f * StarBarRules::kSpan;                // 107.2
    static constexpr float kStarBarFillLeft = -50.0f - kStarBarFillWidth * StarBarRules::kLead;  // -55.896
    static constexpr float kStarBarCentreX = kStarBarFillLeft + kStarBarFillWidth / 2;
    static constexpr engine::Vector2 kStarBarPosition{0, 330};
    static constexpr engine::Vector2 kStarBarFillSize{kStarBarFillWidth, 12.5f};
    static constexpr engine::Vector2 kStarBarFrameSize{kStarBarFillWidth / 0.95f, 12.5f};
    static constexpr float kStarBarScale = 2.1f;  // about 237 x 26 px on screen
    static constexpr float kStarFlagY = 0.0f;  // on the bar, bar units
    // A flag is a thin tick at the target; its star sits on it, or beside it
    // when the stars of two close targets would cover each other
    // (GameplayController::STAR_ICON_GAP).
    static constexpr engine::Vector2 kStarTickSize{1.0f, 9.0f};
    static constexpr engine::Vector2 kStarFlagSize{11.0f, 11.0f};

    static constexpr engine::Vector2 kReadyGoPosition{0, 80};
    static constexpr engine::Vector2 kReadyGoSize{480, 160};
    static constexpr engine::Vector2 kTenMovesLeftPosition{0, 0};
    static constexpr engine::Vector2 kTenMovesLeftSize{320, 60};
    static constexpr engine::Vector2 kBabySavedPosition{0, 150};
    static constexpr engine::Vector2 kBabySavedSize{320, 60};
    // The "Win" / "Lose" banner of the level's end, with its words on the
    // ribbon and, on a win, three star slots over it (banner_win's layout).
    static constexpr engine::Vector2 kFinishGamePosition{0, 60};
    static constexpr engine::Vector2 kFinishGameSize{480, 220};
    static constexpr engine::Vector2 kRibbonTitlePosition{0, -32};
    static constexpr engine::Vector2 kRibbonTitleSize{360, 44};
    struct RibbonStar {
        engine::Vector2 at;
        float size;
    };
    static constexpr RibbonStar kRibbonStars[3] = {{{-90, 40}, 64}, {{0, 62}, 80}, {{90, 40}, 64}};

    // Points over a burst or a drop, and the badge of kids out of sight,
    // hanging from the HUD bar under the kids counter.
    static constexpr engine::Vector2 kPointsLabelSize{200, 40};
    static constexpr engine::Vector2 kKidsAbovePosition{-150, 318};
    static constexpr engine::Vector2 kKidsAboveSize{88, 30};

    // --- menus on the canvas ---
    static constexpr engine::Vector2 kPanelSize{400, 480};
    static constexpr engine::Vector2 kMenuTitlePosition{0, 200};
    static constexpr engine::Vector2 kMenuScorePosition{0, 40};
    static constexpr engine::Vector2 kMenuCoinsPosition{40, -60};
    static constexpr engine::Vector2 kMenuCoinIconPosition{-30, -60};
    static constexpr float kMenuStarY = 120;
    static constexpr float kMenuStarSpacing = 90;
    static constexpr engine::Vector2 kMenuStarSize{64, 64};
    static constexpr engine::Vector2 kMenuTextSize{300, 40};
};
