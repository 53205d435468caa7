// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window opens on a screen's available area.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "window_placement.h"

namespace fuli {
namespace {

// window is the laid-out rectangle as left, top, width and height; available is the screen's
// usable area. left and top are where place_on_screen must put the window.
struct PlacementCase {
  std::string name;
  ScreenRect window;
  ScreenRect available;
  int left;
  int top;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class CommandsWindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

// Worked example: in BottomBelowTheTaskBarMovesUp the bottom edge is 152+480=632, past 600, so top
// becomes 600−480=120 while left stays 206. In RightEdgeOffMovesLeft, 206+696=902 passes 800, so
// left becomes 800−696=104.
TEST_P(CommandsWindowPlacement, MovesTheWindowOnlyAsFarAsItMustToFit) {
  const PlacementCase& c = GetParam();
  // In a dimension where the window is larger than the area, it goes to the area's edge:
  // TallerThanTheArea gets top 40, and LargerThanTheArea gets 0, 0.
  const ScreenRect placed = place_on_screen(c.window, c.available);
  EXPECT_EQ(placed.left, c.left);
  EXPECT_EQ(placed.top, c.top);
  // Placement only moves the window; its size must come back unchanged.
  EXPECT_EQ(placed.width, c.window.width);
  EXPECT_EQ(placed.height, c.window.height);
}

// The laid-out frame is 206, 152 and 696 × 480 pixels at 96 dpi.
INSTANTIATE_TEST_SUITE_P(
    Screens, CommandsWindowPlacement,
    ::testing::Values(
        PlacementCase{"FitsWhereLaidOut", {206, 152, 696, 480}, {0, 0, 1920, 1040}, 206, 152},
        PlacementCase{"FitsExactlyToTheEdges", {206, 152, 696, 480}, {206, 152, 696, 480}, 206, 152},
        PlacementCase{"BottomBelowTheTaskBarMovesUp", {206, 152, 696, 480}, {0, 0, 1024, 600}, 206, 120},
        PlacementCase{"DoubledOnAHalvedScreenMovesUpAndLeft", {412, 304, 1392, 960}, {0, 0, 1920, 1080},
                      412, 120},
        PlacementCase{"RightEdgeOffMovesLeft", {206, 152, 696, 480}, {0, 0, 800, 1000}, 104, 152},
        PlacementCase{"AreaBelowATopPanelMovesDown", {206, 10, 696, 480}, {0, 32, 1920, 1048}, 206, 32},
        PlacementCase{"AreaRightOfALeftPanelMovesRight", {20, 152, 696, 480}, {64, 0, 1856, 1080}, 64, 152},
        PlacementCase{"TallerThanTheAreaTopOnTheArea", {206, 152, 696, 1200}, {0, 40, 1920, 1000}, 206, 40},
        PlacementCase{"LargerThanTheAreaTopLeftCornerOnIt", {206, 152, 2088, 1440}, {0, 0, 1280, 720}, 0, 0},
        PlacementCase{"SecondScreenRightOfTheFirst", {2126, 152, 696, 480}, {1920, 0, 1280, 1024}, 2126, 152},
        PlacementCase{"SecondScreenLeftOfTheFirstNegativeCoordinates", {-1000, 152, 696, 480},
                      {-1280, 0, 1280, 1024}, -1000, 152}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fuli
