// The recording of a session as a script.
#pragma once
#include <cstdint>
#include <string>

#include "platform/mousesource.h"

namespace platform {

// Writes what the mouse does as a session script, each change at the time it was seen by a poll
// or, while the program waits, when it happened: a live wait can overrun its time, a replayed
// one does not, so a change stamped by the poll after an overrun would come too late.
class Recorder {
public:
    void observe(int64_t t, const MouseState& state);
    // The script so far, with a closing wait so its end falls just after the last poll seen.
    std::string text() const;

private:
    void wait_until(std::string* out, int64_t t, int64_t* from) const;
    std::string lines_ = "# recorded by rediruv\n";
    MouseState last_;
    int64_t written_ = 0;
    int64_t seen_ = -1;
};

}  // namespace platform
