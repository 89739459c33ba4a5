// SPDX-License-Identifier: MIT
// The command line: what each option sets and the one line a bad one gives.
#include <string>
#include <vector>

#include "common/fixture.h"
#include "platform/harness/options.h"

namespace {

using platform::OptionError;
using platform::parse_options;

TEST(Options, SetWhatTheyName) {
    // Values are given in both spellings here, as the next argument ("--replay", "a.mouse") and
    // after an equals sign ("--screenshot=b.png").
    platform::Options o = parse_options({"--headless", "--replay", "a.mouse", "--screenshot=b.png", "--scale", "2"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.replay, "a.mouse");
    EXPECT_EQ(o.screenshot, "b.png");
    EXPECT_EQ(o.scale, 2);
    EXPECT_TRUE(o.record.empty());
    EXPECT_FALSE(o.help || o.version || o.exact);

    o = parse_options({"--record", "r.mouse", "--scale=8", "--version"});
    EXPECT_EQ(o.record, "r.mouse");
    EXPECT_EQ(o.scale, 8);
    EXPECT_TRUE(o.version);
    // Zero means that no scale was given: the table below shows "--scale 0" refused, so no command
    // line can set it.
    EXPECT_EQ(parse_options({}).scale, 0);
    EXPECT_TRUE(parse_options({"--exact"}).exact);
}

// The message is the whole text of the exception, compared character for character, so rewording
// an error means changing its row here.
struct BadCommand {
    std::vector<std::string> args;
    const char* message;
};

TEST(Options, BadCommandLinesSayWhy) {
    // Repeats count by option, not by spelling: "-h" then "--help" is "--help given twice".
    // Arguments are quoted on one line, with control bytes and 0xFF as hex escapes, and the
    // 42-byte one is cut short with "...".
    const BadCommand cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--replay"}, "--replay needs a value"},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--exact=yes"}, "--exact takes no value"},
        {{"--scale", "0"}, "--scale must be 1 ... 8, not '0'"},
        {{"--scale", "9"}, "--scale must be 1 ... 8, not '9'"},
        {{"--scale=2x"}, "--scale must be 1 ... 8, not '2x'"},
        {{"--replay", "a.mouse", "--replay=b.mouse"}, "--replay given twice"},
        {{"--headless", "--headless"}, "--headless given twice"},
        {{"-h", "--help"}, "--help given twice"},
        {{"--version", "--version"}, "--version given twice"},
        {{"--exact", "--exact"}, "--exact given twice"},
        {{"--b\x1b[31m\nx"}, "unknown option '--b\\x1B[31m\\x0Ax'"},
        {{"--scale=\t2"}, "--scale must be 1 ... 8, not '\\x092'"},
        {{"--" + std::string(40, 'o')}, "unknown option '--oooooooooooooooooooooo...'"},
        {{"a\xff\rb"}, "unexpected argument 'a\\xFF\\x0Db'"},
        {{"--headless", "--record", "r.mouse"}, "--record needs the live mouse of a window, not --headless"},
    };
    for (const BadCommand& c : cases) {
        // Each row needs at least one argument, since the first labels its failures.
        SCOPED_TRACE(c.args[0]);
        try {
            parse_options(c.args);
            // Reached only when nothing was thrown; an exception of another type passes the
            // handler below and fails the test in GoogleTest.
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
