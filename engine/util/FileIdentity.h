#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <set>
#include <string>
#include <utility>

namespace Util {

// The device and inode that tell one file from another however it is named: what the game's
// writers compare what they opened with, so that no name (a link, a link to a link, a hard link,
// a name changed while the game runs) can lead them onto a file of the game's own.
using FileId = std::pair<dev_t, ino_t>;
inline FileId idOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }
// What the name leads to; false when nothing is there.
bool fileId(const std::string& path, FileId& id);

// The files the game reads: the gate (readFile, openFile) remembers each regular file it opens,
// given as a descriptor, so that nothing the game writes can be one of them, wherever it was read
// from. Each is told by its identity and the moment it was made: a file made after one the game
// read was removed may be given the same number, and is not the file the game read. isReadFile
// judges the file at `name` in the folder open as `folder` (not a link's end), or with an empty
// name the file open as `folder`. Safe to use from any thread.
void rememberReadFile(int file);
bool isReadFile(int folder, const std::string& name);

// What a folder of the game's holds, told by identity, for files the game will read but has not
// yet (the out file is made before the data is loaded): its files and the folders within it,
// walked in turn, the folder itself among them. A link in it is followed to its file, or to a
// folder whose own files count too, but no further: a link to / adds the few files at the top of
// the file system, never a walk through it, and no folder outside.
struct FolderContents {
    std::set<FileId> files;
    std::set<FileId> folders;
};
FolderContents folderContents(const std::string& folder);

// The path a link leads to at its end, through links to links, whether or not a file is there; the
// path itself when it is no link. A target named relative to its link's folder is named from there.
// The kernel's limit on links in a row bounds the walk. The one place the game follows a link by
// itself: everywhere else the system does, once, as it opens the name.
std::string linkEnd(const std::string& path);

}  // namespace Util
