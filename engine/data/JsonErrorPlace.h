#pragma once
#include <string>

namespace flatbuffers {
struct StructDef;
}

namespace Game {

// The FlatBuffers parser's message about a JSON text, made to point at the field at fault:
// "<fileName>:<line>: <column>: error: field <path>: <fault>", the path as "game.levels[2].seed".
//
// The parser takes a table's scalar values only once the table has ended, so a value it cannot
// take ("invalid number", a constant that does not fit its field) is reported at the end of the
// table, maybe thousands of lines below the field. Such a message gets the line and column of the
// field that holds the value instead; any other message keeps its place and gains the path of the
// field whose value (a table or list by its opening bracket) ends there, when one does. Where the
// text holds a list or a table that the schema of `root` has no room for, the parser names the type
// of what it meets inside it, not what belongs there: such a fault is told as "field
// game.levels[0]: a list where a LevelDef table belongs". The file is named as given, where the
// parser writes its absolute path. A message of another form is returned unchanged.
std::string placeJsonError(const std::string& parserMessage, const std::string& json, const std::string& fileName,
                           const flatbuffers::StructDef* root = nullptr);

// A fault found in the parsed data, told in the same form at the field of that path; at the end of
// the text when no value has that path.
std::string placeFieldFault(const std::string& path, const std::string& fault, const std::string& json,
                            const std::string& fileName);

// A NUL byte ends the text for the parser, which would take what comes before it as the whole file
// and never see what follows: told in the same form at the byte.
std::string nulByteFault(const std::string& json, const std::string& fileName);

}  // namespace Game
