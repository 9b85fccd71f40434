#pragma once
// An empty directory of the running test's own under the system's temporary folder, gone with
// it. Named after the process as well as the test, so that the suites of other builds running
// on the machine at the same time never write in it or delete it under the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace test_support {

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix)
        : path_(std::filesystem::path(::testing::TempDir()) /
                (prefix + "-" + std::to_string(::getpid()) + "-" + testName())) {
        clear();
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    // Empties it again, as it was when made.
    void clear() {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }

private:
    // A parameterised test's name ends in "/<index>": one folder, not a folder within one.
    static std::string testName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    std::filesystem::path path_;
};

}  // namespace test_support
