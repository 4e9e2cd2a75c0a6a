#include "engine/data/SchemaVerifier.h"

#include <flatbuffers/idl.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/util/Limits.h"

namespace Game {
namespace {

static_assert(Util::DataLimit::kNesting == FLATBUFFERS_MAX_PARSING_DEPTH,
              "a text file nests as deep as an encoded one: the parser's own limit");

using flatbuffers::BaseType;
using flatbuffers::FieldDef;
using flatbuffers::StructDef;
using flatbuffers::Table;
using flatbuffers::Type;
using flatbuffers::uoffset_t;
using flatbuffers::voffset_t;

BufferFault notOfSchema(const StructDef& rootType) {
    return {"", "not a FlatBuffer of the schema's " + rootType.name + " (its verifier refused it)", false};
}

// The walk counts the nesting itself, to name the field where it goes too deep; the verifier's
// own count would refuse the same buffer without a word.
flatbuffers::Verifier::Options walkedNesting() {
    flatbuffers::Verifier::Options options;
    options.max_depth = std::numeric_limits<uoffset_t>::max();
    return options;
}

// Why the scalar at `at` cannot stand for its type; empty when it can. The parser takes any number
// up to 255 for a bool, and an encoded file may hold any byte, which every reader would meet as
// true. Enumerations are told by their readers, which name what each value means.
std::string scalarFault(const Type& type, const uint8_t* at) {
    if (type.base_type != BaseType::BASE_TYPE_BOOL) return "";
    return flatbuffers::ReadScalar<uint8_t>(at) > 1 ? "must be true or false" : "";
}

class SchemaVerifier {
public:
    SchemaVerifier(const uint8_t* buffer, size_t size) : m_buffer(buffer), m_verifier(buffer, size, walkedNesting()) {}

    BufferFault root(const StructDef& rootType) {
        const uoffset_t offset = m_verifier.VerifyOffset(size_t(0));
        if (offset && table(rootType, reinterpret_cast<const Table*>(m_buffer + offset))) return {};
        return m_fault.why.empty() ? notOfSchema(rootType) : m_fault;
    }

private:
    // A step of the path to what is being verified: a field's name, or a list entry's index.
    struct Step {
        const std::string* name;
        uoffset_t index;
    };

    static const uint8_t* base(const Table& owner) { return reinterpret_cast<const uint8_t*>(&owner); }

    // False, noting the path of what is at fault.
    bool fault(const std::string& why, bool ofValue) {
        std::string path;
        for (const Step& step : m_path) {
            if (step.name) {
                path += (path.empty() ? "" : ".") + *step.name;
            } else {
                path += "[" + std::to_string(step.index) + "]";
            }
        }
        m_fault = {path, why, ofValue};
        return false;
    }
    bool beyondLimit(const std::string& what) { return fault(what, false); }

    // The values held in place: a scalar, a struct with its fields, a struct's fixed list.
    bool inPlace(const Type& type, const uint8_t* at) {
        if (flatbuffers::IsScalar(type.base_type)) {
            const std::string why = scalarFault(type, at);
            return why.empty() || fault(why, true);
        }
        if (type.base_type == BaseType::BASE_TYPE_ARRAY) {
            const Type element = type.VectorType();
            const size_t size = flatbuffers::InlineSize(element);
            return entries(type.fixed_length, [&](uoffset_t i) { return inPlace(element, at + i * size); });
        }
        for (const FieldDef* fieldDef : type.struct_def->fields.vec) {
            m_path.push_back({&fieldDef->name, 0});
            const bool good = inPlace(fieldDef->value.type, at + fieldDef->value.offset);
            m_path.pop_back();
            if (!good) return false;
        }
        return true;
    }

    // Each entry of a list in turn, by its index in the path.
    template <typename Entry>
    bool entries(uoffset_t count, const Entry& entry) {
        for (uoffset_t i = 0; i < count; ++i) {
            m_path.push_back({nullptr, i});
            const bool good = entry(i);
            m_path.pop_back();
            if (!good) return false;
        }
        return true;
    }

    bool table(const StructDef& type, const Table* data) {
        if (m_depth == Util::DataLimit::kNesting) {
            return beyondLimit("tables nested deeper than " + std::to_string(Util::DataLimit::kNesting));
        }
        if (!data->VerifyTableStart(m_verifier)) return false;
        ++m_depth;
        for (const FieldDef* fieldDef : type.fields.vec) {
            m_path.push_back({&fieldDef->name, 0});
            const bool verified = field(*data, *fieldDef);
            m_path.pop_back();
            if (!verified) return false;
        }
        --m_depth;
        return m_verifier.EndTable();
    }

    // A value stored inline in the table: a scalar or a struct. A field no reader reads any more
    // only has to lie inside the buffer.
    bool inlineField(const Table& owner, const FieldDef& field, size_t size, size_t alignment) {
        const voffset_t at = owner.GetOptionalFieldOffset(field.value.offset);
        if (!at) return !field.IsRequired();
        if (!m_verifier.VerifyFieldStruct(base(owner), at, size, alignment)) return false;
        return field.deprecated || inPlace(field.value.type, base(owner) + at);
    }

    bool offsetField(const Table& owner, const FieldDef& field) {
        return field.IsRequired() ? owner.VerifyOffsetRequired(m_verifier, field.value.offset)
                                  : owner.VerifyOffset(m_verifier, field.value.offset);
    }

    bool field(const Table& owner, const FieldDef& field) {
        const Type& type = field.value.type;
        const voffset_t slot = field.value.offset;
        if (flatbuffers::IsScalar(type.base_type)) {
            const size_t count = flatbuffers::SizeOf(type.base_type);
            return inlineField(owner, field, count, count);
        }
        if (flatbuffers::IsStruct(type)) {
            return inlineField(owner, field, type.struct_def->bytesize, type.struct_def->minalign);
        }
        if (!offsetField(owner, field)) return false;
        const uint8_t* target = owner.GetPointer<const uint8_t*>(slot);
        if (!target) return true;
        switch (type.base_type) {
            case BaseType::BASE_TYPE_STRING:
                return string(target);
            case BaseType::BASE_TYPE_STRUCT:
                return table(*type.struct_def, reinterpret_cast<const Table*>(target));
            case BaseType::BASE_TYPE_UNION:
                return unionValue(field.value.type, owner.GetField<uint8_t>(voffset_t(slot - sizeof(voffset_t)), 0),
                                  target);
            case BaseType::BASE_TYPE_VECTOR:
                return vector(owner, field, target);
            default:
                return false;
        }
    }

    bool string(const uint8_t* data) {
        const auto* text = reinterpret_cast<const flatbuffers::String*>(data);
        if (!m_verifier.VerifyString(text)) return false;
        if (text->size() <= Util::DataLimit::kTextBytes) return true;
        return beyondLimit("a text of " + std::to_string(text->size()) + " bytes, more than " +
                           std::to_string(Util::DataLimit::kTextBytes));
    }

    // The member of a union; its type byte was verified as the field before it. Unknown member
    // types pass, as they do for generated code: readers only look at the types they know.
    bool unionValue(const Type& unionType, uint8_t memberType, const uint8_t* data) {
        if (memberType == 0) return true;
        const flatbuffers::EnumVal* member = unionType.enum_def->ReverseLookup(memberType, false);
        if (!member) return true;
        const Type& type = member->union_type;
        if (type.base_type == BaseType::BASE_TYPE_STRING) return string(data);
        if (flatbuffers::IsStruct(type)) {
            return m_verifier.VerifyFromPointer(data, type.struct_def->bytesize) && inPlace(type, data);
        }
        return table(*type.struct_def, reinterpret_cast<const Table*>(data));
    }

    bool vector(const Table& owner, const FieldDef& field, const uint8_t* data) {
        const Type element = field.value.type.VectorType();
        const bool ofOffsets = !flatbuffers::IsScalar(element.base_type) && !flatbuffers::IsStruct(element);
        const size_t elementSize = ofOffsets ? sizeof(uoffset_t) : flatbuffers::InlineSize(element);
        const size_t elementAlignment = ofOffsets ? sizeof(uoffset_t) : flatbuffers::InlineAlignment(element);
        if (!m_verifier.VerifyVectorOrString(data, elementSize) ||
            !m_verifier.VerifyAlignment(size_t(data - m_buffer) + sizeof(uoffset_t), elementAlignment)) {
            return false;
        }
        const uoffset_t count = flatbuffers::ReadScalar<uoffset_t>(data);
        if (count > Util::DataLimit::kListEntries) {
            return beyondLimit(std::to_string(count) + " entries, more than " +
                               std::to_string(Util::DataLimit::kListEntries));
        }
        const uint8_t* first = data + sizeof(uoffset_t);
        if (!ofOffsets) return entries(count, [&](uoffset_t i) { return inPlace(element, first + i * elementSize); });
        const auto* offsets = reinterpret_cast<const flatbuffers::Vector<uoffset_t>*>(data);
        const uint8_t* types = nullptr;
        if (element.base_type == BaseType::BASE_TYPE_UNION) {
            // A vector of unions keeps its member types in the vector field just before it.
            const voffset_t typeSlot = voffset_t(field.value.offset - sizeof(voffset_t));
            const auto* typeVector = owner.GetPointer<const flatbuffers::Vector<uint8_t>*>(typeSlot);
            if (!owner.VerifyOffset(m_verifier, typeSlot) || !m_verifier.VerifyVector(typeVector) || !typeVector ||
                typeVector->size() != offsets->size()) {
                return false;
            }
            types = typeVector->data();
        }
        return entries(offsets->size(), [&](uoffset_t i) {
            const size_t at = size_t(reinterpret_cast<const uint8_t*>(offsets->data() + i) - m_buffer);
            if (!m_verifier.VerifyOffset(at)) return false;
            const uint8_t* item = m_buffer + at + flatbuffers::ReadScalar<uoffset_t>(m_buffer + at);
            if (types) return unionValue(element, types[i], item);
            if (element.base_type == BaseType::BASE_TYPE_STRING) return string(item);
            return table(*element.struct_def, reinterpret_cast<const Table*>(item));
        });
    }

    const uint8_t* m_buffer;
    flatbuffers::Verifier m_verifier;
    std::vector<Step> m_path;
    size_t m_depth = 0;  // tables inside one another
    BufferFault m_fault;
};

}  // namespace

std::string BufferFault::text() const { return path.empty() ? why : "field " + path + ": " + why; }

BufferFault bufferFault(const flatbuffers::Parser& parser, const uint8_t* buffer, size_t size) {
    if (!parser.root_struct_def_) return {"", "no root type in its schema", false};
    if (size < sizeof(uoffset_t) || size >= FLATBUFFERS_MAX_BUFFER_SIZE) return notOfSchema(*parser.root_struct_def_);
    return SchemaVerifier(buffer, size).root(*parser.root_struct_def_);
}

}  // namespace Game
