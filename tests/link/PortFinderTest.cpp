/*
 * Checks how the card's device name is chosen: a nonempty setting comes first, then the first
 * listed port whose identity starts with a known vendor prefix, and finally /dev/ttyS0. The ports
 * are passed in as plain lists, so no hardware is needed. A separate test covers reading the
 * setting from the environment.
 */
#include "link/PortFinder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tq {
namespace {

TEST(FindCardPort, SettingThenVendorRulesInEnumerationOrderThenTheFirstSerialPort) {
    const std::vector<CPortIdentity> noMatch = {{"Prolific Technology Inc.", "/dev/ttyUSB0"},
                                                {"16550A UART", "/dev/ttyS1"}};
    // Two entries match here, and the answer must be the one listed first, not the one whose
    // vendor rule is better known.
    const std::vector<CPortIdentity> twoCards = {{"Generic", "/dev/ttyUSB0"},
                                                 {"CF-Serial_I-O rev B", "/dev/ttyUSB1"},
                                                 {"Quatech SSP-100", "/dev/ttyUSB2"}};
    // The first entry has no identity and the second matches but has no device name; neither may
    // stop the search before the third.
    const std::vector<CPortIdentity> unreadable = {
        {std::nullopt, "/dev/ttyUSB0"}, {"Quatech", ""}, {"Quatech DSP-200", "/dev/ttyUSB3"}};
    // One character short, different case, or a leading space: each must fail the prefix
    // comparison.
    const std::vector<CPortIdentity> nearMisses = {{"Quatec", "/dev/ttyUSB0"},
                                                   {"CF-Serial_I-", "/dev/ttyUSB1"},
                                                   {"quatech", "/dev/ttyUSB2"},
                                                   {" Quatech", "/dev/ttyUSB3"}};
    struct {
        const char* What;
        std::optional<std::string> Setting;
        std::vector<CPortIdentity> Ports;
        std::string Device;
    } const cases[] = {
        {"nothing at all", std::nullopt, {}, "/dev/ttyS0"},
        {"no matching identity", std::nullopt, noMatch, "/dev/ttyS0"},
        {"the earlier of two cards", std::nullopt, twoCards, "/dev/ttyUSB1"},
        {"unreadable identity or device name skipped", std::nullopt, unreadable, "/dev/ttyUSB3"},
        {"prefixes must match exactly", std::nullopt, nearMisses, "/dev/ttyS0"},
        {"the setting wins", std::string("/dev/pts/7"), twoCards, "/dev/pts/7"},
        {"an empty setting counts as none", std::string(""), twoCards, "/dev/ttyUSB1"},
    };
    for (const auto& c : cases) EXPECT_EQ(FindCardPort(c.Setting, c.Ports), c.Device) << c.What;
}

// The environment is shared by the whole process, so the variable is removed at the end and later
// tests do not inherit it. An empty value and a missing one both give nullopt.
TEST(FindCardPort, TheSettingComesFromTheEnvironment) {
    ::setenv(PORT_SETTING, "/dev/ttyUSB9", 1);
    EXPECT_EQ(PortSettingFromEnvironment(), std::optional<std::string>("/dev/ttyUSB9"));
    ::setenv(PORT_SETTING, "", 1);
    EXPECT_EQ(PortSettingFromEnvironment(), std::nullopt);
    ::unsetenv(PORT_SETTING);
    EXPECT_EQ(PortSettingFromEnvironment(), std::nullopt);
}

}  // namespace
}  // namespace tq
