#pragma once
#include <sys/types.h>

#include <string>
#include <utility>

namespace Util {

// Whether two names lead to one file or folder: the same device and inode when both are there,
// else the same place once every link on the way is followed, a link by the name itself too (so a
// file about to be made through a link is the one the link leads to).
bool sameFile(const std::string& first, const std::string& second);

// Whether the name leads to the folder, to anything in or below it, or to a file that opening the
// name for writing would make there; links into the folder and within it are followed, so a
// folder that it links to counts as its own.
bool leadsIntoFolder(const std::string& path, const std::string& folder);

// What the name leads to, as the device and inode that tell one file from another however it is
// named; false when nothing is there.
using FileId = std::pair<dev_t, ino_t>;
bool fileId(const std::string& path, FileId& id);

// Whether the name itself is a link, wherever it leads.
bool isLink(const std::string& path);

// The path a link leads to at its end, through links to links, whether or not a file is there; the
// path itself when it is no link. A target named relative to its link's folder is named from there.
// The kernel's limit on links in a row bounds the walk.
std::string linkEnd(const std::string& path);

}  // namespace Util
