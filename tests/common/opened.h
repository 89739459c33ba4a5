// SPDX-License-Identifier: MIT
// Graph files opened in the tests: written to a scratch folder and drawn by the session the
// program makes of them.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/fixture.h"
#include "platform/graphfiles/graphfile.h"
#include "platform/layout/drawing.h"
#include "platform/layout/layout.h"

class Opened : public Rediruv {
protected:
    void SetUp() override {
        Rediruv::SetUp();
        dir_ = std::filesystem::path(testing::TempDir()) / ("rediruv_graphs_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Rediruv::TearDown();
    }
    std::string file(const std::string& name, const std::string& text) const {
        const std::filesystem::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::filesystem::path dir_;
};

// Plays the session that draws the graph file at path, then more (a script's lines).
inline platform::GraphLayout open_and_draw(const std::string& path, const std::string& more = "") {
    const platform::GraphLayout layout = platform::place_graph(platform::read_graph_file(path), path);
    run_session(platform::drawing_session(layout, path) + more);
    return layout;
}
