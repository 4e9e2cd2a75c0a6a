#include "engine/util/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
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

// Whether the gate remembers a file it opens as one the game reads.
enum class Reader { Game, Player };

// Opens what the gate and the check let through; -1, with the reason, otherwise.
int openChecked(const std::string& path, size_t limit, Reader reader, const FileCheck& check, struct stat& status,
                std::string& reason) {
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
    if (reader == Reader::Game && S_ISREG(status.st_mode)) rememberReadFile(file.get());
    reason = check ? check(file.get(), "") : "";
    if (reason.empty()) reason = refusal(status, limit);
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
bool readThroughGate(const std::string& path, size_t limit, Reader reader, const FileCheck& check, Bytes& contents,
                     std::string& reason) {
    struct stat status {};
    const Descriptor file(openChecked(path, limit, reader, check, status, reason));
    if (file.get() < 0) return false;
    return readAll(file.get(), limit, size_t(status.st_size), contents, reason);
}

}  // namespace

int openFile(const std::string& path, size_t limit, std::string& reason) {
    struct stat status {};
    Descriptor file(openChecked(path, limit, Reader::Game, {}, status, reason));
    if (file.get() >= 0 && status.st_size == 0) reason = kEmptyFile;
    return reason.empty() ? file.release() : -1;
}

bool readFile(const std::string& path, size_t limit, std::string& contents, std::string& reason) {
    return readThroughGate(path, limit, Reader::Game, {}, contents, reason);
}

bool readFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& reason) {
    return readThroughGate(path, limit, Reader::Game, {}, bytes, reason);
}

bool readPlayersFile(const std::string& path, size_t limit, const FileCheck& check, std::string& contents,
                     std::string& reason) {
    return readThroughGate(path, limit, Reader::Player, check, contents, reason);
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

// Names tried beside a file before replacing it is given up: each is taken only by a file left
// by a run of the same process number, or by another thread writing the same file.
constexpr int kMostAttempts = 100;

bool writeAll(int descriptor, const std::string& contents) {
    for (size_t written = 0; written < contents.size();) {
        const ssize_t count = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) written += size_t(count);
    }
    return true;
}

// A file size limit (ulimit -f) stops a process that writes past it, unless the signal is
// ignored: then the write fails, and the player is told why as for a full disk.
void writeFailsPastTheSizeLimit() {
    static const bool s_ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)s_ignored;
}

// A file made afresh beside `name` in the folder, by a name nothing had, open for writing:
// exclusive and never following a link, so nothing there is written through or removed. -1 when
// it cannot be made.
int freshFile(int folder, const std::string& name, std::string& made) {
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        made = replacementName(name, attempt);
        const int descriptor =
            ::openat(folder, made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// Writes the contents to the file made beside `name` and gives it the old file's permissions: a
// player who made the file read-only keeps it so.
bool writeFresh(int file, const std::string& contents, const struct stat* old) {
    if (!writeAll(file, contents) || ::fsync(file) != 0) return false;
    return !old || !S_ISREG(old->st_mode) || ::fchmod(file, old->st_mode & 07777) == 0;
}

// For writing, never waiting on a FIFO without a reader.
constexpr int kOutFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Opens the file by that path, or makes it when nothing is there: through a link that leads
// nowhere, at the link's end, followed once by hand. Made exclusively and never through a link
// met there, so what is made is known to be new: `made` is its name in the folder open as
// `folder`, which the caller closes. A name not there yet is shown to the check in that folder
// before anything is made, so nothing is made among the game's own files even for a moment (a
// game reading its data folder then would meet it); `refusal` is then the check's reason. -1,
// with errno or the refusal, when it can be neither opened nor made.
int openOrMake(const std::string& path, const FileCheck& check, int& folder, std::string& made, std::string& refusal) {
    const int opened = ::open(path.c_str(), kOutFlags);
    if (opened >= 0 || errno != ENOENT) return opened;
    const auto [folderPath, name] = folderAndName(linkEnd(path));
    folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
    refusal = check ? check(folder, name) : "";
    if (!refusal.empty()) return -1;
    const int fresh = ::openat(folder, name.c_str(), kOutFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fresh >= 0) made = name;
    return fresh;
}

// Takes away the file made by that name, unless the name leads to another by now.
void removeMade(int folder, const std::string& made, const struct stat& status) {
    struct stat there {};
    if (::fstatat(folder, made.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && idOf(there) == idOf(status)) {
        ::unlinkat(folder, made.c_str(), 0);
    }
}

}  // namespace

std::pair<std::string, std::string> folderAndName(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

int createEmptyFile(const std::string& path, const FileCheck& check, std::string& reason) {
    reason.clear();
    int madeIn = -1;
    std::string made;
    Descriptor file(openOrMake(path, check, madeIn, made, reason));
    const int error = errno;
    const Descriptor folder(madeIn);
    if (!reason.empty()) return -1;
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        reason = creationReason(file.get() < 0 ? error : errno);
        return -1;
    }
    reason = check ? check(file.get(), "") : "";
    if (!reason.empty()) {
        if (!made.empty()) removeMade(folder.get(), made, status);
        return -1;
    }
    if (S_ISREG(status.st_mode) && ::ftruncate(file.get(), 0) != 0) {
        reason = systemReason(errno);
        return -1;
    }
    return file.release();
}

std::string replacementName(const std::string& name, int attempt) {
    return name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

bool replaceFile(const std::string& linkOrFile, const std::string& contents, const FileCheck& check,
                 std::string& reason) {
    writeFailsPastTheSizeLimit();
    const std::string path = linkEnd(linkOrFile);
    const auto [folderPath, name] = folderAndName(path);
    const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        reason = path + ": " + creationReason(errno);
        return false;
    }
    struct stat old {};
    const bool hasOld = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (hasOld && S_ISDIR(old.st_mode)) {
        reason = path + ": a folder";
        return false;
    }
    std::string made;
    Descriptor file(freshFile(folder.get(), name, made));
    if (file.get() < 0) {
        reason = path + ": " + creationReason(errno);
        return false;
    }
    bool done = writeFresh(file.get(), contents, hasOld ? &old : nullptr);
    if (::close(file.release()) != 0) done = false;
    if (!done) reason = path + ": " + systemReason(errno);
    const std::string refusal = done && check ? check(folder.get(), name) : "";
    if (!refusal.empty()) {
        done = false;
        reason = path + ": " + refusal;
    }
    if (done && ::renameat(folder.get(), made.c_str(), folder.get(), name.c_str()) != 0) {
        done = false;
        reason = path + ": " + systemReason(errno);
    }
    if (!done) ::unlinkat(folder.get(), made.c_str(), 0);
    return done;
}

}  // namespace Util
