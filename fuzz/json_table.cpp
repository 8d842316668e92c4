// JSON tables arrive as text assets of the package.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/tables/JsonDataManager.h"
#include "core/tables/TemplateDataSeria.h"
#include "platform/engine/EngineLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept across inputs and cleared for each one, so captured entries do not pile up during a
    // long run.
    static platform::engine::LogCapture quiet;
    quiet.Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    JsonData<LanguageDataSeria, int> language("Json/Language.json");
    JsonData<TemplateDataSeria, int> sample;
    LangJsonData<TranslateDataSeria, std::string> translate;
    for (JsonDataBase* table : {static_cast<JsonDataBase*>(&language), static_cast<JsonDataBase*>(&sample),
                                static_cast<JsonDataBase*>(&translate)}) {
        // Each table has its own try, so a refusal by one still lets the next see the text. Any
        // other exception type escapes and ends the run.
        try {
            table->SetDataText(text);
        } catch (const JsonTableError&) {
        }
    }
    // Goes one step past both ends: with length 3, indices -1 and 3 must give null and 0 to 2 a
    // record. It also runs after a refused text.
    for (int i = -1; i <= language.GetLength(); ++i)
        if ((language.GetDataFromIndex(i) != nullptr) != (i >= 0 && i < language.GetLength())) __builtin_trap();
    return 0;
}
