#include "engine/data/JsonErrorPlace.h"

#include <flatbuffers/idl.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Limits.h"

namespace Game {
namespace {

constexpr size_t kNone = size_t(-1);

// One step of a path: a field, by its name's place in the text, or a list entry, by its index.
// A path is kept as its last step, which leads back through the others: copying whole paths into
// every value would cost the square of the nesting, and of a long name, in time and memory.
struct Step {
    size_t parent = kNone;  // none at the root
    size_t nameAt = 0;
    size_t nameLength = 0;
    int index = -1;  // a list entry's; -1 for a field
};

// A value in the text with the path of the field or list entry that holds it.
struct Value {
    size_t step = kNone;
    size_t textAt = 0;  // a string's text without its quotes
    size_t textLength = 0;
    size_t end = 0;        // offset just past the value; past the opening bracket of a table or list
    size_t table = kNone;  // the table that holds it as a field, none for a list entry
};

// What the schema has in a place, as the player is told it.
std::string kindOf(const flatbuffers::Type& type) {
    if (type.base_type == flatbuffers::BASE_TYPE_STRUCT) {
        return "a " + type.struct_def->name + (type.struct_def->fixed ? " struct" : " table");
    }
    if (type.base_type == flatbuffers::BASE_TYPE_VECTOR) return "a list";
    if (type.base_type == flatbuffers::BASE_TYPE_STRING) return "a text";
    return std::string("a value of <") + flatbuffers::kTypeNames[type.base_type] + "> type";
}

// Where the text's values and tables lie before the offset at fault, read the way the parser's
// lexer reads JSON (strings in double or single quotes, comments); text it cannot make sense of
// is passed over. The parser stops deeper than its nesting limit, so the outline stops there too.
class JsonOutline {
public:
    JsonOutline(const std::string& json, size_t faultAt) : m_json(json) { scan(faultAt); }

    // The value of that path; null when none has it.
    const Value* valueAt(const std::string& path) const {
        for (const Value& value : m_values) {
            if (pathOf(value) == path) return &value;
        }
        return nullptr;
    }

    // The value whose text ends at the offset; null when none does.
    const Value* valueEndingAt(size_t offset) const {
        for (const Value& value : m_values) {
            if (value.end == offset) return &value;
        }
        return nullptr;
    }

    // The field of the given text in the table that ended last at or before the offset, of the
    // tables that hold such a field; null when none does.
    const Value* fieldOfTableEndedBefore(size_t offset, const std::string& text) const {
        const Value* found = nullptr;
        for (const Value& value : m_values) {
            if (value.table == kNone || m_tableEnds[value.table] > offset || value.textLength != text.size() ||
                m_json.compare(value.textAt, value.textLength, text) != 0) {
                continue;
            }
            if (!found || m_tableEnds[value.table] > m_tableEnds[found->table]) found = &value;
        }
        return found;
    }

    // The steps from the root to the value.
    std::vector<const Step*> stepsOf(const Value& value) const {
        std::vector<const Step*> steps;
        for (size_t at = value.step; at != kNone; at = m_steps[at].parent) steps.push_back(&m_steps[at]);
        return {steps.rbegin(), steps.rend()};
    }

    std::string nameOf(const Step& step) const { return m_json.substr(step.nameAt, step.nameLength); }

    // "game.levels[2].seed", of the first `count` steps.
    std::string pathOf(const std::vector<const Step*>& steps, size_t count) const {
        std::string path;
        for (size_t i = 0; i < count; ++i) {
            if (steps[i]->index >= 0) {
                path += "[" + std::to_string(steps[i]->index) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += nameOf(*steps[i]);
            }
        }
        return path;
    }
    std::string pathOf(const Value& value) const {
        const std::vector<const Step*> steps = stepsOf(value);
        return pathOf(steps, steps.size());
    }

    // Where the text's nesting leaves the schema along the value's path: a list or a table where
    // the schema has something else, which the parser tells by the type of what it then meets
    // inside ("to value of <int> type" for a list of lists of tables). "field <path>: <fault>";
    // empty when the path keeps to the schema, or leads where it cannot be followed (an unknown
    // field, which the parser names itself, or a union's member).
    std::string departure(const Value& value, const flatbuffers::StructDef& root) const {
        const std::vector<const Step*> steps = stepsOf(value);
        flatbuffers::Type type(flatbuffers::BASE_TYPE_STRUCT, const_cast<flatbuffers::StructDef*>(&root));
        for (size_t i = 0; i < steps.size(); ++i) {
            const bool entry = steps[i]->index >= 0;
            if (entry && type.base_type == flatbuffers::BASE_TYPE_VECTOR) {
                type = type.VectorType();
                continue;
            }
            // A struct may be given as the list of its fields' values.
            if (entry && type.base_type == flatbuffers::BASE_TYPE_STRUCT && type.struct_def->fixed) {
                const auto& fields = type.struct_def->fields.vec;
                if (size_t(steps[i]->index) >= fields.size()) return "";
                type = fields[size_t(steps[i]->index)]->value.type;
                continue;
            }
            if (!entry && type.base_type == flatbuffers::BASE_TYPE_STRUCT) {
                const flatbuffers::FieldDef* field = type.struct_def->fields.Lookup(nameOf(*steps[i]));
                if (!field) return "";
                type = field->value.type;
                continue;
            }
            if (type.base_type == flatbuffers::BASE_TYPE_UNION) return "";
            return "field " + pathOf(steps, i) + ": " + (entry ? "a list" : "a table") + " where " + kindOf(type) +
                   " belongs";
        }
        return "";
    }

private:
    struct Frame {
        bool table = false;
        size_t step = kNone;
        size_t tableIndex = kNone;
        size_t nameAt = 0;  // in a table: the field being read
        size_t nameLength = 0;
        bool nameDone = false;  // in a table: its ':' has been read
        int index = 0;          // in a list: the entry being read
    };

    size_t childStep() {
        if (m_stack.empty()) return kNone;
        const Frame& top = m_stack.back();
        Step step{top.step};
        if (top.table) {
            step.nameAt = top.nameAt;
            step.nameLength = top.nameLength;
        } else {
            step.index = top.index;
        }
        m_steps.push_back(step);
        return m_steps.size() - 1;
    }

    // A table or list is a value too, told at its opening bracket: the parser's fault is there
    // when one stands where the schema has something else.
    void open(bool table, size_t at) {
        Frame frame;
        frame.table = table;
        frame.step = childStep();
        if (frame.step != kNone) m_values.push_back({frame.step, at, 1, at + 1, kNone});
        if (table) {
            frame.tableIndex = m_tableEnds.size();
            m_tableEnds.push_back(kNone);
        }
        m_stack.push_back(frame);
    }

    void close(bool table, size_t end) {
        if (m_stack.empty() || m_stack.back().table != table) return;
        if (table) m_tableEnds[m_stack.back().tableIndex] = end;
        m_stack.pop_back();
    }

    void scalar(size_t at, size_t length, size_t end) {
        if (m_stack.empty()) return;
        Frame& top = m_stack.back();
        if (top.table && !top.nameDone) {
            top.nameAt = at;
            top.nameLength = length;
            return;
        }
        const size_t table = top.table ? top.tableIndex : kNone;
        m_values.push_back({childStep(), at, length, end, table});
    }

    void separate() {
        if (m_stack.empty()) return;
        Frame& top = m_stack.back();
        if (top.table) {
            top.nameDone = false;
        } else {
            ++top.index;
        }
    }

    size_t skipComment(size_t at) const {
        if (m_json.compare(at, 2, "//") == 0) {
            const size_t end = m_json.find('\n', at);
            return end == std::string::npos ? m_json.size() : end;
        }
        const size_t end = m_json.find("*/", at + 2);
        return end == std::string::npos ? m_json.size() : end + 2;
    }

    // Nothing after the fault can hold the field at fault.
    void scan(size_t faultAt) {
        const size_t stop = std::min(faultAt, m_json.size());
        size_t at = 0;
        while (at < stop) {
            const char c = m_json[at];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++at;
            } else if (c == '/' && (m_json.compare(at, 2, "//") == 0 || m_json.compare(at, 2, "/*") == 0)) {
                at = skipComment(at);
            } else if (c == '{' || c == '[') {
                if (m_stack.size() >= Util::DataLimit::kNesting) return;
                open(c == '{', at);
                ++at;
            } else if (c == '}' || c == ']') {
                close(c == '}', ++at);
            } else if (c == ':') {
                if (!m_stack.empty() && m_stack.back().table) m_stack.back().nameDone = true;
                ++at;
            } else if (c == ',') {
                separate();
                ++at;
            } else if (c == '"' || c == '\'') {
                size_t end = at + 1;
                while (end < m_json.size() && m_json[end] != c) end += m_json[end] == '\\' ? 2 : 1;
                end = std::min(end, m_json.size());
                scalar(at + 1, end - at - 1, std::min(end + 1, m_json.size()));
                at = end + 1;
            } else {
                const size_t end = std::min(m_json.find_first_of(" \t\r\n{}[]:,\"'/", at + 1), m_json.size());
                scalar(at, end - at, end);
                at = end;
            }
        }
    }

    const std::string& m_json;
    std::vector<Frame> m_stack;
    std::vector<Step> m_steps;
    std::vector<Value> m_values;
    std::vector<size_t> m_tableEnds;  // offset just past each table's '}', none while open
};

size_t offsetOf(const std::string& json, int line, int column) {
    size_t lineStart = 0;
    for (int i = 1; i < line && lineStart != std::string::npos; ++i) {
        lineStart = json.find('\n', lineStart);
        if (lineStart != std::string::npos) ++lineStart;
    }
    if (lineStart == std::string::npos) return json.size();
    return std::min(lineStart + size_t(std::max(column, 0)), json.size());
}

std::string lineAndColumnOf(const std::string& json, size_t offset) {
    const auto lineBreaks = std::count(json.begin(), json.begin() + long(offset), '\n');
    const size_t lineStart = offset == 0 ? std::string::npos : json.rfind('\n', offset - 1);
    const size_t column = lineStart == std::string::npos ? offset : offset - lineStart - 1;
    return std::to_string(lineBreaks + 1) + ": " + std::to_string(column);
}

// The parser's "[<file>:]<line>: <column>: error: <text>", all on one line.
struct ParserFault {
    int line;
    int column;
    std::string text;
};

// The number of at most nine digits at pos, moving pos past it. Read by hand, as is the whole
// message: a message can hold a long stretch of the file's own text, along which a regular
// expression recurses until the stack runs out.
std::optional<int> wholeNumberAt(const std::string& text, size_t& pos) {
    const size_t start = pos;
    while (pos < text.size() && pos - start < 10 && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos == start || pos - start > 9) return std::nullopt;
    return std::stoi(text.substr(start, pos - start));
}

bool skip(const std::string& text, size_t& pos, const std::string& expected) {
    if (text.compare(pos, expected.size(), expected) != 0) return false;
    pos += expected.size();
    return true;
}

std::optional<ParserFault> faultFrom(const std::string& message, size_t pos) {
    const std::optional<int> line = wholeNumberAt(message, pos);
    if (!line || !skip(message, pos, ": ")) return std::nullopt;
    const std::optional<int> column = wholeNumberAt(message, pos);
    if (!column || !skip(message, pos, ": error: ")) return std::nullopt;
    return ParserFault{*line, *column, message.substr(pos)};
}

// The file's name, when there is one, runs to the first colon after which the rest reads as a
// place and a fault.
std::optional<ParserFault> splitParserMessage(const std::string& message) {
    if (message.find('\n') != std::string::npos) return std::nullopt;
    for (size_t start = 0;;) {
        if (std::optional<ParserFault> fault = faultFrom(message, start)) return fault;
        const size_t colon = message.find(':', start);
        if (colon == std::string::npos) return std::nullopt;
        start = colon + 1;
    }
}

}  // namespace

std::string placeJsonError(const std::string& parserMessage, const std::string& json, const std::string& fileName,
                           const flatbuffers::StructDef* root) {
    const std::optional<ParserFault> parts = splitParserMessage(parserMessage);
    if (!parts) return parserMessage;
    const size_t errorAt = offsetOf(json, parts->line, parts->column);
    const std::string& fault = parts->text;
    const std::string file = fileName.empty() ? "" : fileName + ":";

    const JsonOutline outline(json, errorAt);
    // The values the parser takes only at the end of their table.
    static const std::string s_lateValue = "invalid number: \"";
    const size_t lateEnd = fault.rfind(s_lateValue, 0) == 0 ? fault.find('"', s_lateValue.size()) : std::string::npos;
    const Value* value =
        lateEnd != std::string::npos
            ? outline.fieldOfTableEndedBefore(errorAt, fault.substr(s_lateValue.size(), lateEnd - s_lateValue.size()))
            : outline.valueEndingAt(errorAt);
    const std::string place = std::to_string(parts->line) + ": " + std::to_string(parts->column);
    if (!value) return file + place + ": error: " + fault;
    const std::string departure = root ? outline.departure(*value, *root) : "";
    if (!departure.empty()) return file + place + ": error: " + departure;
    return file + lineAndColumnOf(json, value->end) + ": error: field " + outline.pathOf(*value) + ": " + fault;
}

std::string placeFieldFault(const std::string& path, const std::string& fault, const std::string& json,
                            const std::string& fileName) {
    const JsonOutline outline(json, json.size());
    const Value* value = outline.valueAt(path);
    const std::string file = fileName.empty() ? "" : fileName + ":";
    return file + lineAndColumnOf(json, value ? value->end : json.size()) + ": error: field " + path + ": " + fault;
}

std::string nulByteFault(const std::string& json, const std::string& fileName) {
    const std::string file = fileName.empty() ? "" : fileName + ":";
    return file + lineAndColumnOf(json, json.find('\0')) + ": error: a NUL byte, which no JSON text holds";
}

}  // namespace Game
