// SPDX-License-Identifier: MIT
// Shared test support: every test starts from the state at program start, headless.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "common/script_lines.h"
#include "platform/base/framebuffer.h"

// Resets every global of the program and the platform to its value at program start.
void reset_all();

class Rediruv : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }
};

// The same, with a folder of its own for the files a test writes (named after the process, as
// the suites run side by side), removed after each test.
class RediruvInFolder : public Rediruv {
protected:
    explicit RediruvInFolder(const std::string& name)
        : dir_(std::filesystem::path(testing::TempDir()) / ("rediruv_" + name + "_" + std::to_string(getpid()))) {}
    void SetUp() override {
        Rediruv::SetUp();
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Rediruv::TearDown();
    }
    const std::filesystem::path dir_;
};

// Palette index at (x, y) of the screen.
inline int px(int x, int y) { return platform::screen().at(x, y); }

// Whether the 8 x 8 cells from (x, y) on show exactly the glyphs of text in colour: every glyph
// pixel in it, no other pixel of the cells. Given a background, the rest of the cells and the
// ring of pixels around them are all that colour.
testing::AssertionResult shows_text(int x, int y, const std::string& text, int colour,
                                    std::optional<int> background = std::nullopt,
                                    const platform::Framebuffer& fb = platform::screen());

// text written times over, for files and arguments at a bound.
inline std::string repeated(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; i++) out += text;
    return out;
}

// A file's bytes; empty when it cannot be read.
std::string contents(const std::filesystem::path& path);

// How a replayed session ended.
enum class SessionEnd { Salir, ScriptEnded };

// Runs the whole program (screen, then main loop) on this script, headlessly.
SessionEnd run_session(const std::string& script);
