#include "engine/data/Info.h"

#include <flatbuffers/idl.h>
#include <flatbuffers/util.h>

#include "engine/data/JsonErrorPlace.h"
#include "engine/data/SchemaVerifier.h"
#include "engine/util/Fatal.h"
#include "engine/util/Files.h"
#include "engine/util/Tell.h"
#include "engine/util/Text.h"

namespace Game {
namespace {

// Reads the file or stops with one line: prefix, the path and why it cannot be read.
std::string readOrStop(const std::string& path, const std::string& prefix) {
    std::string contents;
    std::string reason;
    if (!Util::readFile(path, Util::FileLimit::kData, contents, reason)) Util::fatal(prefix + path + ": " + reason);
    return contents;
}

// The parser reads the schemas a schema includes by itself: through the same gate, so that an
// include naming a FIFO or a device cannot hang or flood it.
bool includeExists(const char* path) { return Util::fileSize(path) > 0; }

bool readInclude(const char* path, bool, std::string* contents) {
    std::string reason;
    return Util::readFile(path, Util::FileLimit::kData, *contents, reason);
}

void gateIncludes() {
    static const bool s_gated = [] {
        flatbuffers::SetFileExistsFunction(includeExists);
        flatbuffers::SetLoadFileFunction(readInclude);
        return true;
    }();
    (void)s_gated;
}

bool hasDataExtension(const std::string& name) { return Util::endsWith(name, ".fb") || Util::endsWith(name, ".json"); }

// Why a data name without its extension leads to no file to read: neither form is there. Empty
// when one can be chosen.
std::string dataNameFault(const std::string& name) {
    if (hasDataExtension(name)) return "";
    const std::string encoded = name + ".fb";
    const std::string text = name + ".json";
    if (!Util::pathExists(name) && !Util::pathExists(encoded) && !Util::pathExists(text)) {
        return encoded + " or " + text + ": " + Util::kMissingFile;
    }
    return "";
}

// The encoded form is read before the text, as it always has been; where both hold data that is
// said, so a change to the text that seems to do nothing is explained.
std::string textPassedOver(const std::string& name, const std::string& resolvedName) {
    if (hasDataExtension(name) || !Util::endsWith(resolvedName, ".fb")) return "";
    const std::string text = name + ".json";
    return Util::fileSize(text) > 0 ? text : "";
}

std::string lastMessage(const flatbuffers::Parser& parser) {
    const std::string& messages = parser.error_;
    const size_t lastBreak = messages.rfind('\n');
    return lastBreak == std::string::npos ? messages : messages.substr(lastBreak + 1);
}

}  // namespace

std::string resolveDataName(const std::string& name) {
    if (hasDataExtension(name)) return name;
    const char* const extensions[] = {".fb", ".json"};
    for (const char* extension : extensions) {
        if (Util::fileSize(name + extension) > 0) return name + extension;
    }
    // With neither file readable, the one that is there (empty, a folder, ...) is named when it
    // fails to load, so the player learns what is wrong with it.
    if (Util::pathExists(name)) return name;
    for (const char* extension : extensions) {
        if (Util::pathExists(name + extension)) return name + extension;
    }
    return name;
}

Info::Info(std::shared_ptr<flatbuffers::Parser> parser) : m_parser(std::move(parser)) {}

bool Info::loadSchema(const std::string& path, const std::vector<std::string>& includeDirs) {
    gateIncludes();
    m_parser = std::make_shared<flatbuffers::Parser>();
    const std::string schema = readOrStop(path, "Failed to load schema:");

    std::vector<std::string> dirs = includeDirs.empty() ? m_includeDirs : includeDirs;
    if (path.find('/') != std::string::npos) dirs.push_back(Util::directoryOf(path));
    std::vector<const char*> dirList;
    for (const auto& dir : dirs) dirList.push_back(dir.c_str());
    dirList.push_back(nullptr);
    const bool parsed = m_parser->Parse(schema.c_str(), dirList.data(), nullptr);
    m_parseError = parsed ? "" : lastMessage(*m_parser);
    return parsed;
}

const uint8_t* Info::loadData(const std::string& name) {
    const std::string fault = dataNameFault(name);
    if (!fault.empty()) Util::fatal("Failed to load: " + fault);
    const std::string resolvedName = resolveDataName(name);
    const bool encoded = Util::endsWith(resolvedName, ".fb");
    const std::string passedOver = textPassedOver(name, resolvedName);
    const std::string contents = readOrStop(resolvedName, "Failed to load: ");
    const uint8_t* data = storeData(contents, encoded, resolvedName);
    // Encoded data that does not verify would be read out of bounds, so it never reaches the owner.
    if (encoded && !data) {
        Util::fatal("Failed to load: " + m_parseError +
                    (passedOver.empty() ? "" : "; it is read before " + passedOver + " beside it"));
    }
    if (!passedOver.empty()) Util::tell(resolvedName + " is read; " + passedOver + " beside it is not");
    return data;
}

const uint8_t* Info::storeData(const std::string& contents, bool encoded, const std::string& fileName) {
    if (!m_parser || !m_parser->root_struct_def_) return nullptr;
    std::vector<uint8_t> buffer;
    if (encoded) {
        buffer.assign(contents.begin(), contents.end());
    } else {
        if (contents.find('\0') != std::string::npos) {
            m_parseError = nulByteFault(contents, fileName);
            return nullptr;
        }
        // ParseJson accepts data only: a data file cannot add to or change the shared schema.
        m_parser->builder_.Clear();
        if (!m_parser->ParseJson(contents.c_str(), fileName.empty() ? nullptr : fileName.c_str())) {
            m_parseError = placeJsonError(lastMessage(*m_parser), contents, fileName, m_parser->root_struct_def_);
            return nullptr;
        }
        const uint8_t* finished = m_parser->builder_.GetBufferPointer();
        buffer.assign(finished, finished + m_parser->builder_.GetSize());
    }
    // Parsed JSON is well formed, but may hold more than a reader should be given, or a value its
    // type cannot hold; a value is told at its place in the text.
    const BufferFault fault = bufferFault(*m_parser, buffer.data(), buffer.size());
    if (!fault.why.empty()) {
        m_parseError = !encoded && fault.ofValue ? placeFieldFault(fault.path, fault.why, contents, fileName)
                       : fileName.empty()        ? fault.text()
                                                 : fileName + ": " + fault.text();
        return nullptr;
    }
    m_parseError.clear();
    m_data = std::move(buffer);
    return m_data.data();
}

const flatbuffers::Table* Info::root() const {
    return m_data.empty() ? nullptr : flatbuffers::GetRoot<flatbuffers::Table>(m_data.data());
}

}  // namespace Game
