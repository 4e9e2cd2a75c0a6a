#include "engine/util/FileIdentity.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <utility>

namespace Util {
namespace {

namespace fs = std::filesystem;

using Identity = std::pair<dev_t, ino_t>;

bool identityOf(const fs::path& path, Identity& identity) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    identity = {status.st_dev, status.st_ino};
    return true;
}

// Where opening the name would land: its own links followed even when their file is not there
// (as opening it to write would make that file), then every link on the way. The kernel's limit
// on links in a row bounds the walk.
fs::path destination(const std::string& path) {
    constexpr int kMostLinks = 40;
    std::error_code error;
    fs::path at = fs::absolute(path, error);
    for (int links = 0; links < kMostLinks && fs::is_symlink(fs::symlink_status(at, error)); ++links) {
        const fs::path target = fs::read_symlink(at, error);
        if (error) break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    const fs::path resolved = fs::weakly_canonical(at, error);
    return error ? at.lexically_normal() : resolved;
}

// Every file and folder in and below the folder, the folder itself among them, links followed;
// a folder met again through a link is not walked twice.
std::set<Identity> contentsOf(const std::string& folder) {
    std::set<Identity> contents;
    Identity identity;
    if (!identityOf(folder, identity)) return contents;
    contents.insert(identity);
    std::error_code error;
    const auto options =
        fs::directory_options::follow_directory_symlink | fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, error), end; !error && it != end; it.increment(error)) {
        if (!identityOf(it->path(), identity)) continue;
        const bool seen = !contents.insert(identity).second;
        if (seen && it->is_directory(error)) it.disable_recursion_pending();
    }
    return contents;
}

}  // namespace

bool sameFile(const std::string& first, const std::string& second) {
    Identity firstIdentity, secondIdentity;
    if (identityOf(first, firstIdentity) && identityOf(second, secondIdentity)) return firstIdentity == secondIdentity;
    return destination(first) == destination(second);
}

bool leadsIntoFolder(const std::string& path, const std::string& folder) {
    const std::set<Identity> contents = contentsOf(folder);
    Identity identity;
    if (identityOf(path, identity)) return contents.count(identity) > 0;
    return identityOf(destination(path).parent_path(), identity) && contents.count(identity) > 0;
}

bool fileId(const std::string& path, FileId& id) { return identityOf(path, id); }

}  // namespace Util
