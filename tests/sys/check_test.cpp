/*
 * Death tests for TAVLO_CHECK and TAVLO_UNREACHABLE that match the message each writes as it
 * stops, plus a test that a holding TAVLO_CHECK never evaluates its detail.
 */
#include "sys/check.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tavlo::sys {
namespace {

// The message names the file and line of the check itself, so a crash report points at the broken rule.
std::string located(int line, std::string_view message) {
    // EXPECT_DEATH takes a regular expression, hence the escaped dot.
    return "check_test\\.cpp:" + std::to_string(line) + ": " + std::string(message) + "\n";
}

TEST(CheckDeathTest, AFailedCheckWritesItsPlaceAndMessage) {
    // __LINE__ + 1 is the line of the check below, which the message must name.
    const int line = __LINE__ + 1;
    EXPECT_DEATH(TAVLO_CHECK(1 + 1 == 3, "sums are off"), located(line, "sums are off"));
}

TEST(CheckDeathTest, TheValueThatBrokeTheRuleFollowsTheMessage) {
    const std::string name = "open-file";
    const int line = __LINE__ + 1;
    EXPECT_DEATH(TAVLO_CHECK(name.empty(), "action registered twice", name),
                 located(line, "action registered twice: open-file"));
}

TEST(CheckDeathTest, UnreachableAlwaysStops) {
    const int line = __LINE__ + 1;
    EXPECT_DEATH(TAVLO_UNREACHABLE("unknown language"), located(line, "unknown language"));
}

TEST(Check, AHoldingCheckDoesNotEvaluateItsDetail) {
    int detail_reads = 0;
    const auto detail = [&] {
        ++detail_reads;
        return std::string_view("never");
    };
    // The condition holds, so detail() must not run and detail_reads stays 0.
    TAVLO_CHECK(detail_reads == 0, "a holding check runs on", detail());
    EXPECT_EQ(detail_reads, 0);
}

} // namespace
} // namespace tavlo::sys
