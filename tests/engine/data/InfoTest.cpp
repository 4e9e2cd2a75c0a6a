#include <flatbuffers/idl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/data/Info.h"
#include "tests/engine/util/TempFolder.h"

namespace {

const char* const kSchema = "table Item { count:int = 7; label:string; } root_type Item;";

int countOf(const uint8_t* data) { return flatbuffers::GetRoot<flatbuffers::Table>(data)->GetField<int32_t>(4, 7); }

// Encodes JSON against the test schema, as flatc would.
std::string encode(const std::string& json) {
    flatbuffers::Parser parser;
    EXPECT_TRUE(parser.Parse(kSchema));
    EXPECT_TRUE(parser.ParseJson(json.c_str()));
    return std::string(reinterpret_cast<const char*>(parser.builder_.GetBufferPointer()), parser.builder_.GetSize());
}

struct NameCase {
    const char* label;
    const char* fb;    // contents of stem.fb, null for no file
    const char* json;  // contents of stem.json, null for no file
    const char* name;  // the name asked for
    const char* resolved;
    bool jsonLinksNowhere = false;  // stem.json is a link to no file
};

void PrintTo(const NameCase& nameCase, std::ostream* out) { *out << nameCase.label; }

class DataNameRule : public ::testing::TestWithParam<NameCase> {};

TEST_P(DataNameRule, ChoosesTheFileToRead) {
    const NameCase& testCase = GetParam();
    TempFolder folder;
    if (testCase.fb) folder.write("config.fb", testCase.fb);
    if (testCase.json) folder.write("config.json", testCase.json);
    if (testCase.jsonLinksNowhere) std::filesystem::create_symlink("none.json", folder.path("config.json"));
    EXPECT_EQ(Game::resolveDataName(folder.path(testCase.name)), folder.path(testCase.resolved));
}

INSTANTIATE_TEST_SUITE_P(Info, DataNameRule,
                         ::testing::Values(NameCase{"BothPresent", "x", "{}", "config", "config.fb"},
                                           NameCase{"EmptyEncoded", "", "{}", "config", "config.json"},
                                           NameCase{"OnlyJson", nullptr, "{}", "config", "config.json"},
                                           NameCase{"OnlyEncoded", "x", nullptr, "config", "config.fb"},
                                           NameCase{"ExplicitJson", "x", "{}", "config.json", "config.json"},
                                           NameCase{"ExplicitEncoded", nullptr, "{}", "config.fb", "config.fb"},
                                           // Neither can be read: the one there is named with its fault.
                                           NameCase{"BothEmpty", "", "", "config", "config.fb"},
                                           NameCase{"EmptyJson", nullptr, "", "config", "config.json"},
                                           NameCase{"JsonLinkThatLeadsNowhere", nullptr, nullptr, "config",
                                                    "config.json", true},
                                           NameCase{"Neither", nullptr, nullptr, "config", "config"}),
                         [](const auto& info) { return std::string(info.param.label); });

class InfoTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    Game::Info m_info;

    void SetUp() override { ASSERT_TRUE(m_info.loadSchema(m_folder.write("item.fbs", kSchema))); }
};

// With both files there the encoded one is read, and the text passed over is named, so that a
// change to it that seems to do nothing is explained.
TEST_F(InfoTest, ReadsTheEncodedFileBeforeTheTextAndSaysSo) {
    m_folder.write("item.fb", encode("{count: 1}"));
    m_folder.write("item.json", "{count: 2}");
    ::testing::internal::CaptureStderr();
    const uint8_t* data = m_info.loadData(m_folder.path("item"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              m_folder.path("item.fb") + " is read; " + m_folder.path("item.json") + " beside it is not\n");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(countOf(data), 1);
    EXPECT_EQ(countOf(m_info.loadData(m_folder.path("item.json"))), 2);
    EXPECT_EQ(countOf(m_info.loadData(m_folder.path("item.fb"))), 1);
}

TEST_F(InfoTest, FallsBackToJsonBesideAnEmptyEncodedFile) {
    m_folder.write("item.fb", "");
    m_folder.write("item.json", "{count: 3, label: \"three\"}");
    ASSERT_NE(m_info.loadData(m_folder.path("item")), nullptr);
    EXPECT_EQ(countOf(m_info.data()), 3);
    EXPECT_EQ(m_info.root()->GetPointer<const flatbuffers::String*>(6)->str(), "three");
}

TEST_F(InfoTest, JsonThatDoesNotParseKeepsThePreviousData) {
    m_folder.write("good.json", "{count: 4}");
    m_folder.write("bad.json", "{count: \"four\"}");
    ASSERT_NE(m_info.loadData(m_folder.path("good")), nullptr);
    EXPECT_EQ(m_info.loadData(m_folder.path("bad")), nullptr);
    EXPECT_EQ(countOf(m_info.data()), 4);
}

// The player who edits a data file is told which one holds the fault, not only the line.
TEST_F(InfoTest, AParseErrorNamesTheFile) {
    m_folder.write("bad.json", "{\n  count: 1,\n  countt: 2\n}");
    EXPECT_EQ(m_info.loadData(m_folder.path("bad")), nullptr);
    const std::string& error = m_info.getParser()->error_;
    EXPECT_NE(error.find("bad.json:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("unknown field: countt"), std::string::npos) << error;
}

// A fault in a JSON file is told at the field that holds it, with the field's path. The parser
// takes a table's numbers only at the table's end, and told such a fault there.
struct PlacedFault {
    const char* label;
    std::string json;
    std::string message;  // after "<folder>/"
};

std::string repeated(const std::string& text, size_t count) {
    std::string all;
    for (size_t i = 0; i < count; ++i) all += text;
    return all;
}

void PrintTo(const PlacedFault& fault, std::ostream* out) { *out << fault.label; }

class JsonFaultPlace : public ::testing::TestWithParam<PlacedFault> {};

TEST_P(JsonFaultPlace, PointsAtTheFieldAtFault) {
    const char* const schema = R"(
        table Part { size:ubyte; weight:float; name:string; }
        struct Spot { x:int; lit:bool; }
        table Machine { speed:float; count:int; parts:[Part]; part:Part; sizes:[int]; on:bool; spots:[Spot]; }
        table Link { next:Link; }
        table Root { title:string; machine:Machine; machines:[Machine]; link:Link; }
        root_type Root;)";
    TempFolder folder;
    Game::Info info;
    ASSERT_TRUE(info.loadSchema(folder.write("root.fbs", schema)));
    folder.write("root.json", GetParam().json);
    EXPECT_EQ(info.loadData(folder.path("root")), nullptr);
    EXPECT_EQ(info.parseError(), folder.path(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Info, JsonFaultPlace,
    ::testing::Values(
        PlacedFault{"WordForAFloat",
                    "{\n  \"title\": \"t\",\n  \"machine\": {\n    \"speed\": \"fast\",\n    \"count\": 2,\n"
                    "    \"parts\": [{ \"size\": 1 }]\n  }\n}\n",
                    "root.json:4: 19: error: field machine.speed: invalid number: \"fast\""},
        PlacedFault{"NumberTooLargeInAListOfTables",
                    "{ \"machines\": [\n  { \"count\": 1 },\n  { \"count\": 2, \"parts\": [\n    { \"size\": 3 },\n"
                    "    { \"size\": 300,\n      \"weight\": 1 }\n  ] }\n] }\n",
                    "root.json:5: 17: error: field machines[1].parts[1].size: invalid number: \"300\", constant does "
                    "not fit [0; 255]"},
        PlacedFault{"NestedTableAtTheEnd", "{ \"machine\": { \"part\": { \"size\": 1,\n  \"weight\": \"heavy\" } } }",
                    "root.json:2: 19: error: field machine.part.weight: invalid number: \"heavy\""},
        PlacedFault{"FieldInCommentedFile",
                    "// made by a tool\n{ \"machine\": {\n  /* \"speed\": \"x\" */\n  \"speed\": \"x\"\n}\n}\n",
                    "root.json:4: 14: error: field machine.speed: invalid number: \"x\""},
        PlacedFault{"NumberForAString", "{\n  \"machine\": {},\n  \"title\": 5\n}",
                    "root.json:3: 12: error: field title: expecting: string constant instead got: integer constant"},
        PlacedFault{"FractionForAWholeNumber", "{ \"machine\": {\n  \"sizes\": [1, 2.5] } }",
                    "root.json:2: 18: error: field machine.sizes[1]: Cannot assign token starting with 'float "
                    "constant' to value of <int> type."},
        PlacedFault{"WordForAWholeNumber", "{ \"machine\": {\n  \"count\": \"two\" } }",
                    "root.json:2: 16: error: field machine.count: enum values need to be qualified by an enum type"},
        PlacedFault{"UnknownField", "{\n  \"machine\": { \"colour\": 1 }\n}",
                    "root.json:2: 26: error: field machine.colour: unknown field: colour"},
        PlacedFault{"CutShortKeepsItsPlace", "{ \"machine\": { \"count\": 1, ",
                    "root.json:1: 27: error: expecting: identifier instead got: end of file"},
        // Placing these cost memory with the square of the nesting: gigabytes, then a crash.
        PlacedFault{"NestedBeyondTheParsersLimit", "{ \"link\": " + repeated("{ \"next\": ", 100000),
                    "root.json:1: 641: error: maximum parsing depth 65 reached"},
        PlacedFault{"ListsNestedBeyondTheParsersLimit", "{ \"machines\": " + repeated("[", 100000),
                    "root.json:1: 17: error: field machines[0]: a list where a Machine table belongs"},
        // A table or list where the schema has something else was told at the right place with no
        // field, or with the type of what the parser met inside it.
        PlacedFault{"ListOfListsOfTables", "{ \"machines\": [\n  [ { \"count\": 1 } ] ] }",
                    "root.json:2: 5: error: field machines[0]: a list where a Machine table belongs"},
        PlacedFault{"TableWhereAListBelongs", "{ \"machine\": {\n  \"parts\": { \"size\": 1 } } }",
                    "root.json:2: 12: error: field machine.parts: expecting: [ instead got: {"},
        PlacedFault{"TableForANumber", "{ \"machine\": {\n  \"count\": {} } }",
                    "root.json:2: 12: error: field machine.count: Cannot assign token starting with '{' to value of "
                    "<int> type."},
        // Bounded however small the file: what it holds is read by the game, maybe many times over.
        PlacedFault{"ListBeyondTheLimit", "{ \"machine\": { \"sizes\": [" + repeated("1, ", 10001) + "] } }",
                    "root.json: field machine.sizes: 10001 entries, more than 10000"},
        PlacedFault{"ListOfTablesBeyondTheLimit", "{ \"machines\": [" + repeated("{}, ", 20000) + "] }",
                    "root.json: field machines: 20000 entries, more than 10000"},
        PlacedFault{"TextBeyondTheLimit",
                    "{ \"machines\": [{}, { \"part\": { \"name\": \"" + std::string(4097, 'n') + "\" } }] }",
                    "root.json: field machines[1].part.name: a text of 4097 bytes, more than 4096"},
        // The parser took any number up to 255 for a bool, which reads as true.
        PlacedFault{"TwoForABool", "{ \"machine\": {\n  \"on\": 2 } }",
                    "root.json:2: 9: error: field machine.on: must be true or false"},
        PlacedFault{
            "TwoForABoolInAListOfStructs",
            "{ \"machines\": [{}, { \"spots\": [\n  { \"x\": 1, \"lit\": true },\n  { \"x\": 2, \"lit\": 7 }] }] }",
            "root.json:3: 20: error: field machines[1].spots[1].lit: must be true or false"},
        // The parser stopped at the NUL and took the text before it for the whole file.
        PlacedFault{"GarbageAfterANul", std::string("{ \"title\": \"t\" }\n\0garbage", 19),
                    "root.json:2: 0: error: a NUL byte, which no JSON text holds"}),
    [](const auto& info) { return std::string(info.param.label); });

// A long bare word where a number belongs comes back in the parser's message whole: placing it
// must not recurse along it.
TEST_F(InfoTest, ALongWordForANumberIsPlacedAtItsField) {
    TempFolder folder;
    Game::Info info;
    ASSERT_TRUE(info.loadSchema(folder.write("root.fbs", "table Root { speed:float; } root_type Root;")));
    const std::string word(200000, 'F');
    folder.write("root.json", "{\n  \"speed\": " + word + "\n}\n");
    EXPECT_EQ(info.loadData(folder.path("root")), nullptr);
    EXPECT_EQ(info.parseError(),
              folder.path("root.json:2: 200011: error: field speed: invalid number: \"" + word + "\""));
}

TEST_F(InfoTest, DataCannotAddToTheSchema) {
    EXPECT_EQ(m_info.storeData("table Other { x:int; } root_type Other; {x: 1}", false), nullptr);
    EXPECT_EQ(m_info.getParser()->LookupStruct("Other"), nullptr);
}

TEST_F(InfoTest, EncodedDataIsVerifiedBeforeUse) {
    const std::string good = encode("{count: 5, label: \"five\"}");
    ASSERT_NE(m_info.storeData(good, true), nullptr);
    std::string bad = good;
    bad[0] = char(0x7F);  // the root offset now points far outside the buffer
    EXPECT_EQ(m_info.storeData(bad, true), nullptr);
    EXPECT_EQ(m_info.storeData(good.substr(0, good.size() / 2), true), nullptr);
    EXPECT_EQ(m_info.storeData("", true), nullptr);
    EXPECT_EQ(countOf(m_info.data()), 5);
}

// The text was refused a bool of 2 at its field; the file encoded from the same text was taken,
// and read as true.
TEST(InfoValues, ABoolOfTwoIsRefusedInEncodedDataAsInTheText) {
    const char* const schema = "table Item { on:bool; } root_type Item;";
    flatbuffers::Parser parser;
    ASSERT_TRUE(parser.Parse(schema));
    ASSERT_TRUE(parser.ParseJson("{on: 2}"));
    const std::string encoded(reinterpret_cast<const char*>(parser.builder_.GetBufferPointer()),
                              parser.builder_.GetSize());
    TempFolder folder;
    Game::Info info;
    ASSERT_TRUE(info.loadSchema(folder.write("item.fbs", schema)));
    EXPECT_EQ(info.storeData("{\n  on: 2\n}", false, "item.json"), nullptr);
    EXPECT_EQ(info.parseError(), "item.json:2: 7: error: field on: must be true or false");
    EXPECT_EQ(info.storeData(encoded, true, "item.fb"), nullptr);
    EXPECT_EQ(info.parseError(), "item.fb: field on: must be true or false");
}

TEST_F(InfoTest, SharedParserLoadsSeveralFilesSeparately) {
    Game::Info second(m_info.getParser());
    ASSERT_NE(m_info.storeData("{count: 10}", false), nullptr);
    ASSERT_NE(second.storeData("{label: \"only\"}", false), nullptr);
    EXPECT_EQ(countOf(m_info.data()), 10);
    EXPECT_EQ(countOf(second.data()), 7);
    EXPECT_EQ(second.getParser(), m_info.getParser());
}

TEST(InfoSchema, AddsTheSchemaFolderToTheIncludeFolders) {
    TempFolder folder;
    folder.write("base.fbs", "table Base { n:int; }");
    const std::string schema = folder.write("top.fbs", "include \"base.fbs\"; table Top { b:Base; } root_type Top;");
    Game::Info info;
    EXPECT_TRUE(info.loadSchema(schema));
    EXPECT_NE(info.storeData("{b: {n: 2}}", false), nullptr);
}

TEST(InfoSchema, UsesItsOwnIncludeFoldersWhenGivenNone) {
    TempFolder folder;
    TempFolder includes;
    includes.write("base.fbs", "table Base { n:int; }");
    const std::string schema = folder.write("top.fbs", "include \"base.fbs\"; table Top { b:Base; } root_type Top;");
    Game::Info info;
    EXPECT_FALSE(info.loadSchema(schema));
    info.setIncludeDirs({includes.path("")});
    EXPECT_TRUE(info.loadSchema(schema));
    EXPECT_TRUE(Game::Info().loadSchema(schema, {includes.path("")}));
}

TEST(InfoSchema, SchemaThatDoesNotParseIsFalse) {
    TempFolder folder;
    Game::Info info;
    EXPECT_FALSE(info.loadSchema(folder.write("broken.fbs", "table { ")));
    EXPECT_EQ(info.storeData("{}", false), nullptr);
}

TEST(InfoSchema, WithoutSchemaNothingIsStored) {
    Game::Info info;
    EXPECT_EQ(info.storeData("{}", false), nullptr);
    EXPECT_EQ(info.data(), nullptr);
    EXPECT_EQ(info.root(), nullptr);
}

// An include is read through the same gate as the schema: nothing waits on a FIFO or reads a
// device without end, and a folder is no schema.
TEST(InfoSchema, AnIncludeThatIsNoFileDoesNotParse) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.path("fifo.fbs").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path("folder.fbs"));
    std::filesystem::create_symlink("/dev/zero", folder.path("zero.fbs"));
    for (const char* include : {"fifo.fbs", "folder.fbs", "zero.fbs", "missing.fbs"}) {
        const std::string schema = folder.write("with.fbs", std::string("include \"") + include + "\";\n" + kSchema);
        EXPECT_FALSE(Game::Info().loadSchema(schema)) << include;
    }
    folder.write("item.fbs", kSchema);
    EXPECT_TRUE(Game::Info().loadSchema(folder.write("with.fbs", "include \"item.fbs\";\nroot_type Item;")));
}

TEST(InfoDeathTest, UnreadableSchemaStopsNamingItAndWhy) {
    EXPECT_EXIT(Game::Info().loadSchema("no/such/folder/x.fbs"), ::testing::ExitedWithCode(1),
                "^Failed to load schema:no/such/folder/x.fbs: missing\n$");
    TempFolder folder;
    folder.write("empty.fbs", "");
    EXPECT_EXIT(Game::Info().loadSchema(folder.path("empty.fbs")), ::testing::ExitedWithCode(1),
                "^Failed to load schema:" + folder.path("empty.fbs") + ": empty\n$");
}

// The data file as the game finds it by its bare name, and the line that stops it.
struct UnreadableData {
    const char* label;
    void (*make)(const TempFolder& folder);
    const char* line;  // after "Failed to load: ", '@' standing for the folder
};

void PrintTo(const UnreadableData& data, std::ostream* out) { *out << data.label; }

class UnreadableDataStops : public ::testing::TestWithParam<UnreadableData> {};

TEST_P(UnreadableDataStops, NamingTheFileAndWhy) {
    const UnreadableData& data = GetParam();
    TempFolder folder;
    Game::Info info;
    ASSERT_TRUE(info.loadSchema(folder.write("item.fbs", kSchema)));
    data.make(folder);
    std::string line = data.line;
    for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@')) line.replace(at, 1, folder.path(""));
    EXPECT_EXIT(info.loadData(folder.path("config")), ::testing::ExitedWithCode(1), "^Failed to load: " + line + "\n$");
}

INSTANTIATE_TEST_SUITE_P(
    InfoDeathTest, UnreadableDataStops,
    ::testing::Values(
        // Named without its extension, as a file that no one would look for.
        UnreadableData{"Neither", [](const TempFolder&) {}, "@config.fb or @config.json: missing"},
        UnreadableData{"EmptyJson", [](const TempFolder& f) { f.write("config.json", ""); }, "@config.json: empty"},
        UnreadableData{"JsonIsAFolder",
                       [](const TempFolder& f) { std::filesystem::create_directory(f.path("config.json")); },
                       "@config.json: a folder"},
        UnreadableData{
            "JsonPastTheLimit",
            [](const TempFolder& f) { std::filesystem::resize_file(f.write("config.json", ""), (16 << 20) + 1); },
            "@config.json: larger than 16 MiB"},
        // Both told as "config: missing".
        UnreadableData{"JsonLinkThatLeadsNowhere",
                       [](const TempFolder& f) { std::filesystem::create_symlink("none.json", f.path("config.json")); },
                       "@config.json: a link that leads nowhere"},
        UnreadableData{
            "JsonLinkLoop",
            [](const TempFolder& f) { std::filesystem::create_symlink("config.json", f.path("config.json")); },
            "@config.json: a link loop"},
        // The encoded file, read before the text beside it, was told with no reason.
        UnreadableData{"JunkEncodedBesideTheText",
                       [](const TempFolder& f) {
                           f.write("config.fb", "\xff\xff\xff\x7f junk");
                           f.write("config.json", "{count: 2}");
                       },
                       "@config.fb: not a FlatBuffer of the schema's Item \\(its verifier refused it\\); it is read "
                       "before @config.json beside it"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(InfoDeathTest, EncodedDataThatFailsVerificationStops) {
    TempFolder folder;
    Game::Info info;
    ASSERT_TRUE(info.loadSchema(folder.write("item.fbs", kSchema)));
    folder.write("item.fb", "\xff\xff\xff\x7f garbage");
    const std::string name = folder.path("item");
    EXPECT_EXIT(
        info.loadData(name), ::testing::ExitedWithCode(1),
        "^Failed to load: " + name + ".fb: not a FlatBuffer of the schema's Item \\(its verifier refused it\\)\n$");
}

}  // namespace
