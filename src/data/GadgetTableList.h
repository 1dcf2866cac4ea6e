#pragma once
// Every gadget table in load order (the alphabetical order of the file names): the table name,
// which is also its file name under "Data\gadget\", the member of GadgetTableSet that holds it,
// its capacity, its column count with column 0, and the table whose column list it uses.

// clang-format off
#define GADGET_TABLES(TABLE)                                                                        \
    TABLE(AchivementHistory, achivementHistory, 300, 11, AchivementHistory)                         \
    TABLE(AchivementQuest, achivementQuest, 150, 29, AchivementQuest)                               \
    TABLE(AchivementTips, achivementTips, 100, 6, AchivementTips)                                   \
    TABLE(Direct, direct, 100, 3, Direct)                                                           \
    TABLE(DirectInfo, directInfo, 200, 9, DirectInfo)                                               \
    TABLE(Effect, effect, 100, 17, Effect)                                                          \
    TABLE(EffectParticleEmitter, effectParticleEmitter, 200, 60, EffectParticleEmitter)             \
    TABLE(Event, event, 2000, 13, Event)                                                            \
    TABLE(EventChara, eventChara, 400, 27, EventChara)                                              \
    TABLE(EventSelecter, eventSelecter, 10000, 17, EventSelecter)                                   \
    TABLE(Font, font, 30, 16, Font)                                                                 \
    TABLE(FontCache, fontCache, 3000, 5, FontCache)                                                 \
    TABLE(FontNumber, fontNumber, 30, 9, FontNumber)                                                \
    TABLE(Image, image, 1000, 14, Image)                                                            \
    TABLE(ImageBackground, imageBackground, 120, 10, ImageBackground)                               \
    TABLE(ImageCharaDot, imageCharaDot, 500, 11, ImageCharaDot)                                     \
    TABLE(ImageCharaFace, imageCharaFace, 500, 3, ImageCharaFace)                                   \
    TABLE(ImageCharaTatie, imageCharaTatie, 500, 15, ImageCharaTatie)                               \
    TABLE(ImageCharaTatieFace, imageCharaTatieFace, 50, 9, ImageCharaTatieFace)                     \
    TABLE(ImageEnemy, imageEnemy, 200, 29, ImageEnemy)                                              \
    TABLE(ImageGuide, imageGuide, 50, 2, ImageGuide)                                                \
    TABLE(ImageIcon, imageIcon, 1000, 10, ImageIcon)                                                \
    TABLE(ImageMapTipQuarter, imageMapTipQuarter, 100, 17, ImageMapTipQuarter)                      \
    TABLE(ImageStillDetail, imageStillDetail, 2500, 37, ImageStillDetail)                           \
    TABLE(ImageStillDetailEvent, imageStillDetailEvent, 50, 33, ImageStillDetailEvent)              \
    TABLE(Navigation, navigation, 50, 6, Navigation)                                                \
    TABLE(Resource, resource, 2500, 4, Resource)                                                    \
    TABLE(ScenarioEpisode1, scenarioEpisode1, 100, 3, ScenarioEpisode1)                             \
    TABLE(ScenarioEpisode2, scenarioEpisode2, 150, 20, ScenarioEpisode2)                            \
    TABLE(ScenarioEpisodeInfo, scenarioEpisodeInfo, 1000, 36, ScenarioEpisodeInfo)                  \
    TABLE(ScenarioEpisodeInfoBattle, scenarioEpisodeInfoBattle, 2000, 5, ScenarioEpisodeInfoBattle) \
    TABLE(ScenarioScene, scenarioScene, 100, 13, ScenarioScene)                                     \
    TABLE(ScenarioStageCalender, scenarioStageCalender, 100, 38, ScenarioStageCalender)             \
    TABLE(ScenarioStageTurn, scenarioStageTurn, 250, 7, ScenarioStageTurn)                          \
    TABLE(ScenarioUnitPartner, scenarioUnitPartner, 1, 39, ScenarioUnitPartner)                     \
    TABLE(Scene, scene, 70, 7, Scene)                                                               \
    TABLE(ShopBuy, shopBuy, 150, 13, ShopBuy)                                                       \
    TABLE(ShopBuyParty, shopBuyParty, 40, 8, ShopBuyParty)                                          \
    TABLE(ShopGoods, shopGoods, 250, 18, ShopGoods)                                                 \
    TABLE(ShopMaterial, shopMaterial, 200, 21, ShopMaterial)                                        \
    TABLE(ShopMaterialKb, shopMaterialKb, 30, 4, ShopMaterialKb)                                    \
    TABLE(ShopSiire, shopSiire, 50, 14, ShopSiire)                                                  \
    TABLE(SoundBgm, soundBgm, 150, 12, SoundBgm)                                                    \
    TABLE(SoundMe, soundMe, 15, 10, SoundMe)                                                        \
    TABLE(SoundSe, soundSe, 120, 8, SoundSe)                                                        \
    TABLE(Stage, stage, 30, 12, Stage)                                                              \
    TABLE(StageCalender, stageCalender, 50, 2, StageCalender)                                       \
    TABLE(StageDungeon, stageDungeon, 50, 33, StageDungeon)                                         \
    TABLE(StageEnemy, stageEnemy, 40, 3, StageEnemy)                                                \
    TABLE(Talk, talk, 3000, 29, Talk)                                                               \
    TABLE(TalkInfo, talkInfo, 10000, 16, TalkInfo)                                                  \
    TABLE(TownPlace, townPlace, 80, 20, TownPlace)                                                  \
    TABLE(TownUnit, townUnit, 150, 24, TownUnit)                                                    \
    TABLE(TownUnitEvent, townUnitEvent, 1000, 23, TownUnitEvent)                                    \
    TABLE(TownUnitEventAppend, townUnitEventAppend, 100, 15, TownUnitEventAppend)                   \
    TABLE(UnitBonusSp, unitBonusSp, 20, 5, UnitBonusSp)                                             \
    TABLE(UnitBonusSpInfo, unitBonusSpInfo, 200, 7, UnitBonusSpInfo)                                \
    TABLE(UnitBumon, unitBumon, 10, 2, UnitBumon)                                                   \
    TABLE(UnitChara, unitChara, 500, 67, UnitChara)                                                 \
    TABLE(UnitCharaElement, unitCharaElement, 30, 5, UnitCharaElement)                              \
    TABLE(UnitCharaGroup, unitCharaGroup, 10, 2, UnitBumon)                                         \
    TABLE(UnitCharaLove, unitCharaLove, 500, 7, UnitCharaLove)                                      \
    TABLE(UnitCharaTokusei, unitCharaTokusei, 50, 21, UnitCharaTokusei)                             \
    TABLE(UnitClass, unitClass, 100, 26, UnitClass)                                                 \
    TABLE(UnitClassGroup, unitClassGroup, 10, 4, UnitClassGroup)                                    \
    TABLE(UnitCommandMap, unitCommandMap, 20, 7, UnitCommandMap)                                    \
    TABLE(UnitEnemy, unitEnemy, 100, 42, UnitEnemy)                                                 \
    TABLE(UnitEnemyName, unitEnemyName, 100, 10, UnitEnemyName)                                     \
    TABLE(UnitEnemySetting, unitEnemySetting, 300, 6, UnitEnemySetting)                             \
    TABLE(UnitEnemyTalkItem, unitEnemyTalkItem, 250, 4, UnitEnemyTalkItem)                          \
    TABLE(UnitGirl, unitGirl, 20, 22, UnitGirl)                                                     \
    TABLE(UnitGirlSeikaku, unitGirlSeikaku, 20, 3, UnitGirlSeikaku)                                 \
    TABLE(UnitItem, unitItem, 1000, 47, UnitItem)                                                   \
    TABLE(UnitItemElement, unitItemElement, 200, 25, UnitItemElement)                               \
    TABLE(UnitItemKb, unitItemKb, 100, 13, UnitItemKb)                                              \
    TABLE(UnitMapBuild, unitMapBuild, 50, 18, UnitMapBuild)                                         \
    TABLE(UnitMapBuildGroup, unitMapBuildGroup, 50, 24, UnitMapBuildGroup)                          \
    TABLE(UnitPartner, unitPartner, 15, 22, UnitPartner)                                            \
    TABLE(UnitPartnerQuest, unitPartnerQuest, 1000, 23, UnitPartnerQuest)                           \
    TABLE(UnitParty, unitParty, 10, 1, UnitParty)                                                   \
    TABLE(UnitProfile, unitProfile, 1000, 5, UnitProfile)                                           \
    TABLE(UnitSkill, unitSkill, 300, 64, UnitSkill)                                                 \
    TABLE(UnitSkillAction, unitSkillAction, 100, 5, UnitSkillAction)                                \
    TABLE(UnitSkillEffect, unitSkillEffect, 50, 6, UnitSkillEffect)                                 \
    TABLE(UnitSkillOptionShoot, unitSkillOptionShoot, 300, 26, UnitSkillOptionShoot)                \
    TABLE(UnitSkillPassive, unitSkillPassive, 200, 4, UnitSkillPassive)                             \
    TABLE(UnitStatusChange, unitStatusChange, 100, 16, UnitStatusChange)                            \
    TABLE(Voice, voice, 5000, 7, Voice)                                                             \
    TABLE(VoicePartner, voicePartner, 100, 6, VoicePartner)
// clang-format on
