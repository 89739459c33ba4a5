// SPDX-License-Identifier: MIT
// Session scripts: the files their shots name, and what each action does to the mouse.
#include "platform/harness/script.h"

#include <algorithm>
#include <functional>

namespace platform {

std::string time_passed() { return "script time passes a day (" + std::to_string(kMaxScriptTime) + " ms)"; }

uint32_t FileNames::add(std::string_view name) {
    if (2 * (ends_.size() + 1) > slots_.size()) {
        slots_.assign(std::max<size_t>(16, 2 * slots_.size()), 0);
        for (uint32_t i = 0; i < size(); ++i) place(i);
    }
    const size_t mask = slots_.size() - 1;
    for (size_t at = std::hash<std::string_view>()(name) & mask;; at = (at + 1) & mask) {
        if (slots_[at] == 0) break;
        if ((*this)[slots_[at] - 1] == name) return slots_[at] - 1;
    }
    bytes_.append(name);
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
    place(size() - 1);
    return size() - 1;
}

// Puts name i in the first free slot from its hash on.
void FileNames::place(uint32_t i) {
    const size_t mask = slots_.size() - 1;
    size_t at = std::hash<std::string_view>()((*this)[i]) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = i + 1;
}

MouseState mouse_after(const ScriptAction& a, MouseState state) {
    using K = ScriptAction::Kind;
    switch (a.kind) {
        case K::Move: state.x = a.x, state.y = a.y; break;
        case K::Down: state.buttons |= 1; break;
        case K::Up: state.buttons &= ~1; break;
        case K::Buttons: state.buttons = a.buttons; break;
        case K::Click:
            state.x = a.x, state.y = a.y;
            state.buttons |= 1;
            break;
        case K::Shot: break;
    }
    return state;
}

MouseState click_release(MouseState pressed) {
    pressed.buttons &= ~1;
    return pressed;
}

}  // namespace platform
