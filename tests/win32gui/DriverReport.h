// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>

namespace veltra::guitest {

// What a GUI driver saw, one line a check ("ok" or "FAIL"), and its verdict as an exit code.
class DriverReport {
public:
    bool Check(bool condition, const std::string& what) {
        std::printf("%s %s\n", condition ? "ok  " : "FAIL", what.c_str());
        std::fflush(stdout);
        if (!condition) ++m_failures;
        return condition;
    }
    int Finish() const {
        std::printf("%s: %d failure(s)\n", m_failures == 0 ? "PASSED" : "FAILED", m_failures);
        return m_failures == 0 ? 0 : 1;
    }

private:
    int m_failures = 0;
};

}  // namespace veltra::guitest
