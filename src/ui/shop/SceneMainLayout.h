#pragma once
// The main scene's look and the places of its parts, shared by its logic and its drawing.
#include "ui/shop/SceneMain.h"

#include <cstddef>
#include <cstdint>

namespace SceneMainLayout {

inline constexpr int kMainImageGroup = 43;
inline constexpr int kOpenSe = 28;
inline constexpr int kCancelSe = 17;
inline constexpr int kMoveSe = 58;
inline constexpr int kPaySe = 36;
inline constexpr int kScrollSe = 62;
inline constexpr int kCollectorFace = 49;
inline constexpr int kHeroineFace = 59;
inline constexpr int kHeaderFont = 5;
inline constexpr int kHeaderNumbers = 1;
inline constexpr int kHelpFont = 2;

// The house palette: night-blue panels with a honey line, warm plates, white lettering.
inline constexpr uint32_t kNight = 0x1B2340;
inline constexpr uint32_t kNightLight = 0x2C3A63;
inline constexpr uint32_t kHoney = 0xE8B04A;
inline constexpr uint32_t kCoral = 0xF08A6C;
inline constexpr uint32_t kMint = 0x8FD9B6;
inline constexpr uint32_t kInk = 0x2A1E1A;
inline constexpr uint32_t kDim = 0x8088A0;

inline constexpr const char* kTabNames[SceneMain::kTabs] = {"経営支援", "アイテム", "収支報告",
                                                            "ユニット", "部門配置", "投資"};
inline constexpr const char* kButtonNames[SceneMain::kButtons] = {"", "履歴", "メモ", "システム", "返済"};
inline constexpr int kFirstUseEvent[SceneMain::kTabs] = {248, 246, 247, 243, 244, 245};
inline constexpr const char* kPhaseNames[4] = {"", "準備中", "営業中", "混雑中"};
inline constexpr const char* kMethodNames[SceneMain::kInvestMethods] = {
    "人件費補正 −", "人件費補正 ＋", "レベル限界", "レベル成長率", "技能限界", "技能成長率"};
// Each method's two help lines.
inline constexpr const char* kMethodHelp[SceneMain::kInvestMethods][2] = {
    {"メンバーのコストを減らします。", "人件費が減るけど、不満も増しますニャ"},
    {"メンバーのコストを増やすニャ。", "人件費がかさむるけど、不満は減りますニャ"},
    {"レベルの限界を上げますニャ。", "頭打ちするメンバーが出る前に上げたいですニャ"},
    {"レベルが上がりやすくなるニャ。", "レベル限界と一緒に上げるといいですニャ"},
    {"ユニット個人の技能の成長限界を増やしますニャ。",
     "費用がかなり高いから、必要な部門だけ重点的にですニャ"},
    {"ユニット個人の技能を成長しやすくなりますニャ。",
     "技能は成長しにくいから、効果を実感しにくそうですニャ"}};
inline constexpr const char* kCategoryNames[ReportFigures::kCategories] = {
    "食品", "薬品", "飲料", "衣類", "装飾", "雑貨", "武具", "書籍", "素材"};

// The header's band, above the column of scroll messages and left of the placement window.
inline constexpr int kHeaderLeft = 8, kHeaderTop = 4, kHeaderRight = 756, kHeaderBottom = 96;
// The pause and game-speed buttons at the end of the header's first line.
inline constexpr int kControlLeft = 648, kControlTop = 9, kControlWidth = 50, kControlHeight = 28;
// A thin strip along the bottom edge with the next step and the keys.
inline constexpr int kFooterTop = 696, kFooterBottom = 720;
inline constexpr int kFooterHintLeft = 688; // where the keys' hint begins on the right

// Where the menu sits.
// It leaves the header's figures and the bottom strip in view.
inline constexpr int kMenuLeft = 40, kMenuTop = 100, kMenuRight = 1240, kMenuBottom = 694;
inline constexpr int kTabTop = 108, kTabHeight = 44, kTabWidth = 180, kTabLeft = 60;
inline constexpr int kButtonTop = 644, kButtonHeight = 44, kButtonWidth = 200, kButtonLeft = 60;
inline constexpr int kPageTop = 160;
inline constexpr int kRowHeight = 32;

// The cursors kept in menuSelection beyond the tab index of depth 1.
inline constexpr size_t kSupportCursor = 11;
inline constexpr size_t kDepartmentCursor = 16;
inline constexpr size_t kChosenDepartment = 6;
inline constexpr size_t kMethodCursor = 7;

} // namespace SceneMainLayout
