/*
 * Tests the gadget table layout: the list of 89 tables, how a text line is read column by column
 * into a record, and how GadgetTableDumper writes it back. Lines go through loadText into one
 * GadgetTableSet kept for the whole run, so the tests use separate tables and rows. Some columns
 * have no field of their own and are read into the field of a later column, so the later value
 * wins when both are present. The tests check this sharing, fixed slot orders, handle arrays and
 * the runTime marks.
 */
#include "data/GadgetTableDumper.h"
#include "data/GadgetTableSet.h"
#include "platform/FileStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

GadgetTableSet& tables() {
    // Made once on first use and never reset, so loads from one test stay visible to the next.
    static const std::unique_ptr<GadgetTableSet> instance = std::make_unique<GadgetTableSet>();
    return *instance;
}

void loadText(const GadgetTable& table, const std::string& content) {
    LineReader lines;
    // The text is copied into a byte vector so that LineReader reads it as it would read a file's
    // bytes.
    lines.openBytes(std::vector<uint8_t>(content.begin(), content.end()));
    tables().loadTable(table, lines);
}

void loadText(GadgetTableId id, const std::string& content) {
    loadText(GadgetTableSet::table(id), content);
}

// A field text for column n that reads back to a value no other column of the line has.
std::string fieldFor(const GadgetColumn& column) {
    // For column 7, Integer gives 107, Real gives 7.5, Text gives t7 and TextLines gives a7<br>b7.
    // Flags alternate 1 and 0 by column parity, so they are the only kind whose values repeat.
    std::string n = std::to_string(column.number);
    switch (column.kind) {
    case GadgetColumnKind::Integer:
        return "10" + n;
    case GadgetColumnKind::Flag:
        return column.number % 2 ? "1" : "0";
    case GadgetColumnKind::Real:
        return n + ".5";
    case GadgetColumnKind::Text:
        return "t" + n;
    case GadgetColumnKind::TextLines:
        return "a" + n + "<br>b" + n;
    }
    return {};
}

// What the dump shows for that field.
std::string dumpedFor(const GadgetColumn& column) {
    // The dump adds a trailing <br>- after the lines, so a3<br>b3 comes back as a3<br>b3<br>-.
    if (column.kind == GadgetColumnKind::TextLines) return fieldFor(column) + "<br>-";
    return fieldFor(column);
}

TEST(GadgetTableLayout, TablesAreInLoadOrder) {
    std::span<const GadgetTable> all = GadgetTableSet::tables();
    ASSERT_EQ(all.size(), 89u);
    // strcmp must rise strictly, so the names are sorted and no two are equal.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(std::strcmp(all[i - 1].name, all[i].name), 0) << all[i].name << " out of order";
    EXPECT_EQ(GadgetTableSet::table(GadgetTableId::Scene).gamePath(), "Data\\gadget\\Scene.txt");
    EXPECT_EQ(GadgetTableSet::findTable("Voice"), &GadgetTableSet::table(GadgetTableId::Voice));
}

// Every table: a line with a distinct value in each column reads back through the column list
// into the right field, and the dump shows it again in file order.
TEST(GadgetTableLayout, EveryColumnReadsIntoItsOwnStorage) {
    for (const GadgetTable& table : GadgetTableSet::tables()) {
        SCOPED_TRACE(table.name);
        // The list leaves out column 0, which holds the row index, so it has one entry fewer than
        // columnCount.
        ASSERT_EQ(table.columns.size(), static_cast<size_t>(table.columnCount - 1));
        // Using the last row, capacity - 1, shows the highest index still lands in storage.
        int index = table.capacity - 1;
        std::string line = std::to_string(index);
        for (const GadgetColumn& column : table.columns) line += "\t" + fieldFor(column);
        loadText(table, line + "\r\n");

        GadgetRecord& record = table.record(tables(), index);
        ASSERT_TRUE(record.valid);
        EXPECT_EQ(record.index, index);

        // Storage: own columns never share a field; a column without one lands in a later column's.
        std::set<void*> own;
        for (const GadgetColumn& column : table.columns) {
            if (column.ownField) {
                // insert returns false for an address already taken, which would mean two own
                // columns write one field.
                EXPECT_TRUE(own.insert(column.locate(record)).second) << "column " << column.number;
            }
        }
        std::string expected = std::to_string(index);
        for (const GadgetColumn& column : table.columns) {
            const GadgetColumn* holder = &column;
            // A column without its own field is read first and then overwritten by the later
            // column at the same address, so the dump shows the later value. The inner loop keeps
            // the last matching column in list order.
            if (!column.ownField) {
                holder = nullptr;
                for (const GadgetColumn& later : table.columns)
                    if (later.number > column.number && later.ownField &&
                        later.locate(record) == column.locate(record))
                        holder = &later;
                ASSERT_NE(holder, nullptr) << "column " << column.number << " is read into no later column";
            }
            expected += "\t" + dumpedFor(*holder);
        }
        EXPECT_EQ(GadgetTableDumper::dump(table, tables()), expected + "\n");
    }
}

TEST(GadgetTableLayout, ImageStillDetailFillsItsTextSlotsInTheirOwnOrder) {
    // Column 8 + i fills slot kSlotOfColumn[i].
    const int kSlotOfColumn[28] = {0, 1,  2,  3,  12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                   4, 22, 23, 24, 25, 26, 27, 5,  6,  7,  8,  9,  10, 11};
    std::string line = "3\t1\t2\t3\t4\t0\t6\t7";
    for (int column = 8; column <= 35; ++column) line += "\tc" + std::to_string(column);
    // After index 3, columns 1 to 7 hold 1, 2, 3, 4, 0, 6 and 7, then come c8 to c35 and finally
    // column 36.
    loadText(GadgetTableId::ImageStillDetail, line + "\tseparate\r\n");
    const ImageStillDetailRecord& still = tables().imageStillDetail[3];
    static_assert(std::tuple_size_v<decltype(still.stillTexts)> == 28);
    // For example, column 12 (i = 4) lands in slot 12, and column 22 (i = 14) lands in slot 4.
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(still.stillTexts[static_cast<size_t>(kSlotOfColumn[i])], "c" + std::to_string(8 + i));
    EXPECT_EQ(still.col7, 7);
    EXPECT_EQ(still.col36, "separate");
}

TEST(GadgetTableLayout, AchivementTipsColumnFourIsReadIntoColumnFive) {
    // Row 1 has both columns, so its text ends as five. Row 2 stops at column 4, so that value
    // stays.
    loadText(GadgetTableId::AchivementTips, "1\t0\t120\t3\tfour\tfive\r\n2\t0\t121\t3\tonly four\r\n");
    EXPECT_EQ(tables().achivementTips[1].text, "five");
    EXPECT_EQ(tables().achivementTips[2].text, "only four");
    EXPECT_EQ(tables().achivementTips[2].memoGroup, 3);
    // columns[3] is column 4, because the list starts at column 1.
    const GadgetColumn& four = GadgetTableSet::table(GadgetTableId::AchivementTips).columns[3];
    EXPECT_EQ(four.number, 4);
    EXPECT_FALSE(four.ownField);
    EXPECT_STREQ(four.field, "text");
}

TEST(GadgetTableLayout, HandleArraysTakeTheirColumnInSlotZero) {
    std::string font = "0\t1\t0\t24\t12\t22\t6\t77\t88";
    // Columns 7 and 8 get 77 and 88, and columns 9 to 12 carry their own numbers.
    for (int column = 9; column <= 12; ++column) font += "\t" + std::to_string(column);
    loadText(GadgetTableId::Font, font + "\tsheet\t-\tname\r\n");
    const FontRecord& glyphs = tables().font[0];
    static_assert(std::tuple_size_v<decltype(glyphs.glyphHandles)> == 3000);
    // Of the 3000 slots, only slot 0 is filled from the line; the rest stay 0.
    EXPECT_EQ(glyphs.glyphHandles[0], 77);
    EXPECT_EQ(glyphs.glyphHandles[1], 0);
    EXPECT_EQ(glyphs.col6, 6);
    EXPECT_EQ(glyphs.col8, 88);
    EXPECT_EQ(glyphs.col13, "sheet");

    loadText(GadgetTableId::FontNumber, "2\t0\t55\t32\t4\t5\t24\t22\tnumber\r\n");
    const FontNumberRecord& digits = tables().fontNumber[2];
    static_assert(std::tuple_size_v<decltype(digits.digitHandles)> == 10);
    // digitHandles[0] takes column 2's value of 55, and the other nine stay 0.
    EXPECT_EQ(digits.digitHandles[0], 55);
    EXPECT_EQ(digits.digitHandles[9], 0);
    EXPECT_EQ(digits.digitHeight, 32);
    EXPECT_EQ(digits.col8, "number");
}

TEST(GadgetTableLayout, UnitBumonAndUnitCharaGroupShareOneLayout) {
    // Both tables use one record type, so the same line read into each gives equal fields.
    static_assert(std::is_same_v<UnitBumonRecord, UnitCharaGroupRecord>);
    static_assert(std::is_same_v<decltype(tables().unitBumon)::value_type,
                                 decltype(tables().unitCharaGroup)::value_type>);
    loadText(GadgetTableId::UnitBumon, "3\tname\r\n");
    loadText(GadgetTableId::UnitCharaGroup, "3\tname\r\n");
    EXPECT_EQ(tables().unitBumon[3].name, tables().unitCharaGroup[3].name);
    EXPECT_EQ(tables().unitCharaGroup[3].name, "name");
}

TEST(GadgetTableLayout, SceneHasItsNamedFields) {
    static_assert(std::is_same_v<decltype(SceneRecord::keepImages), bool>);
    static_assert(std::is_same_v<decltype(SceneRecord::imageGroup), int32_t>);
    // After index 2 the columns are 1, 0, 1, 12, 5 and 6. The first three are flags for
    // keepImages, col2 and col3, followed by imageGroup and the two fade frame counts.
    loadText(GadgetTableId::Scene, "2\t1\t0\t1\t12\t5\t6\r\n");
    const SceneRecord& scene = tables().scene[2];
    EXPECT_TRUE(scene.keepImages);
    EXPECT_FALSE(scene.col2);
    EXPECT_TRUE(scene.col3);
    EXPECT_EQ(scene.imageGroup, 12);
    EXPECT_EQ(scene.fadeOutFrames, 5);
    EXPECT_EQ(scene.fadeInFrames, 6);
}

TEST(GadgetTableLayout, RunTimeColumnsAreMarked) {
    struct Case {
        const char* table;
        int column;
        bool runTime;
    };
    const Case cases[] = {
        {"Image", 3, true},
        {"Image", 4, false},
        {"ImageIcon", 4, true},
        {"Font", 2, true},
        {"Font", 7, true},
        {"FontNumber", 2, true},
        {"SoundBgm", 6, true},
        {"SoundBgm", 5, false},
        {"SoundMe", 6, true},
        {"UnitSkillPassive", 1, true},
        {"UnitStatusChange", 1, true},
        {"UnitSkillAction", 2, false},
        {"ImageEnemy", 23, true},
        {"ImageEnemy", 24, false},
        {"Navigation", 3, false},
    };
    for (const Case& c : cases) {
        const GadgetTable* table = GadgetTableSet::findTable(c.table);
        ASSERT_NE(table, nullptr) << c.table;
        // c.column - 1 turns a file column number into a list index, since the list starts at
        // column 1.
        EXPECT_EQ(table->columns[static_cast<size_t>(c.column - 1)].runTime, c.runTime)
            << c.table << " column " << c.column;
    }
}

} // namespace
