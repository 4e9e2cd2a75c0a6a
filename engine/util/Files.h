#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Limits.h"

namespace Util {

// Every file the game reads goes through this gate: only a regular file of at least one byte and
// at most `limit` bytes is read. Anything else (missing, empty, a folder, a device such as
// /dev/zero, a FIFO, one the player may not read, one too large) gives false and the reason in a
// few words ("missing", "a link that leads nowhere", "a link loop", "a folder", "larger than
// 16 MiB", the system's reason), for a line that names the file; nothing waits on a FIFO or a
// device. The contents are replaced whole.
bool readFile(const std::string& path, size_t limit, std::string& contents, std::string& reason);
// The reasons for a file that is not there, and for one that is there with nothing in it, which
// some callers take as no file at all.
inline const std::string kMissingFile = "missing";
inline const std::string kEmptyFile = "empty";
// The reasons for a link by that name whose file is not there, and for links that lead round for
// ever: the player who looks finds something by the name, so "missing" would mislead.
inline const std::string kDanglingLink = "a link that leads nowhere";
inline const std::string kLinkLoop = "a link loop";
bool readFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& reason);

// The same gate for a library that reads the file itself: a descriptor open for reading on a file
// that readFile would read, which the caller closes; -1, with the reason, when there is none.
int openFile(const std::string& path, size_t limit, std::string& reason);

// The size of a regular file in bytes; 0 when there is none by that name.
size_t fileSize(const std::string& path);
// Whether anything at all is there by that name (a file, a folder, a device, a link, even one that
// leads nowhere).
bool pathExists(const std::string& path);
// Where a link leads when nothing is there (a file not made yet): the path at its end; empty when
// the path is no link, or its file is there.
std::string missingLinkTarget(const std::string& path);
// Why the files of a folder cannot be read: "missing", a link's fault as readFile tells it, "not a
// folder", the system's reason (one the player may not open); empty when they can.
std::string folderFault(const std::string& path);

// Creates the file empty (or empties the one there) and gives a descriptor open for writing, which
// the caller closes; -1, with the reason, when it cannot. Nothing waits on a FIFO without a reader.
int createEmptyFile(const std::string& path, std::string& reason);

// Replaces the file whole or not at all: the contents go to PATH.tmp, on to the disk, and then
// take the file's place, with the old file's permissions (a new file gets the usual ones). A
// link is kept: the file it leads to is the one replaced. PATH.tmp is made afresh: what was left
// by that name (an old one, a FIFO, a link) is removed, never followed; a folder there is kept
// and the file is not replaced. False, with the reason and any old file untouched, when a step
// fails; the reason names the file that failed (PATH.tmp when the fault was in writing it).
bool replaceFile(const std::string& path, const std::string& contents, std::string& reason);
// The name replaceFile first writes the file to: PATH.tmp, beside the file a link leads to.
std::string replacementName(const std::string& path);

}  // namespace Util
