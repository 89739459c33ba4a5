// SPDX-License-Identifier: MIT
// The drawing in the program's records, as "Colorea" reads it, for --save.
#pragma once
#include <string>

#include "platform/graphfiles/graphfile.h"

// The vertices in their numbers' order with their centres, colours and names, the edges the segments
// make (each end given to the newest vertex within reach), and how many segments make none.
platform::SavedDrawing saved_drawing();

// Writes the drawing as it stands to path, in the format its name gives, as --save does when the
// run ends; false with why when it could not.
bool save_drawing(const std::string& path, std::string* error);
