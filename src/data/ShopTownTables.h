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
    COL(2, Integer, department)     /* department 1 … 9 of a kind-1 (renovation) row: the department whose technique ranks unlock the row and whose member slots an owned renovation raises */ \
    COL(3, Integer, faceChara)      /* character number of the small face picture (variant 1 of "resource\chara_s\i%03d_%02d.png") shown beside the row's description on the management-support page */ \
    COL(4, Integer, priceFactor)    /* price factor of a renovation row: its price is (column 9 + 1)^4 × column 4 */ \
    COL(5, Integer, col5)                                                                                      \
    COL(6, Integer, event)          /* event started when the row is bought */                                 \
    COL(7, Integer, col7)                                                                                      \
    COL(8, Integer, kind)           /* row kind: 1 renovation, 2 befriending a character, 3 loan, 4 acquisition; it decides how the row unlocks, its price and what buying it does */ \
    COL(9, Integer, requiredRank)   /* technique rank that some hired unit must have in the department of column 2 before a kind-1 row becomes available; also the base of a renovation's price */ \
    COL(10, TextLines, description) /* description (three lines) shown on the management-support page */       \
    COL(11, Text, col11)                                                                                       \
    COL(12, Text, name)             /* row name, shown in the message that announces the row */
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
    COL(3, Real, basePrice)                /* base price */                                                    \
    COL(4, Real, col4)                                                                                         \
    COL(5, Integer, faceChara)             /* character number of the small face picture (variant 1 of "resource\chara_s\i%03d_%02d.png") shown beside the goods' description on the items page */ \
    COL(6, Integer, icon)                  /* icon number (an ImageIcon record) shown in the lists */          \
    COL(7, Integer, category)              /* goods category 1 … 9: 食品, 薬品, 飲料, 衣類, 装飾, 雑貨, 武具, 書籍, 素材; 料理 makes categories 1 … 3, 生産 makes 4 … 8 */ \
    ARRAY(Integer, materials, 4)                                                                               \
    SLOT(8, Integer, materials, 0, false)  /* material 1 of 4 needed to make the goods (a ShopMaterial row; 0 = none) */ \
    SLOT(9, Integer, materials, 1, false)  /* material 2 of 4 needed (as column 8) */                          \
    SLOT(10, Integer, materials, 2, false) /* material 3 of 4 needed (as column 8) */                          \
    SLOT(11, Integer, materials, 3, false) /* material 4 of 4 needed (as column 8) */                          \
    COL(12, Integer, rank)                 /* rank: limits which units can make or invent the goods and the danger of making it; rank 0 goods start every new game discovered with 20 in stock; 11 or more doubles the price; shown as the rank badge (Image record 206 + rank, 218 above 11) */ \
    COL(13, Integer, col13)                                                                                    \
    COL(14, TextLines, description)        /* description (three lines) shown on the items page */             \
    COL(15, Text, col15)                                                                                       \
    COL(16, Text, col16)                                                                                       \
    COL(17, Text, name)                    /* goods name */
GADGET_DEFINE_RECORD(ShopGoods)

// ShopMaterial
#define GADGET_COLUMNS_ShopMaterial(COL, RUNTIME, ARRAY, SLOT, INTO)                                           \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, col2)                                                                                         \
    COL(3, Flag, scarce)                      /* scarce: halves the material's weight in a purchasing trip's lottery and makes production use it up one at a time instead of three */ \
    COL(4, Integer, faceChara)                /* character number of the small face picture (variant 1 of "resource\chara_s\i%03d_%02d.png") shown beside the material's description on the items page */ \
    COL(5, Integer, icon)                     /* icon number (an ImageIcon record) shown in the lists */       \
    COL(6, Integer, category)                 /* material category (a ShopMaterialKb row) */                   \
    ARRAY(Integer, destinations, 8)                                                                            \
    SLOT(7, Integer, destinations, 0, false)  /* purchasing destination 1 of 8 where the material can be found (a ShopSiire row; 0 = none) */ \
    SLOT(8, Integer, destinations, 1, false)  /* purchasing destination 2 of 8 (as column 7) */                \
    SLOT(9, Integer, destinations, 2, false)  /* purchasing destination 3 of 8 (as column 7) */                \
    SLOT(10, Integer, destinations, 3, false) /* purchasing destination 4 of 8 (as column 7) */                \
    SLOT(11, Integer, destinations, 4, false) /* purchasing destination 5 of 8 (as column 7) */                \
    SLOT(12, Integer, destinations, 5, false) /* purchasing destination 6 of 8 (as column 7) */                \
    SLOT(13, Integer, destinations, 6, false) /* purchasing destination 7 of 8 (as column 7) */                \
    SLOT(14, Integer, destinations, 7, false) /* purchasing destination 8 of 8 (as column 7) */                \
    COL(15, Integer, rank)                    /* rank 1 … 12: decides at which destinations and by which units the material can be found and its lottery weight 13 − rank, and the danger of the trip that finds it; shown as the rank badge (Image record 206 + rank, 218 above 11) */ \
    COL(16, Integer, col16)                                                                                    \
    COL(17, Integer, col17)                                                                                    \
    COL(18, TextLines, description)           /* description (three lines) shown on the items page */          \
    COL(19, Text, col19)                                                                                       \
    COL(20, Text, name)                       /* material name */
GADGET_DEFINE_RECORD(ShopMaterial)

// ShopMaterialKb
#define GADGET_COLUMNS_ShopMaterialKb(COL, RUNTIME, ARRAY, SLOT, INTO)                                         \
    COL(1, Real, chanceFactor) /* chance factor in percent: scales the lottery weight of every material of this category on a purchasing trip */ \
    COL(2, Integer, icon)      /* icon number of the category (an ImageIcon record) */                         \
    COL(3, Text, name)         /* category name */
GADGET_DEFINE_RECORD(ShopMaterialKb)

// ShopSiire
#define GADGET_COLUMNS_ShopSiire(COL, RUNTIME, ARRAY, SLOT, INTO)                                              \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Integer, requiredShopBuy)               /* ShopBuy row that must have been bought before the destination unlocks; 0 = none */ \
    COL(3, Integer, faceChara)                     /* character number of the small face picture (variant 1 of "resource\chara_s\i%03d_%02d.png") shown beside the destination's description on the items page */ \
    COL(4, Integer, col4)                                                                                      \
    ARRAY(Integer, materialCategories, 4)                                                                      \
    SLOT(5, Integer, materialCategories, 0, false) /* material category 1 of 4 found at the destination (a ShopMaterialKb row), listed with its icon and name on the items page */ \
    SLOT(6, Integer, materialCategories, 1, false) /* material category 2 of 4 found at the destination (a ShopMaterialKb row) */ \
    SLOT(7, Integer, materialCategories, 2, false) /* material category 3 of 4 found at the destination (a ShopMaterialKb row) */ \
    SLOT(8, Integer, materialCategories, 3, false) /* material category 4 of 4 found at the destination (a ShopMaterialKb row) */ \
    COL(9, Integer, col9)                                                                                      \
    COL(10, Integer, requiredRank)                 /* 仕入 technique rank (department 7) that some hired unit must reach before the destination unlocks; also the base of the destination's rank */ \
    COL(11, TextLines, description)                /* description (three lines) shown on the items page */     \
    COL(12, Text, col12)                                                                                       \
    COL(13, Text, name)                            /* destination name shown in the unlock message */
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
