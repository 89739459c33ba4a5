// SPDX-License-Identifier: MIT
// The drawing in the program's records, as "Colorea" reads it, for --save.
#pragma once
#include "platform/graphfiles/graphfile.h"

// The vertices in their numbers' order with their centres and colours, the edges the segments
// make (each end given to the newest vertex within reach), and how many segments make none.
platform::SavedDrawing saved_drawing();
