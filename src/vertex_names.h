// SPDX-License-Identifier: MIT
// The names an opened graph file gave its vertices, kept beside the drawing the program makes of
// them (the program itself knows only numbers), until "Borrar" clears the drawing.
#pragma once
#include <string>
#include <vector>

// Keeps names (one per vertex in the file's order, "" for none; none at all without a file) for
// the drawing about to be made, and watches every poll: the window's title names the vertex
// under the pointer, and once the program's count of vertices falls the names are gone.
void keep_vertex_names(std::vector<std::string> names);

// The name of vertex index (0 the first) as the drawing stands: "" for none.
std::string vertex_name(int index);

// The lines standard error lists the names in when the run starts, file as messages show it:
// "rediruv: FILE: vertex V is NAME", one a named vertex.
std::string names_listed(const std::vector<std::string>& names, const std::string& file);
