/*
 * Checks that Reset gives back the same values after the setters have changed them, the device
 * identifier included.
 */
#include "engine/SystemInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemInfo, ResetRestoresTheSameDeviceEverywhere) {
    SystemInfo::Reset();
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(32u, id.size());
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_GT(SystemInfo::processorCount(), 0);

    // None of these equals what is expected after the Reset, so a field it skipped would show: 2
    // against 8 processors, for instance.
    SystemInfo::set_deviceUniqueIdentifier("other");
    SystemInfo::set_processorCount(2);
    SystemInfo::set_supportsImageEffects(false);
    SystemInfo::set_timeZoneName("Asia/Shanghai");
    SystemInfo::Reset();
    EXPECT_EQ(id, SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(8, SystemInfo::processorCount());
    EXPECT_TRUE(SystemInfo::supportsImageEffects());
    EXPECT_EQ("UTC", SystemInfo::timeZoneName());
}

}  // namespace
}  // namespace engine
