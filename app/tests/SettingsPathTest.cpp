#include "app/SettingsPath.h"

#include <gtest/gtest.h>

TEST(SettingsPath, ReplacesTheExtensionBesideTheExecutable) {
  EXPECT_EQ(SettingsPathFor("/opt/kv/kelvane"), "/opt/kv/kelvane.ini");
  EXPECT_EQ(SettingsPathFor("/opt/kv/kelvane.bin"), "/opt/kv/kelvane.ini");
  EXPECT_EQ(SettingsPathFor("/opt/k.v/tool.x.y"), "/opt/k.v/tool.x.ini");
}
