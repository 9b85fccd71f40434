/*
 * Checks what Screenshot::writePng leaves on disk, with a small picture built in memory and a
 * scratch directory held by the fixture. A test puts something at the target path, calls writePng,
 * then compares its result with the bytes of the target and the list of names in the directory.
 * That list is what gives away a temporary file left behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/gl/Screenshot.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Writing the PNG needs no window: these run on a picture made in memory.
class ScreenshotFile : public ::testing::Test {
protected:
    const test_support::ScratchDir scratch{"screenshot"};
    const fs::path& dir = scratch.path();
    platform::TextureImage image{64, 32, 4};

    void SetUp() override {
        for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = std::uint8_t(i);
    }

    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        return found;
    }
};

TEST_F(ScreenshotFile, ReplacesAnOldPictureWholeAndLeavesNothingBeside) {
    const fs::path png = dir / "table.png";
    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // writePng runs.
    std::ofstream(png) << "an older picture";
    ASSERT_TRUE(platform::Screenshot::writePng(png.string(), image));
    // A PNG file starts with the byte 0x89 and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(read(png).substr(1, 3), "PNG");
    EXPECT_EQ(names(), std::vector<std::string>{"table.png"});
}

// A full disk, imitated by a cap on the size of files this process may write.
TEST_F(ScreenshotFile, AFailedWriteKeepsTheOldPictureAndLeavesNoTemporaryFile) {
    const fs::path png = dir / "table.png";
    std::ofstream(png) << "an older picture";
    // The cap and the ignored signal hold for the child process alone, so the parent and the later
    // tests can still write freely.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process; ignored, it lets the write past 100 bytes fail with
        // an error that writePng can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        ::_exit(platform::Screenshot::writePng(png.string(), image) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The child exits with 0 when writePng returned false.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(read(png), "an older picture");
    EXPECT_EQ(names(), std::vector<std::string>{"table.png"});
}

TEST_F(ScreenshotFile, SomethingThatIsNotAFileIsNeverReplaced) {
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    for (const fs::path& target : {dir / "folder", dir / "pipe"}) {
        EXPECT_FALSE(platform::Screenshot::writePng(target.string(), image)) << target;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_EQ(names().size(), 2u);
    // Devices: a write that goes nowhere or always fails is no picture saved, and the node stays.
    for (const char* device : {"/dev/full", "/dev/null"}) {
        EXPECT_FALSE(platform::Screenshot::writePng(device, image)) << device;
        EXPECT_TRUE(fs::is_character_file(device)) << device;
    }
}

}  // namespace
