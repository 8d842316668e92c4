// Filling a JSON table from a 5 MB text, beside the floor: parsing the same text with
// nlohmann-json alone.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/tables/JsonDataManager.h"

namespace {
const std::string& FiveMegabyteTable() {
    // Built once on first use, outside both timed loops, so both benchmarks parse identical text.
    static const std::string text = [] {
        std::string s = "{\"datas\":[";
        // The size is checked before each row is added, so the text passes 5 MiB by less than one
        // row plus the closing brackets.
        for (int id = 1; s.size() < 5 * 1024 * 1024; ++id) {
            if (id > 1) s += ',';
            // Fields vary with the id: row 5 has soundType 1, isCanMore true and maxCount 5.
            s += "{\"id\":" + std::to_string(id) + ",\"resourcePath\":\"Audio/Effects/Sound_" + std::to_string(id) +
                 ".audio\",\"soundType\":" + std::to_string(id % 4) +
                 ",\"sourceType\":1,\"loopType\":0,\"isCanMore\":" + (id % 2 ? "true" : "false") +
                 ",\"maxCount\":" + std::to_string(id % 7) + "}";
        }
        return s + "]}";
    }();
    return text;
}
}  // namespace

static void BM_Floor_NlohmannParse5MB(benchmark::State& state) {
    const std::string& text = FiveMegabyteTable();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Floor_NlohmannParse5MB)->Unit(benchmark::kMillisecond);

static void BM_JsonDataSetData5MB(benchmark::State& state) {
    const std::string& text = FiveMegabyteTable();
    // Made once outside the loop, so after the first pass each call refills a table that already
    // holds the rows.
    JsonData<SoundConfigDataSeria, int> table("Json/SoundConfig.json");
    for (auto _ : state) {
        table.SetDataText(text);
        benchmark::DoNotOptimize(table.GetLength());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonDataSetData5MB)->Unit(benchmark::kMillisecond);
