// What the driver's files share among themselves: nothing here is for the tests.
#pragma once

#include "tests/e2e/driver/driver.h"

#include <stdexcept>
#include <string>

namespace e2e::internal {

// A failure of a Windows call, with the error it left.
inline std::runtime_error Failure(const std::string& what) {
    return std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

} // namespace e2e::internal
