// Time and peak heap of each shipped schema's loader refusing JSON that goes far beyond the data
// limits inside a small file: tables and lists nested 100000 deep, and a list 100 times longer
// than any list may be. Each must be answered in a fraction of a second and some megabytes.
#include <benchmark/benchmark.h>
#include <flatbuffers/idl.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "bench/support/HeapPeak.h"
#include "engine/data/Info.h"
#include "engine/util/Limits.h"

namespace {

const char* const kSchemas[] = {"config",        "Globals",     "Robots",        "VectorGraphics",
                                "VectorDrawing", "InputConfig", "Accessibility", "TileCollInfo"};

// The way from the root to its first list the parser takes entries of, as the text before the
// list, the text after it and an entry; empty when there is none. Tables are looked into.
struct ListPlace {
    std::string before, after, entry;
};

ListPlace firstList(const flatbuffers::StructDef& table) {
    for (const flatbuffers::FieldDef* field : table.fields.vec) {
        const flatbuffers::Type& type = field->value.type;
        const std::string opening = "{ \"" + field->name + "\": ";
        if (type.base_type == flatbuffers::BASE_TYPE_VECTOR) {
            const flatbuffers::Type element = type.VectorType();
            if (element.base_type == flatbuffers::BASE_TYPE_STRING) return {opening, " }", "\"\""};
            if (flatbuffers::IsScalar(element.base_type)) return {opening, " }", "0"};
            if (element.base_type == flatbuffers::BASE_TYPE_STRUCT && !element.struct_def->fixed) {
                return {opening, " }", "{}"};
            }
        } else if (type.base_type == flatbuffers::BASE_TYPE_STRUCT && !type.struct_def->fixed) {
            const ListPlace inner = firstList(*type.struct_def);
            if (!inner.entry.empty()) return {opening + inner.before, inner.after + " }", inner.entry};
        }
    }
    return {};
}

std::string repeated(const std::string& text, size_t count) {
    std::string all;
    all.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i) all += text;
    return all;
}

enum class Hostile { Nesting, LongList };

std::string hostileText(const flatbuffers::Parser& parser, Hostile kind) {
    const ListPlace list = firstList(*parser.root_struct_def_);
    if (kind == Hostile::Nesting) return list.before + repeated("[", 100000);
    return list.before + "[" + repeated(list.entry + ", ", 100 * Util::DataLimit::kListEntries) + "]" + list.after;
}

void BM_RefuseHostileJson(benchmark::State& state) {
    const std::string schema = kSchemas[state.range(0)];
    const Hostile kind = Hostile(state.range(1));
    Game::Info info;
    if (!info.loadSchema(ZELMO_SOURCE_DIR "/data/" + schema + ".fbs")) {
        state.SkipWithError("the schema does not parse");
        return;
    }
    const std::string text = hostileText(*info.getParser(), kind);
    if (info.storeData(text, false, "hostile.json")) state.SkipWithError("hostile JSON was taken");
    state.SetLabel(schema + (kind == Hostile::Nesting ? " nested: " : " long list: ") +
                   info.parseError().substr(0, 60));
    for (auto _ : state) {
        if (info.storeData(text, false, "hostile.json")) state.SkipWithError("hostile JSON was taken");
    }
    state.counters["peak_MiB"] = BenchHeap::peakMiBOf([&] { info.storeData(text, false, "hostile.json"); });
    state.counters["text_MiB"] = double(text.size()) / (1024.0 * 1024.0);
}

}  // namespace

BENCHMARK(BM_RefuseHostileJson)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}})
    ->ArgNames({"schema", "kind"})
    ->Unit(benchmark::kMillisecond);
