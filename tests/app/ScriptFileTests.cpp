/*
 * Loads input scripts from real paths and checks what comes back: either a parsed script or a
 * one-line error text. The fixture gives each test an empty folder of its own, and the tests put a
 * pipe, an oversized file or an empty file there before loading. Refusals are compared by
 * fragments of their text, which must quote the path in printable form.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/InputScript.h"

namespace {

namespace fs = std::filesystem;

class ScriptFile : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("script-file-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left: mkfifo fails on a path that already
        // exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // An empty result means the script loaded, since only the error alternative yields text.
    static std::string errorOf(const std::string& path) {
        auto loaded = InputScript::load(path);
        const auto* error = std::get_if<std::string>(&loaded);
        return error ? *error : std::string();
    }
};

// Only a regular file is a script: anything else is refused at once, without reading from it
// (a device that never ends, a pipe with nobody writing, a folder, the process's own memory).
TEST_F(ScriptFile, WhatIsNotARegularFileIsRefusedInOneLine) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // /proc/self/mem counts as a regular file, so it is expected to fail as unreadable instead.
    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {"/dev/zero", "is not a regular file"},
        {"/dev/urandom", "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {(dir / "pipe").string(), "is not a regular file"},
        {dir.string(), "is not a regular file"},
        {"/proc/self/mem", "cannot read"},
        {(dir / "missing.txt").string(), "cannot read"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf(c.path);
        EXPECT_NE(error.find("input script '" + c.path + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(ScriptFile, AFileLargerThanAnyScriptIsRefused) {
    const fs::path big = dir / "big.txt";
    {
        // The inner scope closes the stream, so every byte is on disk before the load.
        std::ofstream out(big);
        const std::string line = "+1 power 0.5\n";
        // Stops at the first whole line past the limit.
        for (std::size_t written = 0; written <= InputScript::kMaxBytes; written += line.size())
            out << line;
    }
    const std::string error = errorOf(big.string());
    EXPECT_NE(error.find("is larger than"), std::string::npos) << error;

    // Just under the limit is still a script.
    fs::resize_file(big, InputScript::kMaxBytes - InputScript::kMaxBytes % 13);
    EXPECT_EQ(errorOf(big.string()), "");
}

TEST_F(ScriptFile, AnEmptyFileIsAnEmptyScript) {
    std::ofstream(dir / "empty.txt").close();
    auto loaded = InputScript::load((dir / "empty.txt").string());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InputScript>>(loaded));
    EXPECT_TRUE(std::get<std::unique_ptr<InputScript>>(loaded)->finished());
}

// Control bytes are written out; letters of other languages are not.
TEST_F(ScriptFile, APathIsShownPrintable) {
    // The last \xC3 starts a two-byte letter that never ends, so it is escaped, while the complete
    // \xC3\xA9 stays.
    const std::string error = errorOf((dir / "jos\xC3\xA9\x1b[2J\xC3").string());
    EXPECT_NE(error.find("jos\xC3\xA9\\x1B[2J\\xC3'"), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
}

}  // namespace
