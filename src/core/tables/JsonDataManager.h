#pragma once
#include <memory>
#include <vector>

#include "core/tables/HeroSkillEventDataSeria.h"
#include "core/tables/JsonData.h"
#include "core/tables/LangJsonData.h"
#include "core/tables/LanguageDataSeria.h"
#include "core/tables/SkillEventDataSeria.h"
#include "core/tables/SoundConfigDataSeria.h"
#include "core/tables/TranslateDataSeria.h"

// The registry of the tables the preload fills; scripts read and replace them.
class JsonDataManager {
public:
    // Defined in the .cpp: the tables' readers (one JSON row reader per row type) are then made in
    // one unit rather than in every unit that names a table.
    static std::shared_ptr<JsonData<LanguageDataSeria, int>> LanguageData;
    static std::shared_ptr<LangJsonData<TranslateDataSeria, std::string>> TranslateData;
    static std::shared_ptr<JsonData<SoundConfigDataSeria, int>> SoundConfigData;
    static std::shared_ptr<JsonData<SoundConfigDataSeria, int>> CRSoundConfigData;
    static std::shared_ptr<JsonData<SkillEventDataSeria, int>> FormationSkillData;
    static std::shared_ptr<JsonData<HeroSkillEventDataSeria, int>> HeroSkillData;

    // Every table field, in declaration order.
    static std::vector<std::shared_ptr<JsonDataBase>> AllTables() {
        return {LanguageData, TranslateData, SoundConfigData, CRSoundConfigData, FormationSkillData, HeroSkillData};
    }
    // Tests only: fresh, empty tables.
    static void ResetForTests();
};
