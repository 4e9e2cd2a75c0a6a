/*
 * Creates the out file through Util::createEmptyFile, passing a check that receives each opened
 * descriptor and its name. The check asks ownFileAt first, then compares against the settings
 * file, and any non-empty answer, ending in kOwnFile, refuses the file.
 */
#include "game/startup/OutFile.h"

#include <sys/stat.h>

#include "engine/util/FileIdentity.h"
#include "engine/util/Files.h"
#include "game/config/OwnFiles.h"

namespace Zelmo {
namespace {

const std::string kOwnFile = "; the out file must be a file of its own";

// The settings are the player's file, which the game does not remember among those it reads.
bool isSettings(int file, const std::string& settingsPath) {
    struct stat status {};
    Util::FileId settings;
    // Compares the open descriptor's identity with the settings path's; when either lookup fails
    // the answer is false, and the file is not refused on this ground.
    return ::fstat(file, &status) == 0 && Util::fileId(settingsPath, settings) && settings == Util::idOf(status);
}

}  // namespace

int createOutFile(const std::string& out, const std::string& configName, const std::string& settingsPath,
                  std::string& reason) {
    return Util::createEmptyFile(
        out,
        [&](int file, const std::string& name) {
            const std::string own = ownFileAt(file, name, configName);
            if (!own.empty()) return own + kOwnFile;
            return isSettings(file, settingsPath) ? "the game's settings file" + kOwnFile : "";
        },
        reason);
}

}  // namespace Zelmo
