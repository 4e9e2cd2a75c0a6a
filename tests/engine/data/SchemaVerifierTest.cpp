#include <flatbuffers/idl.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/data/SchemaVerifier.h"
#include "engine/util/Limits.h"

namespace {

// Every kind of field the verifier walks: scalars, structs, strings, tables, vectors of each,
// a union and a vector of unions, and a required field.
const char* const kVerifiedSchema = R"(
struct Point { x:int; y:int; }
struct Wide { big:long; small:byte; }
table Leaf { name:string; value:double; }
table Spot { at:Point; }
union Member { Leaf, Spot }
table Root {
  id:int;
  at:Point;
  label:string (required);
  leaf:Leaf;
  numbers:[short];
  wides:[Wide];
  names:[string];
  leaves:[Leaf];
  member:Member;
  members:[Member];
}
root_type Root;
)";

const char* const kDocument = R"({
  id: 7, at: {x: 1, y: 2}, label: "root", leaf: {name: "a", value: 1.5},
  numbers: [1, 2, 3], wides: [{big: 9, small: 1}], names: ["x", "yy"],
  leaves: [{name: "b"}, {value: 2.0}],
  member_type: Spot, member: {at: {x: 3, y: 4}},
  members_type: [Leaf, Spot], members: [{name: "c"}, {at: {x: 5, y: 6}}]
})";

class SchemaVerifierTest : public ::testing::Test {
protected:
    flatbuffers::Parser m_parser;
    std::vector<uint8_t> m_buffer;

    void SetUp() override {
        ASSERT_TRUE(m_parser.Parse(kVerifiedSchema)) << m_parser.error_;
        ASSERT_TRUE(m_parser.ParseJson(kDocument)) << m_parser.error_;
        m_buffer.assign(m_parser.builder_.GetBufferPointer(),
                        m_parser.builder_.GetBufferPointer() + m_parser.builder_.GetSize());
    }

    bool verifies(const std::vector<uint8_t>& bytes) {
        return Game::bufferFault(m_parser, bytes.data(), bytes.size()).why.empty();
    }
};

TEST_F(SchemaVerifierTest, AcceptsWhatTheParserBuilt) { EXPECT_TRUE(verifies(m_buffer)); }

// The last few bytes may be alignment padding that nothing refers to; any shorter cut loses data.
TEST_F(SchemaVerifierTest, RefusesTruncatedBuffers) {
    const size_t kMaxPadding = 8;
    for (size_t count = 0; count + kMaxPadding < m_buffer.size(); ++count) {
        const std::vector<uint8_t> cut(m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(count));
        EXPECT_FALSE(verifies(cut)) << "cut to " << count;
    }
}

// Under the sanitizers this shows that no corrupted byte makes the verifier read outside the buffer.
TEST_F(SchemaVerifierTest, SurvivesEveryCorruptedByte) {
    size_t refused = 0;
    for (size_t at = 0; at < m_buffer.size(); ++at) {
        for (const uint8_t value : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0xFF)}) {
            std::vector<uint8_t> bytes = m_buffer;
            bytes[at] = value;
            refused += verifies(bytes) ? 0 : 1;
        }
    }
    EXPECT_GT(refused, 0u);
}

TEST_F(SchemaVerifierTest, RefusesAMissingRequiredField) {
    ASSERT_TRUE(m_parser.Parse(R"(table Bare { label:string; } root_type Bare;)"));
    ASSERT_TRUE(m_parser.ParseJson("{}"));
    const std::vector<uint8_t> bare(m_parser.builder_.GetBufferPointer(),
                                    m_parser.builder_.GetBufferPointer() + m_parser.builder_.GetSize());
    flatbuffers::Parser strict;
    ASSERT_TRUE(strict.Parse(R"(table Bare { label:string (required); } root_type Bare;)"));
    EXPECT_NE(Game::bufferFault(strict, bare.data(), bare.size()).why, "");
}

// However small the buffer, what it holds is bounded: the readers walk its lists, keep its texts
// and nest along its tables, and offsets may point at one thing many times over.
TEST(SchemaVerifierLimits, RefuseWhatGoesBeyondThemNamingTheField) {
    flatbuffers::Parser parser;
    ASSERT_TRUE(parser.Parse(R"(
        table Link { next:Link; name:string; numbers:[ubyte]; links:[Link]; }
        root_type Link;)"));
    // A chain of links, each the only field "next" of the one before; the last gets the content.
    const auto chain =
        [](size_t length,
           const std::function<void(flatbuffers::FlatBufferBuilder&, flatbuffers::Offset<void>&)>& innermost) {
            flatbuffers::FlatBufferBuilder builder;
            flatbuffers::Offset<void> link;
            innermost(builder, link);
            for (size_t i = 1; i < length; ++i) {
                const auto start = builder.StartTable();
                builder.AddOffset(4, link);
                link = flatbuffers::Offset<void>(builder.EndTable(start));
            }
            builder.Finish(link);
            return std::vector<uint8_t>(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
        };
    const auto empty = [](flatbuffers::FlatBufferBuilder& b, flatbuffers::Offset<void>& link) {
        link = flatbuffers::Offset<void>(b.EndTable(b.StartTable()));
    };
    const auto withText = [](size_t bytes) {
        return [bytes](flatbuffers::FlatBufferBuilder& b, flatbuffers::Offset<void>& link) {
            const auto text = b.CreateString(std::string(bytes, 't'));
            const auto start = b.StartTable();
            b.AddOffset(6, text);
            link = flatbuffers::Offset<void>(b.EndTable(start));
        };
    };
    const auto withNumbers = [](size_t count) {
        return [count](flatbuffers::FlatBufferBuilder& b, flatbuffers::Offset<void>& link) {
            const auto numbers = b.CreateVector(std::vector<uint8_t>(count, 1));
            const auto start = b.StartTable();
            b.AddOffset(8, numbers);
            link = flatbuffers::Offset<void>(b.EndTable(start));
        };
    };
    // One table pointed at from every entry: a few bytes that stand for a long list of tables.
    const auto withSharedLinks = [](size_t count) {
        return [count](flatbuffers::FlatBufferBuilder& b, flatbuffers::Offset<void>& link) {
            const flatbuffers::Offset<void> shared(b.EndTable(b.StartTable()));
            const auto links = b.CreateVector(std::vector<flatbuffers::Offset<void>>(count, shared));
            const auto start = b.StartTable();
            b.AddOffset(10, links);
            link = flatbuffers::Offset<void>(b.EndTable(start));
        };
    };
    const size_t nesting = Util::DataLimit::kNesting;
    const std::string deepest = "field next" + [&] {
        std::string path;
        for (size_t i = 1; i < nesting; ++i) path += ".next";
        return path;
    }();
    struct Case {
        std::vector<uint8_t> buffer;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {chain(nesting, empty), ""},
        {chain(nesting + 1, empty), deepest + ": tables nested deeper than " + std::to_string(nesting)},
        {chain(100000, empty), deepest + ": tables nested deeper than " + std::to_string(nesting)},
        {chain(2, withText(4096)), ""},
        {chain(2, withText(4097)), "field next.name: a text of 4097 bytes, more than 4096"},
        {chain(1, withNumbers(10000)), ""},
        {chain(1, withNumbers(10001)), "field numbers: 10001 entries, more than 10000"},
        {chain(3, withSharedLinks(1000000)), "field next.next.links: 1000000 entries, more than 10000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::bufferFault(parser, c.buffer.data(), c.buffer.size()).text(), c.fault)
            << c.buffer.size() << " bytes";
    }
}

// Any byte may stand where a bool is kept, in a file made by FlatBuffers' compiler from a text that
// gave 2 (its parser takes any number up to 255) or made by hand; every reader would meet it as
// true. Wherever it is held it is told at its field, as a value, not a limit.
TEST(SchemaVerifierValues, ABoolOtherThanTrueOrFalseIsToldAtItsField) {
    flatbuffers::Parser parser;
    ASSERT_TRUE(parser.Parse(R"(
        struct Lamp { lit:bool; }
        struct Pole { height:int; lamp:Lamp; }
        table Leaf { on:bool; }
        union Member { Leaf }
        table Street { on:bool; pole:Pole; switches:[bool]; poles:[Pole]; streets:[Street]; member:Member; }
        root_type Street;)"));
    const std::pair<const char*, const char*> cases[] = {
        {"{on: true, switches: [false, true], poles: [{height: 1, lamp: {lit: true}}], streets: [{on: false}]}", ""},
        {"{on: 2}", "field on: must be true or false"},
        {"{pole: {height: 3, lamp: {lit: 255}}}", "field pole.lamp.lit: must be true or false"},
        {"{switches: [true, 7]}", "field switches[1]: must be true or false"},
        {"{poles: [{height: 1, lamp: {lit: false}}, {height: 2, lamp: {lit: 2}}]}",
         "field poles[1].lamp.lit: must be true or false"},
        {"{streets: [{}, {streets: [{on: 3}]}]}", "field streets[1].streets[0].on: must be true or false"},
        {"{member_type: Leaf, member: {on: 9}}", "field member.on: must be true or false"},
    };
    for (const auto& [json, fault] : cases) {
        ASSERT_TRUE(parser.ParseJson(json)) << json << ": " << parser.error_;
        const Game::BufferFault found =
            Game::bufferFault(parser, parser.builder_.GetBufferPointer(), parser.builder_.GetSize());
        EXPECT_EQ(found.text(), fault) << json;
        EXPECT_EQ(found.ofValue, *fault != '\0') << json;
    }
}

TEST(SchemaVerifier, NeedsARootType) {
    flatbuffers::Parser parser;
    ASSERT_TRUE(parser.Parse("table T { a:int; }"));
    const uint8_t bytes[8] = {4, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_NE(Game::bufferFault(parser, bytes, sizeof(bytes)).why, "");
}

}  // namespace
