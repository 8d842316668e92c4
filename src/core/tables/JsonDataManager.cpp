#include "core/tables/JsonDataManager.h"

void JsonDataManager::ResetForTests() {
    LanguageData = std::make_shared<JsonData<LanguageDataSeria, int>>("Json/Language.json");
    TranslateData = std::make_shared<LangJsonData<TranslateDataSeria, std::string>>("");
    SoundConfigData = std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/SoundConfig.json");
    CRSoundConfigData = std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/CRSoundConfig.json");
    FormationSkillData = std::make_shared<JsonData<SkillEventDataSeria, int>>("Json/FormationSkill.json");
    HeroSkillData = std::make_shared<JsonData<HeroSkillEventDataSeria, int>>("Json/SlgHeroSkill.json");
}
