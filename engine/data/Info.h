#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace flatbuffers {
class Parser;
class Table;
}  // namespace flatbuffers

namespace Game {

// The data name rule: a name ending in ".fb" or ".json" is kept; otherwise ".fb" is appended when
// that file exists and is not empty, else ".json" when that one does, else the name stays bare
// when something is there by that name, else the first of the two that is there (empty, not a
// file or a link that leads nowhere, for its fault to be told), else the bare name. A name by which
// nothing is there is not loaded (loadData); one whose ".fb" and ".json" files both hold data reads
// the ".fb" and says so in one line.
std::string resolveDataName(const std::string& name);

// One FlatBuffers schema and one data file loaded against it. The data is kept as a finished
// FlatBuffers buffer that owners read in place for as long as the loader lives.
class Info {
public:
    Info() = default;
    // Shares an already loaded schema, so that several data files are read against one parser.
    explicit Info(std::shared_ptr<flatbuffers::Parser> parser);
    virtual ~Info() = default;

    // Parses the schema with a fresh parser. A file Util::readFile cannot read is a fatal stop
    // naming it and why; a schema that does not parse returns false. The schema's own folder is
    // added to the include folders.
    bool loadSchema(const std::string& path, const std::vector<std::string>& includeDirs = {});

    // Loads the data named by the rule of resolveDataName. A file Util::readFile cannot read (as
    // data: at most 16 MiB) is a fatal stop naming it and why, and so is encoded data that
    // bufferFault refuses; JSON that does not parse, or that bufferFault refuses, returns null and
    // keeps the previous data.
    const uint8_t* loadData(const std::string& name);

    // Stores encoded data or JSON text (parsed against the schema), once bufferFault finds
    // nothing wrong with it. Null, with the previous data kept, when that fails; parseError then
    // begins with the file named, when one is. JSON text fails as well where it holds a NUL byte
    // (the parser would stop there, taking the text before it for the whole).
    const uint8_t* storeData(const std::string& contents, bool encoded, const std::string& fileName = {});

    std::shared_ptr<flatbuffers::Parser> getParser() const { return m_parser; }
    // Why the last schema or data was refused: for JSON that does not parse, "<file name as
    // given>:<line>: <column>: error: field <path>: <fault>" at the field at fault
    // (placeJsonError), and so for a value in it that bufferFault refuses; for other data
    // bufferFault refuses, "<file name>: <its fault>"; for a schema,
    // the parser's message without a file. Empty after a load that succeeded.
    const std::string& parseError() const { return m_parseError; }

    // Folders searched for the schema's includes when loadSchema is given none.
    void setIncludeDirs(std::vector<std::string> dirs) { m_includeDirs = std::move(dirs); }

    const uint8_t* data() const { return m_data.empty() ? nullptr : m_data.data(); }
    size_t dataSize() const { return m_data.size(); }
    // The root table of the data, or null before a load succeeded.
    const flatbuffers::Table* root() const;

private:
    std::vector<uint8_t> m_data;
    std::shared_ptr<flatbuffers::Parser> m_parser;
    std::vector<std::string> m_includeDirs;
    std::string m_parseError;
};

}  // namespace Game
