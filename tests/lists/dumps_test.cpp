/*
 * Writes lists of positions and paths to a text file and compares the whole file, byte by byte,
 * with the expected table. The fixture gives each test a fresh temporary directory and a file name
 * in it, but does not create the file, so its existence shows whether a dump wrote anything. Tests
 * often dump to the same name twice, which also checks that old content is replaced. The lists own
 * the nodes added to them, and several tests look at the list again afterwards to show that
 * dumping leaves it alone.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "gridroute/gridroute.h"

namespace {

const std::string POSITION_HEADER = "         x         y\n";
const std::string EVALUATION_HEADER =
    "      Eval   PathLen   NearLen   BlkXLen   StrCLen   StrXLen  NumNodes  Distance\n";
const std::string EVALUATION_ZEROS =
    "         0         0         0         0         0         0         0         0\n";

class DumpTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
        // buffer instead of the string itself.
        std::string pattern = testing::TempDir() + "gridroute_dumpXXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr) << errno;
        dir = buffer.data();
        file = dir + "/dump.txt";
    }

    void TearDown() override {
        // The file goes first because rmdir removes only an empty directory. In tests that wrote
        // nothing, remove simply fails and its result is ignored.
        std::remove(file.c_str());
        rmdir(dir.c_str());
    }

    bool Exists() const { return std::ifstream(file).good(); }

    std::string Contents() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
    std::string file;
};

TEST_F(DumpTest, EmptyListGivesTheHeaderAlone) {
    PointerList list;
    list.DumpPosToFile(file.c_str());
    EXPECT_EQ(Contents(), POSITION_HEADER);
    list.DumpEvaluation(file.c_str());
    EXPECT_EQ(Contents(), EVALUATION_HEADER);
}

TEST_F(DumpTest, PositionsInTenCharacterColumns) {
    PointerList list;
    list.AddTail(new PositionLink(3, 4));
    list.AddTail(new PositionLink(12, 4));
    // Ten is a minimum width: -2147483648 has eleven characters, so that row grows to 21 instead
    // of being cut. In the next row both numbers have ten digits and meet without a space.
    list.AddTail(new PositionLink(-5, INT_MIN));
    list.AddTail(new PositionLink(1234567890, INT_MAX));
    list.DumpPosToFile(file.c_str());
    EXPECT_EQ(Contents(), POSITION_HEADER +
                              "         3         4\n"
                              "        12         4\n"
                              "        -5-2147483648\n"
                              "12345678902147483647\n");
    EXPECT_EQ(list.NumLinks(), 4);
}

TEST_F(DumpTest, RingGivesOneLinePerNode) {
    PointerList ring;
    for (int i = 1; i <= 3; ++i)
        ring.AddTailCirc(new PositionLink(i, -i));
    ring.DumpPosToFile(file.c_str());
    EXPECT_EQ(Contents(), POSITION_HEADER +
                              "         1        -1\n"
                              "         2        -2\n"
                              "         3        -3\n");
    // The last node must still link to the first, so a dump may not leave the ring open.
    EXPECT_EQ(ring.GetNext(ring.GetLast()), ring.GetFirst());
}

TEST_F(DumpTest, NodesOfAnotherKindGiveZeros) {
    PointerList list;
    list.AddTail(new PointerLink());
    list.AddTail(new PositionLink(7, 8));
    list.DumpPosToFile(file.c_str());
    EXPECT_EQ(Contents(), POSITION_HEADER +
                              "         0         0\n"
                              "         7         8\n");
    list.DumpEvaluation(file.c_str());
    EXPECT_EQ(Contents(), EVALUATION_HEADER + EVALUATION_ZEROS + EVALUATION_ZEROS);
}

TEST_F(DumpTest, PathStatisticsInGetParamsOrder) {
    PointerList paths;
    auto* path = new Path();
    // The seven distinct values, one of them negative, would show up swapped columns. The first
    // column is computed by the path, so the expected line reads it back through GetEvaluation.
    path->Evaluate(1, 2, 3, -4, 5, 6, 7);
    paths.AddTail(path);
    paths.AddTail(new Path());
    paths.DumpEvaluation(file.c_str());
    char line[128];
    std::snprintf(line, sizeof line,
                  "%10d         1         2         3        -4         5"
                  "         6         7\n",
                  path->GetEvaluation());
    EXPECT_EQ(Contents(), EVALUATION_HEADER + line + EVALUATION_ZEROS);
}

TEST_F(DumpTest, EachDumpReplacesTheLast) {
    PointerList positions;
    positions.AddTail(new PositionLink(1, 1));
    positions.AddTail(new PositionLink(2, 2));
    PointerList empty;
    // The longer table is written first, so leftover rows would show if the next dump did not
    // truncate the file.
    positions.DumpPosToFile(file.c_str());
    empty.DumpEvaluation(file.c_str());
    EXPECT_EQ(Contents(), EVALUATION_HEADER);
    empty.DumpPosToFile(file.c_str());
    EXPECT_EQ(Contents(), POSITION_HEADER);
}

TEST_F(DumpTest, NullOrUnopenablePathWritesNothing) {
    PointerList list;
    list.AddTail(new PositionLink(1, 1));
    list.DumpPosToFile(nullptr);
    list.DumpEvaluation(nullptr);
    const std::string missing = dir + "/no/such/dir/dump.txt";
    list.DumpPosToFile(missing.c_str());
    list.DumpEvaluation(missing.c_str());
    EXPECT_FALSE(std::ifstream(missing).good());
    EXPECT_FALSE(Exists());
    EXPECT_EQ(list.NumLinks(), 1);
}

}  // namespace
