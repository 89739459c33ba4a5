// SPDX-License-Identifier: MIT
// Random sessions with fixed seeds through the real main loop: users, careless users and full
// drawings, with the store, the mode and every colouring checked after each command.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "random/checker.h"
#include "random/generator.h"

namespace {

class RandomSessions : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomSessions, EndWithSalirAndHoldEveryCheck) {
    const uint64_t seed = GetParam();
    const RandomSession s = random_session(seed);
    const Verdict v = run_checked(s.script, "seed-" + std::to_string(seed) + ".mouse");
    const std::string again = "seed " + std::to_string(seed) + " (" + s.profile + "); again: random_sessions --seed " +
                              std::to_string(seed) + " --write FILE";
    EXPECT_TRUE(v.at_salir) << again;
    for (const std::string& f : v.faults) ADD_FAILURE() << f << "\n" << again;
}

// Seeds 1 ... 60: twenty of each profile.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessions, ::testing::Range<uint64_t>(1, 61));

// A few of them again with the exact colouring on.
class ExactRandomSessions : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ExactRandomSessions, EndWithSalirAndShowTheChromaticNumber) {
    const uint64_t seed = GetParam();
    const RandomSession s = random_session(seed);
    const Verdict v = run_checked(s.script, "seed-" + std::to_string(seed) + ".mouse", true);
    const std::string again = "seed " + std::to_string(seed) + " (" + s.profile +
                              ") with --exact; again: random_sessions --exact --seed " + std::to_string(seed);
    EXPECT_TRUE(v.at_salir) << again;
    EXPECT_GT(v.colourings, 0) << again;
    for (const std::string& f : v.faults) ADD_FAILURE() << f << "\n" << again;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExactRandomSessions, ::testing::Range<uint64_t>(1, 10));

TEST(RandomSession, SameSeedSameSession) {
    EXPECT_EQ(random_session(4).script, random_session(4).script);
    EXPECT_NE(random_session(4).script, random_session(7).script);
}

TEST(RandomSession, ASessionWithoutSalirFails) {
    const Verdict v = run_checked("click 160 425\nclick 300 200\nclick 160 425\n", "short.mouse");
    EXPECT_FALSE(v.at_salir);
    EXPECT_FALSE(v.ok());
    EXPECT_EQ(v.commands, 1);
}

}  // namespace
