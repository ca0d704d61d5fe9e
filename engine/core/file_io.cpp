#include "engine/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Only regular files: a folder reads as nothing, a device such as /dev/zero never ends and a pipe
    // blocks until someone writes to it.
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

bool IsReadableRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

std::optional<std::string> KeepAside(const std::string& path, const std::string& suffix, std::string* error) {
    for (int n = 1; n <= 1000; ++n) {
        std::string kept = path + suffix + (n == 1 ? "" : "." + std::to_string(n));
        // A hard link is made only where no file of that name exists, so nothing kept is replaced.
        if (::link(path.c_str(), kept.c_str()) == 0) {
            ::unlink(path.c_str());
            return kept;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: rename, after checking the name is free.
        struct stat st {};
        if (::lstat(kept.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), kept.c_str()) == 0) return kept;
        if (error) *error = "cannot move " + path + " to " + kept + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (error) *error = "a thousand copies of " + path + " are kept already";
    return std::nullopt;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

void SyncParentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string temp = path + ".tmp";
    // Whatever has the temporary's name (a file left by a crash, a planted link) goes; unlinking a link
    // removes the link, not its target. Then the file is made new, refusing to follow a link.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp);
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            bool r = Fail(error, "cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return r;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        bool r = Fail(error, "cannot flush " + temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    }
    if (::close(fd) != 0) {
        bool r = Fail(error, "cannot close " + temp);
        ::unlink(temp.c_str());
        return r;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        bool r = Fail(error, "cannot replace " + path);
        ::unlink(temp.c_str());
        return r;
    }
    SyncParentFolder(path);
    return true;
}

}  // namespace engine
