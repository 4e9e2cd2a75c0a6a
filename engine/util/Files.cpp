#include "engine/util/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/util/FileIdentity.h"

namespace Util {
namespace {

// The system's reason in the words of the game's other reasons: lower case, "a folder" for one.
std::string systemReason(int error) {
    if (error == EISDIR) return "a folder";
    std::string reason = std::strerror(error);
    if (!reason.empty()) reason[0] = char(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

// Why nothing can be opened by a name the system does not find (ENOENT) or whose links go round
// for ever (ELOOP): a link there that leads nowhere is told apart from no file at all.
std::string absenceReason(const std::string& path, int error) {
    if (error == ELOOP) return kLinkLoop;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) return kDanglingLink;
    return kMissingFile;
}

// Why a file cannot be made: when it is not there, a folder on its way is missing.
std::string creationReason(int error) {
    if (error == ENOENT) return "no such folder";
    if (error == ENXIO) return "a FIFO that nothing reads";
    return systemReason(error);
}

std::string sizeText(size_t bytes) {
    if (bytes % FileLimit::kMiB == 0) return std::to_string(bytes / FileLimit::kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string tooLarge(size_t limit) { return "larger than " + sizeText(limit); }

class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_descriptor; }
    int release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor;
};

// Why a file is not read, from what it is; empty when it is read. An empty file is known only
// once read: some (those in /proc) tell no size and yet hold text.
std::string refusal(const struct stat& status, size_t limit) {
    if (S_ISDIR(status.st_mode)) return "a folder";
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    if (uintmax_t(status.st_size) > limit) return tooLarge(limit);
    return "";
}

// Opens what the gate lets through; -1, with the reason, otherwise.
int openChecked(const std::string& path, size_t limit, struct stat& status, std::string& reason) {
    // Not blocking: opening a FIFO would otherwise wait for a writer that may never come.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        reason = errno == ENOENT || errno == ELOOP ? absenceReason(path, errno) : systemReason(errno);
        return -1;
    }
    if (::fstat(file.get(), &status) != 0) {
        reason = systemReason(errno);
        return -1;
    }
    reason = refusal(status, limit);
    if (!reason.empty()) return -1;
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        reason = systemReason(errno);
        return -1;
    }
    return file.release();
}

// Reads to the end, never more than limit + 1 bytes: a file that grew past the limit since it
// was looked at is still refused, and one that shrank (or, as in /proc, tells no size) is read
// as it is.
template <typename Bytes>
bool readAll(int descriptor, size_t limit, size_t expected, Bytes& contents, std::string& reason) {
    contents.clear();
    contents.resize(expected);
    size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            if (filled > limit) {
                reason = tooLarge(limit);
                return false;
            }
            contents.resize(std::min(limit + 1, filled + (size_t(1) << 16)));
        }
        const ssize_t count = ::read(descriptor, &contents[filled], contents.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            reason = systemReason(errno);
            return false;
        }
        if (count == 0) break;
        filled += size_t(count);
    }
    contents.resize(filled);
    if (filled == 0) reason = kEmptyFile;
    return filled > 0;
}

template <typename Bytes>
bool readThroughGate(const std::string& path, size_t limit, Bytes& contents, std::string& reason) {
    struct stat status {};
    const Descriptor file(openChecked(path, limit, status, reason));
    if (file.get() < 0) return false;
    return readAll(file.get(), limit, size_t(status.st_size), contents, reason);
}

}  // namespace

int openFile(const std::string& path, size_t limit, std::string& reason) {
    struct stat status {};
    Descriptor file(openChecked(path, limit, status, reason));
    if (file.get() >= 0 && status.st_size == 0) reason = kEmptyFile;
    return reason.empty() ? file.release() : -1;
}

bool readFile(const std::string& path, size_t limit, std::string& contents, std::string& reason) {
    return readThroughGate(path, limit, contents, reason);
}

bool readFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& reason) {
    return readThroughGate(path, limit, bytes, reason);
}

size_t fileSize(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return size_t(status.st_size);
}

bool pathExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string folderFault(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ELOOP ? absenceReason(path, errno) : systemReason(errno);
    }
    if (!S_ISDIR(status.st_mode)) return "not a folder";
    if (::access(path.c_str(), R_OK | X_OK) != 0) return systemReason(errno);
    return "";
}

namespace {

bool writeAll(int descriptor, const std::string& contents) {
    for (size_t written = 0; written < contents.size();) {
        const ssize_t count = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) written += size_t(count);
    }
    return true;
}

// A player who made the file read-only keeps it so.
bool takeModeOf(int descriptor, const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return true;
    return ::fchmod(descriptor, old.st_mode & 07777) == 0;
}

// A file the player keeps elsewhere through a link stays there, and the link stays a link, also
// when the file is not made yet.
std::string linkedFile(const std::string& path) {
    if (!isLink(path)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return linkEnd(path);
    const std::string target = resolved;
    std::free(resolved);
    return target;
}

// A file made afresh by that name, open for writing. Whatever was left there (an old file, a FIFO,
// a link to anywhere) is removed, never written through: a link would carry the writing into the
// file it leads to, and the rename after it would put the link itself in the file's place. A
// folder there is not the game's to remove. -1, with the reason naming the file, when it cannot be.
int freshFile(const std::string& path, std::string& reason) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            reason = path + ": a folder";
            return -1;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            reason = path + ": " + systemReason(errno);
            return -1;
        }
    }
    // Exclusive: anything put there since is refused, not followed.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) reason = path + ": " + creationReason(errno);
    return descriptor;
}

}  // namespace

std::string missingLinkTarget(const std::string& path) {
    if (!isLink(path)) return "";
    const std::string end = linkEnd(path);
    return pathExists(end) ? "" : end;
}

int createEmptyFile(const std::string& path, std::string& reason) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (descriptor < 0) reason = creationReason(errno);
    return descriptor;
}

std::string replacementName(const std::string& path) { return linkedFile(path) + ".tmp"; }

bool replaceFile(const std::string& linkOrFile, const std::string& contents, std::string& reason) {
    const std::string path = linkedFile(linkOrFile);
    const std::string temporary = replacementName(linkOrFile);
    const int descriptor = freshFile(temporary, reason);
    if (descriptor < 0) return false;
    bool done = writeAll(descriptor, contents) && ::fsync(descriptor) == 0 && takeModeOf(descriptor, path);
    if (!done) reason = temporary + ": " + systemReason(errno);
    if (::close(descriptor) != 0 && done) {
        done = false;
        reason = temporary + ": " + systemReason(errno);
    }
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        done = false;
        reason = path + ": " + systemReason(errno);
    }
    if (!done) ::unlink(temporary.c_str());
    return done;
}

}  // namespace Util
