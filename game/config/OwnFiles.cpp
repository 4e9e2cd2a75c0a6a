/*
 * Decides whether a file or folder is one of the game's own by comparing file identities
 * (Util::FileId), never names. It checks against the configuration under each of its names, the
 * data folder, the data folder's contents, and every file the game has read. ownFileOf opens the
 * path with O_PATH, or its parent folder when nothing is there, and passes that descriptor to
 * ownFileAt. Every check then works from what was opened.
 */
#include "game/config/OwnFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/util/FileIdentity.h"
#include "engine/util/Files.h"

namespace Zelmo {
namespace {

const std::string kDataFolder = "data";

// Whether the name in that folder is one the configuration is read by, made or not.
bool isConfigurationName(const struct stat& folder, const std::string& name, const std::string& configName) {
    for (const std::string& config : {configName, configName + ".fb", configName + ".json"}) {
        const auto [configFolder, configFile] = Util::folderAndName(config);
        Util::FileId id;
        if (configFile == name && Util::fileId(configFolder, id) && id == Util::idOf(folder)) return true;
    }
    return false;
}

// Matching is by identity, so a link or a hard link to the configuration counts as the
// configuration.
bool isConfiguration(const struct stat& file, const std::string& configName) {
    for (const std::string& config : {configName, configName + ".fb", configName + ".json"}) {
        Util::FileId id;
        if (Util::fileId(config, id) && id == Util::idOf(file)) return true;
    }
    return false;
}

}  // namespace

std::string ownFileAt(int folder, const std::string& name, const std::string& configName) {
    struct stat there {};
    // With an empty name this stats the descriptor itself. AT_SYMLINK_NOFOLLOW stops this call
    // from following a link found at `name`.
    const bool isThere = ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH) == 0;
    struct stat place {};
    // The folder's identity is needed only when a name is given: it judges the place a file would
    // be made.
    const bool inPlace = !name.empty() && ::fstat(folder, &place) == 0;
    if (!configName.empty()) {
        if ((isThere && isConfiguration(there, configName)) ||
            (inPlace && isConfigurationName(place, name, configName))) {
            return "the game's configuration";
        }
    }
    Util::FileId data;
    // Here the target is the data folder itself.
    if (isThere && Util::fileId(kDataFolder, data) && data == Util::idOf(there)) return "the game's data folder";
    const Util::FolderContents contents = Util::folderContents(kDataFolder);
    const auto isIn = [](const std::set<Util::FileId>& ids, const struct stat& status) {
        return ids.count(Util::idOf(status)) > 0;
    };
    // A name that does not exist yet counts as in the data folder when the folder it would be made
    // in is one of the data folder's folders.
    if ((isThere && (isIn(contents.files, there) || isIn(contents.folders, there))) ||
        (inPlace && isIn(contents.folders, place))) {
        return "in the game's data folder";
    }
    // Only regular files are checked against the files the game has read.
    if (isThere && S_ISREG(there.st_mode) && Util::isReadFile(folder, name)) return "a file the game reads";
    return "";
}

std::string ownFileOf(const std::string& path, const std::string& configName) {
    // O_PATH follows a link to its end. It fails when nothing is there, and then the parent folder
    // plus the last name are judged instead.
    int opened = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    std::string name;
    if (opened < 0) {
        const auto [folder, file] = Util::folderAndName(path);
        opened = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        name = file;
    }
    // Returns empty when not even the parent folder opens. Otherwise the descriptor is closed only
    // after ownFileAt is done with it.
    if (opened < 0) return "";
    const std::string own = ownFileAt(opened, name, configName);
    ::close(opened);
    return own;
}

}  // namespace Zelmo
