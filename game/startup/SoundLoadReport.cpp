/*
 * Groups failed sound loads by folder, so that one cause across many files gives one line. Files
 * are bucketed by their parent folder, and faults both by folder and by folder and reason. Each
 * fault is then visited in order and becomes part of a whole-folder line, part of a shared-reason
 * line, or a line of its own. The told set keeps a grouped line from repeating.
 */
#include "game/startup/SoundLoadReport.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/util/Files.h"

namespace Zelmo {
namespace {

// "data/sounds/hit.wav" gives "data/sounds"; a bare "hit.wav" gives an empty string, so files
// without a folder group together.
std::string folderOf(const std::string& file) { return std::filesystem::path(file).parent_path().string(); }

// A folder none of whose several files loaded, told in one line.
std::string folderLine(const std::string& folder, size_t fileCount, const std::vector<const SoundFault*>& faults) {
    const std::string count = std::to_string(fileCount);
    // A folder that cannot be read explains every failure at once, so its reason stands in for the
    // files' reasons.
    const std::string why = Util::folderFault(folder);
    if (!why.empty()) return folder + ": " + why + "; playing on without its " + count + " sounds";
    const bool oneReason = std::all_of(faults.begin(), faults.end(),
                                       [&](const SoundFault* each) { return each->reason == faults[0]->reason; });
    const std::string reasons =
        oneReason ? "each " + faults[0]->reason : "the first, " + faults[0]->file + ": " + faults[0]->reason;
    return folder + ": none of its " + count + " sounds could be loaded (" + reasons + "); playing on without them";
}

}  // namespace

std::vector<std::string> soundFaultLines(const std::vector<std::string>& files, const std::vector<SoundFault>& faults) {
    std::map<std::string, std::set<std::string>> filesOfFolder;
    for (const std::string& file : files) filesOfFolder[folderOf(file)].insert(file);
    std::map<std::string, std::set<std::string>> failedOfFolder;
    // The files of a folder left out for one reason, by folder and reason.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> failedForReason;
    for (const SoundFault& fault : faults) {
        failedOfFolder[folderOf(fault.file)].insert(fault.file);
        failedForReason[{folderOf(fault.file), fault.reason}].insert(fault.file);
    }

    std::vector<std::string> lines;
    // Folders, and folders with a reason, already told in a line of their own.
    std::set<std::pair<std::string, std::string>> told;
    for (const SoundFault& fault : faults) {
        const std::string folder = folderOf(fault.file);
        const std::set<std::string>& all = filesOfFolder[folder];
        // A whole-folder line needs at least two files, all of them failed; a folder's only file,
        // when it fails, falls through to the per-reason test.
        if (all.size() >= 2 && failedOfFolder[folder] == all) {
            if (!told.insert({folder, ""}).second) continue;
            std::vector<const SoundFault*> ofFolder;
            for (const SoundFault& each : faults) {
                if (folderOf(each.file) == folder) ofFolder.push_back(&each);
            }
            lines.push_back(folderLine(folder, all.size(), ofFolder));
            continue;
        }
        const size_t sharing = failedForReason[{folder, fault.reason}].size();
        // In a folder of 41 files with 35 failing for one reason, the first of those faults adds
        // "35 of its 41" and told skips the other 34.
        if (sharing < 2) {
            lines.push_back(fault.file + ": " + fault.reason + "; playing on without it");
        } else if (told.insert({folder, fault.reason}).second) {
            lines.push_back(folder + ": " + std::to_string(sharing) + " of its " + std::to_string(all.size()) +
                            " sounds could not be loaded (each " + fault.reason + "); playing on without them");
        }
    }
    return lines;
}

}  // namespace Zelmo
