// SPDX-License-Identifier: MIT
// The stop signals: SIGINT, SIGTERM and SIGHUP end the run in order, a second one at once.
#include "platform/harness/signals.h"

#include <unistd.h>

#include <csignal>

#include "platform/harness/files.h"

namespace platform {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stop_request = 0;
volatile std::sig_atomic_t stop_at_once = 0;
volatile std::sig_atomic_t stop_ends_reading = 0;

void on_stop_signal(int signal) {
    // A second one, or one while the program waits on something outside it: the run ends now,
    // by the signal itself, as the user meant, leaving no temporary behind.
    if (stop_request || stop_at_once) {
        remove_unfinished();
        std::signal(signal, SIG_DFL);
        std::raise(signal);  // delivered as the handler returns
        return;
    }
    // Nothing is drawn or written yet, and the call the run waits in may never return.
    if (stop_ends_reading) {
        remove_unfinished();
        _exit(0);
    }
    stop_request = 1;
}

void handle(int signal, int flags) {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void install_stop_signals() {
    for (int s : kStopSignals) {
        struct sigaction old {};
        sigaction(s, nullptr, &old);
        // An ignored signal stays ignored, as the shell meant: a background job ignores SIGINT,
        // nohup SIGHUP.
        if (old.sa_handler != SIG_IGN) handle(s, SA_RESTART);
    }
    // A reader that goes away (a pipe, a FIFO) makes a write fail with its reason, reported like
    // any other, and the run's other outputs are still written.
    std::signal(SIGPIPE, SIG_IGN);
}

void set_interruptible(bool interruptible) {
    for (int s : kStopSignals) {
        struct sigaction now {};
        sigaction(s, nullptr, &now);
        if (now.sa_handler == on_stop_signal) handle(s, interruptible ? 0 : SA_RESTART);
    }
}

void clear_stop_request() {
    stop_request = 0;
    stop_at_once = 0;
    stop_ends_reading = 0;
}

void set_stop_at_once(bool at_once) { stop_at_once = at_once ? 1 : 0; }

void set_stop_ends_reading(bool reading) { stop_ends_reading = reading ? 1 : 0; }

bool stop_requested() { return stop_request != 0; }

}  // namespace platform
