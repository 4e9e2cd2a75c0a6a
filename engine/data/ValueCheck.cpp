/*
 * Walks a buffer the parser built, from its root table through the parsed schema, and gives the
 * first bool whose byte is above 1 with the dotted path to it. ValueWalk::table visits each
 * present, non-deprecated field in schema order; value sends scalars to scalarFault, structs to
 * structValue, and follows offsets to tables and vectors. Vectors of scalars, structs or tables
 * are checked entry by entry, while strings, unions and other vectors pass unchecked. Offsets are
 * followed as they stand, with no bounds check, so the buffer must be one the parser itself
 * produced.
 */
#include "engine/data/ValueCheck.h"

#include <flatbuffers/idl.h>

namespace Game {
namespace {

using flatbuffers::BaseType;
using flatbuffers::FieldDef;
using flatbuffers::StructDef;
using flatbuffers::Type;
using flatbuffers::uoffset_t;

// Why the scalar at `at` cannot stand for its type; empty when it can. Enumerations are told by
// their readers, which name what each value means.
std::string scalarFault(const Type& type, const uint8_t* at) {
    if (type.base_type != BaseType::BASE_TYPE_BOOL) return "";
    // Read as a whole byte, so any value from 2 to 255 is reported as a fault.
    const int value = flatbuffers::ReadScalar<uint8_t>(at);
    return value > 1 ? "must be true or false" : "";
}

class ValueWalk {
public:
    ValueFault table(const StructDef& type, const flatbuffers::Table& data, const std::string& path) {
        for (const FieldDef* field : type.fields.vec) {
            // GetAddressOf gives null for a field absent from the table, which keeps its default
            // and so has nothing to check.
            const uint8_t* at = data.GetAddressOf(field->value.offset);
            if (field->deprecated || !at) continue;
            ValueFault fault = value(field->value.type, at, path.empty() ? field->name : path + "." + field->name);
            // A fault is told by its non-empty path, so the walk stops at the first one found.
            if (!fault.path.empty()) return fault;
        }
        return {};
    }

private:
    // A value held in place, or reached by the offset held there.
    ValueFault value(const Type& type, const uint8_t* at, const std::string& path) {
        if (flatbuffers::IsScalar(type.base_type)) {
            std::string why = scalarFault(type, at);
            return why.empty() ? ValueFault{} : ValueFault{path, std::move(why)};
        }
        if (flatbuffers::IsStruct(type)) return structValue(*type.struct_def, at, path);
        if (flatbuffers::IsTable(type)) return table(*type.struct_def, *tableAt(at), path);
        if (type.base_type == BaseType::BASE_TYPE_VECTOR) return vector(type.VectorType(), at, path);
        return {};
    }

    ValueFault structValue(const StructDef& type, const uint8_t* at, const std::string& path) {
        for (const FieldDef* field : type.fields.vec) {
            ValueFault fault = value(field->value.type, at + field->value.offset, path + "." + field->name);
            if (!fault.path.empty()) return fault;
        }
        return {};
    }

    ValueFault vector(const Type& element, const uint8_t* at, const std::string& path) {
        // The slot holds an offset counted from itself to the vector's length word: a slot at byte
        // 100 holding 8 puts the length at 108 and the first entry at 112.
        const uint8_t* vector = at + flatbuffers::ReadScalar<uoffset_t>(at);
        const uoffset_t count = flatbuffers::ReadScalar<uoffset_t>(vector);
        const uint8_t* items = vector + sizeof(uoffset_t);
        const bool inPlace = flatbuffers::IsScalar(element.base_type) || flatbuffers::IsStruct(element);
        // Strings and unions inside a vector hold no bool to check.
        if (!inPlace && !flatbuffers::IsTable(element)) return {};
        // Table entries are 4-byte offsets, each followed by tableAt when value reaches the table
        // case.
        const size_t size = inPlace ? flatbuffers::InlineSize(element) : sizeof(uoffset_t);
        for (uoffset_t i = 0; i < count; ++i) {
            // An entry's path is its list path with the index added, as "game.levels[2]".
            ValueFault fault = value(element, items + i * size, path + "[" + std::to_string(i) + "]");
            if (!fault.path.empty()) return fault;
        }
        return {};
    }

    static const flatbuffers::Table* tableAt(const uint8_t* at) {
        return reinterpret_cast<const flatbuffers::Table*>(at + flatbuffers::ReadScalar<uoffset_t>(at));
    }
};

}  // namespace

ValueFault valueFault(const flatbuffers::Parser& parser, const uint8_t* buffer) {
    // With no root type or no buffer there is nothing to walk, and no fault is reported.
    if (!parser.root_struct_def_ || !buffer) return {};
    return ValueWalk().table(*parser.root_struct_def_, *flatbuffers::GetRoot<flatbuffers::Table>(buffer), "");
}

}  // namespace Game
