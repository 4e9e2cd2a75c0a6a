#include "engine/util/FileIdentity.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <tuple>

namespace Util {
namespace {

// The kernel's own limit on links followed in one path.
constexpr int kMostLinks = 40;

// A file's device and inode, and when it was made (0 where the file system does not tell).
using ReadId = std::tuple<dev_t, ino_t, int64_t, uint32_t>;

bool readIdAt(int folder, const char* name, int flags, ReadId& id) {
    struct statx status {};
    if (::statx(folder, name, flags | AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0) return false;
    const bool made = (status.stx_mask & STATX_BTIME) != 0;
    id = {makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino, made ? status.stx_btime.tv_sec : 0,
          made ? status.stx_btime.tv_nsec : 0};
    return true;
}

struct ReadFiles {
    std::mutex guard;
    std::set<ReadId> ids;
};

ReadFiles& readFiles() {
    static ReadFiles s_files;
    return s_files;
}

bool isLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Calls `each` with the name of every entry of the folder open as `folder`, which it closes.
template <typename Each>
void forEachEntry(int folder, Each each) {
    DIR* entries = ::fdopendir(folder);
    if (!entries) {
        ::close(folder);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) each(entry->d_name);
    }
    ::closedir(entries);
}

int openFolderAt(int folder, const char* name) {
    return ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
}

// The files a linked folder holds, one level: the folder is not the game's own to walk.
void addLinkedFolder(int folder, FolderContents& contents) {
    forEachEntry(folder, [&](const char* name) {
        struct stat status {};
        if (::fstatat(folder, name, &status, 0) == 0 && S_ISREG(status.st_mode)) contents.files.insert(idOf(status));
    });
}

// Folders within are reached only through their own names, never a link, so the walk ends where
// the folder's own tree does.
void addFolder(int folder, FolderContents& contents) {
    forEachEntry(folder, [&](const char* name) {
        struct stat own {};
        struct stat status {};
        if (::fstatat(folder, name, &own, AT_SYMLINK_NOFOLLOW) != 0 || ::fstatat(folder, name, &status, 0) != 0) {
            return;
        }
        if (S_ISREG(status.st_mode)) contents.files.insert(idOf(status));
        if (!S_ISDIR(status.st_mode)) return;
        const int inner = openFolderAt(folder, name);
        if (inner < 0) return;
        if (S_ISLNK(own.st_mode)) {
            addLinkedFolder(inner, contents);
        } else if (contents.folders.insert(idOf(status)).second) {
            addFolder(inner, contents);
        } else {
            ::close(inner);
        }
    });
}

}  // namespace

bool fileId(const std::string& path, FileId& id) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    id = idOf(status);
    return true;
}

void rememberReadFile(int file) {
    ReadId id;
    if (!readIdAt(file, "", 0, id)) return;
    ReadFiles& files = readFiles();
    const std::lock_guard<std::mutex> lock(files.guard);
    files.ids.insert(id);
}

bool isReadFile(int folder, const std::string& name) {
    ReadId id;
    if (!readIdAt(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, id)) return false;
    ReadFiles& files = readFiles();
    const std::lock_guard<std::mutex> lock(files.guard);
    return files.ids.count(id) > 0;
}

FolderContents folderContents(const std::string& folder) {
    FolderContents contents;
    const int top = openFolderAt(AT_FDCWD, folder.c_str());
    struct stat status {};
    if (top < 0) return contents;
    if (::fstat(top, &status) != 0) {
        ::close(top);
        return contents;
    }
    contents.folders.insert(idOf(status));
    addFolder(top, contents);
    return contents;
}

std::string linkEnd(const std::string& path) {
    std::string at = path;
    for (int links = 0; links < kMostLinks && isLink(at); ++links) {
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length <= 0) break;
        target.resize(size_t(length));
        const size_t slash = at.rfind('/');
        at = target[0] == '/' || slash == std::string::npos ? target : at.substr(0, slash + 1) + target;
    }
    return at;
}

}  // namespace Util
