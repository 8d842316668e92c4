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
    static inline auto LanguageData = std::make_shared<JsonData<LanguageDataSeria, int>>("Json/Language.json");
    static inline auto TranslateData = std::make_shared<LangJsonData<TranslateDataSeria, std::string>>("");
    static inline auto SoundConfigData = std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/SoundConfig.json");
    static inline auto CRSoundConfigData =
        std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/CRSoundConfig.json");
    static inline auto FormationSkillData =
        std::make_shared<JsonData<SkillEventDataSeria, int>>("Json/FormationSkill.json");
    static inline auto HeroSkillData =
        std::make_shared<JsonData<HeroSkillEventDataSeria, int>>("Json/SlgHeroSkill.json");

    // Every table field, in declaration order.
    static std::vector<std::shared_ptr<JsonDataBase>> AllTables() {
        return {LanguageData, TranslateData, SoundConfigData, CRSoundConfigData, FormationSkillData, HeroSkillData};
    }
    // Tests only: fresh, empty tables.
    static void ResetForTests();
};
