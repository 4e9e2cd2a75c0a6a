#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Limits.h"

namespace Util {

// Every file the game reads goes through this gate: only a regular file of at least one byte and
// at most `limit` bytes is read. Anything else (missing, empty, a folder, a device such as
// /dev/zero, a FIFO, one the player may not read, one too large) gives false and the reason in a
// few words ("missing", "a link that leads nowhere", "a link loop", "a folder", "larger than
// 16 MiB", the system's reason), for a line that names the file; nothing waits on a FIFO or a
// device. The contents are replaced whole. Each regular file opened is remembered as one the game
// reads (rememberReadFile), which nothing the game writes may be.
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

// Why the file at `name` in the folder open as `folder` may not be taken for the player's, read
// as theirs or written over: it is one of the game's own. With an empty name, the file open as
// `folder` itself. Empty when it may.
using FileCheck = std::function<std::string(int folder, const std::string& name)>;

// The same gate for the player's own file that the game also writes (the settings): not
// remembered as one the game reads. The name is opened once; what was opened is shown to the
// check before the gate's own refusals, so a folder of the game's is told as the game's, and only
// a file it lets through is read, from the same descriptor: a name that leads elsewhere by then
// changes nothing. A refusal is the reason.
bool readPlayersFile(const std::string& path, size_t limit, const FileCheck& check, std::string& contents,
                     std::string& reason);

// The size of a regular file in bytes; 0 when there is none by that name.
size_t fileSize(const std::string& path);
// Whether anything at all is there by that name (a file, a folder, a device, a link, even one that
// leads nowhere).
bool pathExists(const std::string& path);
// A path's folder ("." for a bare name) and its name in it.
std::pair<std::string, std::string> folderAndName(const std::string& path);
// Why the files of a folder cannot be read: "missing", a link's fault as readFile tells it, "not a
// folder", the system's reason (one the player may not open); empty when they can.
std::string folderFault(const std::string& path);

// Creates the file (or opens the one there) and gives a descriptor open for writing, which the
// caller closes; -1, with the reason, when it cannot. The name is opened once, without emptying
// anything; what was opened is shown to the check, and only a file it lets through is emptied,
// through the same descriptor, so a name that leads elsewhere by then changes nothing. A name
// that was not there is shown to the check in the folder it would be made in (through a link
// that leads nowhere, at its end) before anything is made, and then made exclusively; should the
// check refuse what was made, it is taken away again. Nothing waits on a FIFO without a reader.
int createEmptyFile(const std::string& path, const FileCheck& check, std::string& reason);

// Replaces the file whole or not at all: the contents go to a file of their own beside it, on to
// the disk, and then take the file's place, with the old file's permissions (a new file gets the
// usual ones). A link is kept: it is followed once, and the file it leads to is the one replaced.
// The file beside it gets a name nothing has (replacementName, the next attempt while one is
// taken) and is made there exclusively, so nothing left by any name is removed or written
// through; it is made and renamed in the folder opened once, where the check is shown what the
// rename would replace. False, with the reason and any old file untouched, when a step fails or
// the check refuses; the reason names the file. A file size limit (ulimit -f) is such a failure,
// not the end of the game.
bool replaceFile(const std::string& path, const std::string& contents, const FileCheck& check, std::string& reason);
// The name replaceFile writes a file by that name to first, at its given attempt: one of this
// process's own, beside it.
std::string replacementName(const std::string& name, int attempt);

}  // namespace Util
