// The ids of the drawing theme's parts and states that tool bars, their hosts and the menu bar of a
// maximized MDI child draw with (the usual names; the theme's tables use them too).
#pragma once

// Parts and states of the classes tool bars draw with.
// "Rebar": the grippers of bands on a horizontal and on a vertical bar, and the bar's background.
constexpr int RP_GRIPPER = 1;
constexpr int RP_GRIPPERVERT = 2;
constexpr int RP_BACKGROUND = 6;
// "ToolBar": buttons, the two halves of a split button and separators, and their states.
constexpr int TP_BUTTON = 1;
constexpr int TP_SPLITBUTTON = 3;
constexpr int TP_SPLITBUTTONDROPDOWN = 4;
constexpr int TP_SEPARATOR = 5;
constexpr int TP_SEPARATORVERT = 6;
constexpr int TS_NORMAL = 1;
constexpr int TS_HOT = 2;
constexpr int TS_PRESSED = 3;
constexpr int TS_DISABLED = 4;
constexpr int TS_CHECKED = 5;
constexpr int TS_HOTCHECKED = 6;
// "Window": the buttons of a maximized MDI child in the menu bar, and their states.
constexpr int WP_MDIMINBUTTON = 16;
constexpr int WP_MDICLOSEBUTTON = 20;
constexpr int WP_MDIRESTOREBUTTON = 22;
constexpr int MINBS_NORMAL = 1;
constexpr int MINBS_HOT = 2;
constexpr int MINBS_PUSHED = 3;
constexpr int MINBS_DISABLED = 4;
constexpr int CBS_NORMAL = 1;
constexpr int CBS_HOT = 2;
constexpr int CBS_PUSHED = 3;
constexpr int CBS_DISABLED = 4;
constexpr int RBS_NORMAL = 1;
constexpr int RBS_HOT = 2;
constexpr int RBS_PUSHED = 3;
constexpr int RBS_DISABLED = 4;
// "Progress": the bar and its chunks, lying and upright, and the light that runs along a moving bar.
constexpr int PP_BAR = 1;
constexpr int PP_BARVERT = 2;
constexpr int PP_CHUNK = 3;
constexpr int PP_CHUNKVERT = 4;
constexpr int PP_MOVEOVERLAY = 8;
