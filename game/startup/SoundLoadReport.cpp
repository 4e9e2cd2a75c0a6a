#include "game/startup/SoundLoadReport.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/util/Files.h"

namespace Zelmo {
namespace {

std::string folderOf(const std::string& file) { return std::filesystem::path(file).parent_path().string(); }

// A folder none of whose several files loaded, told in one line.
std::string folderLine(const std::string& folder, size_t fileCount, const std::vector<const SoundFault*>& faults) {
    const std::string count = std::to_string(fileCount);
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
    for (const SoundFault& fault : faults) failedOfFolder[folderOf(fault.file)].insert(fault.file);

    std::vector<std::string> lines;
    std::set<std::string> told;
    for (const SoundFault& fault : faults) {
        const std::string folder = folderOf(fault.file);
        const std::set<std::string>& all = filesOfFolder[folder];
        if (all.size() < 2 || failedOfFolder[folder] != all) {
            lines.push_back(fault.file + ": " + fault.reason + "; playing on without it");
            continue;
        }
        if (!told.insert(folder).second) continue;
        std::vector<const SoundFault*> ofFolder;
        for (const SoundFault& each : faults) {
            if (folderOf(each.file) == folder) ofFolder.push_back(&each);
        }
        lines.push_back(folderLine(folder, all.size(), ofFolder));
    }
    return lines;
}

}  // namespace Zelmo
