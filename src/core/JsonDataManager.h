/*
 * Holds the shared game tables as static inline fields, so each source file that includes this
 * header reaches the same table objects. AllTables gathers them under their common base type,
 * which lets a caller walk tables whose row types differ.
 */
#pragma once
#include <memory>
#include <vector>

#include "core/HeroSkillEventDataSeria.h"
#include "core/JsonData.h"
#include "core/LangJsonData.h"
#include "core/LanguageDataSeria.h"
#include "core/SkillEventDataSeria.h"
#include "core/SoundConfigDataSeria.h"
#include "core/TranslateDataSeria.h"

// The registry of the tables the preload fills; scripts read and replace them.
class JsonDataManager {
public:
    static inline auto LanguageData = std::make_shared<JsonData<LanguageDataSeria, int>>("Json/Language.json");
    static inline auto TranslateData = std::make_shared<LangJsonData<TranslateDataSeria, std::string>>("");
    static inline auto SoundConfigData = std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/SoundConfig.json");
    static inline auto CRSoundConfigData = std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/CRSoundConfig.json");
    static inline auto FormationSkillData = std::make_shared<JsonData<SkillEventDataSeria, int>>("Json/FormationSkill.json");
    static inline auto HeroSkillData = std::make_shared<JsonData<HeroSkillEventDataSeria, int>>("Json/SlgHeroSkill.json");

    // Every table field, in declaration order.
    static std::vector<std::shared_ptr<JsonDataBase>> AllTables() {
        // The list copies the pointers as they stand at the call, so replacing a field later
        // leaves an earlier list on the old table. A table field added above must be added here as
        // well.
        return {LanguageData, TranslateData, SoundConfigData, CRSoundConfigData, FormationSkillData, HeroSkillData};
    }
    // Tests only: fresh, empty tables.
    static void ResetForTests();
};
