// SPDX-License-Identifier: MIT
// DIMACS graph files (`p edge N M`, `e U V`, `c` comments), with the drawing's positions and
// colours in comment lines of their own.
#pragma once
#include <string>
#include <string_view>

#include "platform/graphfiles/graphfile.h"

namespace platform {

// Whether a file whose name says nothing is DIMACS, by its first word (start): a line kind,
// c, p or e, and a blank.
bool starts_as_dimacs(std::string_view start);

// Reads DIMACS text named name in messages; throws GraphError "NAME:LINE: reason".
Graph read_dimacs(std::string_view text, const std::string& name);

// The drawing as DIMACS: positions as `c rediruv position V X Y`,
// names as `c rediruv name V TEXT` (a backslash doubled, control bytes and a blank at either end
// as \xNN), colours as `c rediruv colour V C #RRGGBB`, and `c rediruv left out K` segments.
std::string dimacs_text(const SavedDrawing& drawing);

}  // namespace platform
