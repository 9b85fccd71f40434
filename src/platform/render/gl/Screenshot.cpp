#include "platform/render/gl/Screenshot.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/runtime/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

TextureImage Screenshot::capture(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    TextureImage image(width, height, 4);
    std::vector<std::uint8_t> rows(image.pixels.size());
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // The pack alignment and the read buffer keep these values afterwards; the read framebuffer
    // binding is put back below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    if (glGetError() != GL_NO_ERROR) return {};
    // The GL reads bottom row first.
    const std::size_t stride = std::size_t(width) * 4;
    // With a height of 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.pixels[std::size_t(y) * stride],
                    &rows[std::size_t(height - 1 - y) * stride], stride);
    return image;
}

namespace {

void append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

// Reads errno, so it must run straight after the failing call, before another call can change it.
std::string failed(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The file that writing to `path` should replace: through a symbolic link, the file it names.
std::string replacedFile(const std::string& path) {
    // A rename onto a link would replace the link itself, hence the look-up. If realpath cannot
    // resolve it, the path is returned unchanged.
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// A new hidden file beside `path`, named after it and this process; -1 when none can be made.
int createBeside(const std::string& path, std::string& made) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A char, not a one-letter string: GCC 12 at -O3 warns falsely here (-Wrestrict).
        made = (folder / ('.' + target.filename().string() + "." + std::to_string(::getpid()) +
                          "-" + std::to_string(attempt) + ".tmp"))
                   .string();
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// write may accept part of the data, so the loop goes on from what was taken and retries after a
// signal. A return of 0 sets no errno, so EIO is put there for failed to report.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

bool Screenshot::writePng(const std::string& path, const TextureImage& image, std::string* why) {
    const auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (image.empty() || (image.channels != 3 && image.channels != 4))
        return fail("there is no picture");
    const std::string target = replacedFile(path);
    // A device or a folder is never replaced, and a write to one saves no picture.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return fail("it is not a regular file");
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, image.channels,
                                image.pixels.data(), image.width * image.channels))
        return fail("the picture could not be encoded");
    // Written whole beside the target and renamed over it: an older picture stays as it was
    // until the new one is complete, whatever stops the write.
    std::string temporary;
    const int fd = createBeside(target, temporary);
    if (fd < 0) return fail(failed("cannot create a file there"));
    std::string error;
    // fsync comes before the rename so that the new name does not point to data still waiting to
    // reach the disk.
    if (!writeAll(fd, png) || ::fsync(fd) != 0) error = failed("cannot write");
    // The file is closed even after a failed write, and the first error is the one kept.
    if (::close(fd) != 0 && error.empty()) error = failed("cannot write");
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = failed("cannot put the picture in place");
    if (error.empty()) return true;
    ::unlink(temporary.c_str());
    return fail(error);
}

bool Screenshot::save(const std::string& path, int width, int height, Log* log) {
    const TextureImage image = capture(width, height);
    if (image.empty()) {
        if (log)
            log->error("screenshot: could not read the picture back (" + std::to_string(width) +
                       "x" + std::to_string(height) + ")");
        return false;
    }
    std::string why;
    if (!writePng(path, image, &why)) {
        if (log) log->error("screenshot: could not write " + path + ": " + why);
        return false;
    }
    return true;
}

}  // namespace platform
