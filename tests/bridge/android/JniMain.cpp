// One Java VM for the whole test process: a VM cannot start twice in one.
#include <gtest/gtest.h>

#include <iostream>

#include "app/JniTestHost.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string error;
  if (!orv::StartJniTestVm(error)) {
    std::cerr << "no Java VM: " << error << '\n';
    return 1;
  }
  return RUN_ALL_TESTS();
}
