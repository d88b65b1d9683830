#pragma once
// Whether the tests run with the superuser's rights, which no permission bit denies.
#include <unistd.h>

namespace testsupport {

inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

} // namespace testsupport
