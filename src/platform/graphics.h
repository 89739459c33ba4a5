// SPDX-License-Identifier: MIT
// The graphics library the program draws with: the old 16-colour VGA calls, over our framebuffer.
#pragma once

// Result codes of graphresult.
enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
};

enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };

// Coordinates and radii are held to -32767 ... 32767, the old library's 16-bit range.
// driver 0 asks for auto-detection; path is where the old library looked for its driver files.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
const char* grapherrormsg(int errorcode);
void setcolor(int color);
int getcolor();
// A fill colour outside 0 ... 15 keeps colour numbers above 15 apart on screen: bar fills with
// colour & 15, fillellipse paints a ring of colour & 15 around a white core of 3/5 the radii.
// Lines, pixels and text use colour & 15, as the old four colour planes did.
void setfillstyle(int pattern, int color);
void bar(int left, int top, int right, int bottom);
void rectangle(int left, int top, int right, int bottom);
void line(int x1, int y1, int x2, int y2);
void circle(int x, int y, int radius);
void fillellipse(int x, int y, int xradius, int yradius);
void putpixel(int x, int y, int color);
void outtextxy(int x, int y, const char* text);

namespace platform {
// True once initgraph has found a display: the run has a screen to show.
bool graphics_started();
// Back to the state before initgraph: not started, colour 15, solid white fill (for tests).
void reset_graphics();
}  // namespace platform
