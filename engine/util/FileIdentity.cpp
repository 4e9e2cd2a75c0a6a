#include "engine/util/FileIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <set>
#include <utility>

namespace Util {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one path.
constexpr int kMostLinks = 40;

// Where opening the name would land: its own links followed even when their file is not there
// (as opening it to write would make that file), then every link on the way.
fs::path destination(const std::string& path) {
    std::error_code error;
    const fs::path at = linkEnd(fs::absolute(path, error).string());
    const fs::path resolved = fs::weakly_canonical(at, error);
    return error ? at.lexically_normal() : resolved;
}

// Every file and folder in and below the folder, the folder itself among them, links followed;
// a folder met again through a link is not walked twice.
std::set<FileId> contentsOf(const std::string& folder) {
    std::set<FileId> contents;
    FileId identity;
    if (!fileId(folder, identity)) return contents;
    contents.insert(identity);
    std::error_code error;
    const auto options =
        fs::directory_options::follow_directory_symlink | fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, error), end; !error && it != end; it.increment(error)) {
        if (!fileId(it->path(), identity)) continue;
        const bool seen = !contents.insert(identity).second;
        if (seen && it->is_directory(error)) it.disable_recursion_pending();
    }
    return contents;
}

}  // namespace

bool sameFile(const std::string& first, const std::string& second) {
    FileId firstIdentity, secondIdentity;
    if (fileId(first, firstIdentity) && fileId(second, secondIdentity)) return firstIdentity == secondIdentity;
    return destination(first) == destination(second);
}

bool leadsIntoFolder(const std::string& path, const std::string& folder) {
    const std::set<FileId> contents = contentsOf(folder);
    FileId identity;
    if (fileId(path, identity)) return contents.count(identity) > 0;
    return fileId(destination(path).parent_path(), identity) && contents.count(identity) > 0;
}

bool fileId(const std::string& path, FileId& id) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    id = {status.st_dev, status.st_ino};
    return true;
}

bool isLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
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
