#pragma once
// The shop and town tables: what the shop can buy, the goods, the materials and their
// purchasing destinations, and the town.
// Each table is declared once here: its columns in file order with their kind and field; the
// record struct, the loader, the dumper and the linter are all made from that list.

#include "data/GadgetRecord.h"

// clang-format off

// ShopBuy
#define GADGET_COLUMNS_ShopBuy(COL, RUNTIME, ARRAY, SLOT, INTO)                                                \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Integer, col2)     /* department 1 … 9 of a kind-1 (renovation) row: the department whose technique ranks unlock the row and whose member slots an owned renovation raises */ \
    COL(3, Integer, col3)     /* character number of the small face picture (variant 1 of "resource\chara_s\i%03d_%02d.png") shown beside the row's description on the management-support page */ \
    COL(4, Integer, col4)     /* price factor of a renovation row: its price is (column 9 + 1)^4 × column 4 */ \
    COL(5, Integer, col5)                                                                                      \
    COL(6, Integer, col6)     /* event started when the row is bought */                                       \
    COL(7, Integer, col7)                                                                                      \
    COL(8, Integer, col8)     /* row kind: 1 renovation, 2 befriending a character, 3 loan, 4 acquisition; it decides how the row unlocks, its price and what buying it does */ \
    COL(9, Integer, col9)     /* technique rank that some hired unit must have in the department of column 2 before a kind-1 row becomes available; also the base of a renovation's price */ \
    COL(10, TextLines, col10) /* description (three lines) shown on the management-support page */             \
    COL(11, Text, col11)                                                                                       \
    COL(12, Text, col12)      /* row name, shown in the message that announces the row */
GADGET_DEFINE_RECORD(ShopBuy)

// ShopBuyParty: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ShopBuyParty(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                            \
    COL(2, Integer, col2)                                            \
    COL(3, Integer, col3)                                            \
    COL(4, Integer, col4)                                            \
    COL(5, Integer, col5)                                            \
    COL(6, Integer, col6)                                            \
    COL(7, Text, col7)
GADGET_DEFINE_RECORD(ShopBuyParty)

// ShopGoods
#define GADGET_COLUMNS_ShopGoods(COL, RUNTIME, ARRAY, SLOT, INTO)                                              \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, col2)                                                                                         \
    COL(3, Real, col3)        /* base price */                                                                 \
    COL(4, Real, col4)                                                                                         \
    COL(5, Integer, col5)     /* character number of the small face picture (variant 1 of "resource\chara_s\i%03d_%02d.png") shown beside the goods' description on the items page */ \
    COL(6, Integer, col6)     /* icon number (an ImageIcon record) shown in the lists */                       \
    COL(7, Integer, col7)     /* goods category 1 … 9: 食品, 薬品, 飲料, 衣類, 装飾, 雑貨, 武具, 書籍, 素材; 料理 makes categories 1 … 3, 生産 makes 4 … 8 */ \
    COL(8, Integer, col8)     /* material 1 of 4 needed to make the goods (a ShopMaterial row; 0 = none) */    \
    COL(9, Integer, col9)     /* material 2 of 4 needed (as column 8) */                                       \
    COL(10, Integer, col10)   /* material 3 of 4 needed (as column 8) */                                       \
    COL(11, Integer, col11)   /* material 4 of 4 needed (as column 8) */                                       \
    COL(12, Integer, col12)   /* rank: limits which units can make or invent the goods and the danger of making it; rank 0 goods start every new game discovered with 20 in stock; 11 or more doubles the price; shown as the rank badge (Image record 206 + rank, 218 above 11) */ \
    COL(13, Integer, col13)                                                                                    \
    COL(14, TextLines, col14) /* description (three lines) shown on the items page */                          \
    COL(15, Text, col15)                                                                                       \
    COL(16, Text, col16)                                                                                       \
    COL(17, Text, col17)      /* goods name */
GADGET_DEFINE_RECORD(ShopGoods)

// ShopMaterial
#define GADGET_COLUMNS_ShopMaterial(COL, RUNTIME, ARRAY, SLOT, INTO)                                           \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, col2)                                                                                         \
    COL(3, Flag, col3)        /* scarce: halves the material's weight in a purchasing trip's lottery and makes production use it up one at a time instead of three */ \
    COL(4, Integer, col4)     /* character number of the small face picture (variant 1 of "resource\chara_s\i%03d_%02d.png") shown beside the material's description on the items page */ \
    COL(5, Integer, col5)     /* icon number (an ImageIcon record) shown in the lists */                       \
    COL(6, Integer, col6)     /* material category (a ShopMaterialKb row) */                                   \
    COL(7, Integer, col7)     /* purchasing destination 1 of 8 where the material can be found (a ShopSiire row; 0 = none) */ \
    COL(8, Integer, col8)     /* purchasing destination 2 of 8 (as column 7) */                                \
    COL(9, Integer, col9)     /* purchasing destination 3 of 8 (as column 7) */                                \
    COL(10, Integer, col10)   /* purchasing destination 4 of 8 (as column 7) */                                \
    COL(11, Integer, col11)   /* purchasing destination 5 of 8 (as column 7) */                                \
    COL(12, Integer, col12)   /* purchasing destination 6 of 8 (as column 7) */                                \
    COL(13, Integer, col13)   /* purchasing destination 7 of 8 (as column 7) */                                \
    COL(14, Integer, col14)   /* purchasing destination 8 of 8 (as column 7) */                                \
    COL(15, Integer, col15)   /* rank 1 … 12: decides at which destinations and by which units the material can be found and its lottery weight 13 − rank, and the danger of the trip that finds it; shown as the rank badge (Image record 206 + rank, 218 above 11) */ \
    COL(16, Integer, col16)                                                                                    \
    COL(17, Integer, col17)                                                                                    \
    COL(18, TextLines, col18) /* description (three lines) shown on the items page */                          \
    COL(19, Text, col19)                                                                                       \
    COL(20, Text, col20)      /* material name */
GADGET_DEFINE_RECORD(ShopMaterial)

// ShopMaterialKb
#define GADGET_COLUMNS_ShopMaterialKb(COL, RUNTIME, ARRAY, SLOT, INTO)                                         \
    COL(1, Real, col1)    /* chance factor in percent: scales the lottery weight of every material of this category on a purchasing trip */ \
    COL(2, Integer, col2) /* icon number of the category (an ImageIcon record) */                              \
    COL(3, Text, col3)    /* category name */
GADGET_DEFINE_RECORD(ShopMaterialKb)

// ShopSiire
#define GADGET_COLUMNS_ShopSiire(COL, RUNTIME, ARRAY, SLOT, INTO)                                              \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Integer, col2)     /* ShopBuy row that must have been bought before the destination unlocks; 0 = none */ \
    COL(3, Integer, col3)     /* character number of the small face picture (variant 1 of "resource\chara_s\i%03d_%02d.png") shown beside the destination's description on the items page */ \
    COL(4, Integer, col4)                                                                                      \
    COL(5, Integer, col5)     /* material category 1 of 4 found at the destination (a ShopMaterialKb row), listed with its icon and name on the items page */ \
    COL(6, Integer, col6)     /* material category 2 of 4 found at the destination (a ShopMaterialKb row) */   \
    COL(7, Integer, col7)     /* material category 3 of 4 found at the destination (a ShopMaterialKb row) */   \
    COL(8, Integer, col8)     /* material category 4 of 4 found at the destination (a ShopMaterialKb row) */   \
    COL(9, Integer, col9)                                                                                      \
    COL(10, Integer, col10)   /* 仕入 technique rank (department 7) that some hired unit must reach before the destination unlocks; also the base of the destination's rank */ \
    COL(11, TextLines, col11) /* description (three lines) shown on the items page */                          \
    COL(12, Text, col12)                                                                                       \
    COL(13, Text, col13)      /* destination name shown in the unlock message */
GADGET_DEFINE_RECORD(ShopSiire)

// TownPlace: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_TownPlace(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                            \
    COL(2, Flag, col2)                                            \
    COL(3, Flag, col3)                                            \
    COL(4, Flag, col4)                                            \
    COL(5, Flag, col5)                                            \
    COL(6, Flag, col6)                                            \
    COL(7, Flag, col7)                                            \
    COL(8, Integer, col8)                                         \
    COL(9, Integer, col9)                                         \
    COL(10, Integer, col10)                                       \
    COL(11, Integer, col11)                                       \
    COL(12, Integer, col12)                                       \
    COL(13, Integer, col13)                                       \
    COL(14, Integer, col14)                                       \
    COL(15, Integer, col15)                                       \
    COL(16, TextLines, col16)                                     \
    COL(17, Text, col17)                                          \
    COL(18, Text, col18)                                          \
    COL(19, Text, col19)
GADGET_DEFINE_RECORD(TownPlace)

// TownUnit: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_TownUnit(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                           \
    COL(2, Flag, col2)                                           \
    COL(3, Flag, col3)                                           \
    COL(4, Integer, col4)                                        \
    COL(5, Integer, col5)                                        \
    COL(6, Integer, col6)                                        \
    COL(7, Integer, col7)                                        \
    COL(8, Integer, col8)                                        \
    COL(9, Integer, col9)                                        \
    COL(10, Integer, col10)                                      \
    COL(11, Integer, col11)                                      \
    COL(12, Integer, col12)                                      \
    COL(13, Integer, col13)                                      \
    COL(14, Integer, col14)                                      \
    COL(15, Integer, col15)                                      \
    COL(16, Integer, col16)                                      \
    COL(17, Integer, col17)                                      \
    COL(18, Integer, col18)                                      \
    COL(19, Integer, col19)                                      \
    COL(20, Integer, col20)                                      \
    COL(21, Text, col21)                                         \
    COL(22, Text, col22)                                         \
    COL(23, Text, col23)
GADGET_DEFINE_RECORD(TownUnit)

// TownUnitEvent: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_TownUnitEvent(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                \
    COL(2, Flag, col2)                                                \
    COL(3, Flag, col3)                                                \
    COL(4, Flag, col4)                                                \
    COL(5, Integer, col5)                                             \
    COL(6, Integer, col6)                                             \
    COL(7, Integer, col7)                                             \
    COL(8, Integer, col8)                                             \
    COL(9, Integer, col9)                                             \
    COL(10, Integer, col10)                                           \
    COL(11, Integer, col11)                                           \
    COL(12, Integer, col12)                                           \
    COL(13, Integer, col13)                                           \
    COL(14, Integer, col14)                                           \
    COL(15, Integer, col15)                                           \
    COL(16, Integer, col16)                                           \
    COL(17, Integer, col17)                                           \
    COL(18, Integer, col18)                                           \
    COL(19, Integer, col19)                                           \
    COL(20, Integer, col20)                                           \
    COL(21, Integer, col21)                                           \
    COL(22, Text, col22)
GADGET_DEFINE_RECORD(TownUnitEvent)

// TownUnitEventAppend: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_TownUnitEventAppend(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                      \
    COL(2, Flag, col2)                                                      \
    COL(3, Integer, col3)                                                   \
    COL(4, Integer, col4)                                                   \
    COL(5, Integer, col5)                                                   \
    COL(6, Integer, col6)                                                   \
    COL(7, Integer, col7)                                                   \
    COL(8, Integer, col8)                                                   \
    COL(9, Integer, col9)                                                   \
    COL(10, Integer, col10)                                                 \
    COL(11, Integer, col11)                                                 \
    COL(12, Integer, col12)                                                 \
    COL(13, Integer, col13)                                                 \
    COL(14, Text, col14)
GADGET_DEFINE_RECORD(TownUnitEventAppend)

// clang-format on
