/*
 * Creates the registry's tables at static initialization, each one empty; rows arrive later
 * through SetData or SetDataText. ResetForTests puts new table objects in the fields instead of
 * clearing the old ones, so a shared_ptr taken earlier still points to the former table.
 */
#include "core/tables/JsonDataManager.h"

std::shared_ptr<JsonData<LanguageDataSeria, int>> JsonDataManager::LanguageData =
    std::make_shared<JsonData<LanguageDataSeria, int>>("Json/Language.json");
// LangJsonData rather than JsonData: a fill merges into the rows already there, while the other
// tables are replaced whole.
std::shared_ptr<LangJsonData<TranslateDataSeria, std::string>> JsonDataManager::TranslateData =
    std::make_shared<LangJsonData<TranslateDataSeria, std::string>>("");
std::shared_ptr<JsonData<SoundConfigDataSeria, int>> JsonDataManager::SoundConfigData =
    std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/SoundConfig.json");
// Shares its row type with SoundConfigData but is a separate object, so an id may occur in both
// without clashing.
std::shared_ptr<JsonData<SoundConfigDataSeria, int>> JsonDataManager::CRSoundConfigData =
    std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/CRSoundConfig.json");
std::shared_ptr<JsonData<SkillEventDataSeria, int>> JsonDataManager::FormationSkillData =
    std::make_shared<JsonData<SkillEventDataSeria, int>>("Json/FormationSkill.json");
std::shared_ptr<JsonData<HeroSkillEventDataSeria, int>> JsonDataManager::HeroSkillData =
    std::make_shared<JsonData<HeroSkillEventDataSeria, int>>("Json/SlgHeroSkill.json");

// Repeats the definitions above; a table added or renamed there has to be changed here too.
void JsonDataManager::ResetForTests() {
    LanguageData = std::make_shared<JsonData<LanguageDataSeria, int>>("Json/Language.json");
    TranslateData = std::make_shared<LangJsonData<TranslateDataSeria, std::string>>("");
    SoundConfigData = std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/SoundConfig.json");
    CRSoundConfigData = std::make_shared<JsonData<SoundConfigDataSeria, int>>("Json/CRSoundConfig.json");
    FormationSkillData = std::make_shared<JsonData<SkillEventDataSeria, int>>("Json/FormationSkill.json");
    HeroSkillData = std::make_shared<JsonData<HeroSkillEventDataSeria, int>>("Json/SlgHeroSkill.json");
}
