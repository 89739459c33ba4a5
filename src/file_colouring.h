// SPDX-License-Identifier: MIT
// The colouring an opened graph file carries, checked as a teacher would check a handed-in one:
// when the file is opened, and against the chromatic number once an exact "Colorea" of the
// file's graph has run.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Keeps the file's colouring (one colour number per vertex, -1 for none; none at all: the file
// carries none) with the file's edges, file as messages show it, and returns the line that says
// it, newline and all: proper or not, the edges whose ends share a colour and the vertices with
// none, named by their numbers, and how many colours it uses. "" without a colouring.
std::string keep_file_colouring(std::vector<int> colours, std::vector<std::pair<int, int>> edges,
                                const std::string& file);

// Once the last "Colorea" ran the exact search on the file's graph, the line that sets the
// file's colouring against what it found ("uses 4 colours; 3 suffice"), said only the first
// time; "" until then, and without a colouring kept.
std::string file_colouring_against_exact();
