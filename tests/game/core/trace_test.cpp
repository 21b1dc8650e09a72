// Trace events reach the installed sink with their fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/qobject.h"
#include "game/core/trace.h"

namespace {

// Holds one text line per traced event. The sink is a plain function with no context argument, so
// recordEvent needs a global to write to; TraceTest empties it before installing the sink, which
// keeps the tests independent.
std::vector<std::string> seen;

void recordEvent(const char* event, const TraceField* fields, size_t count) {
    std::string line = event;
    for (size_t i = 0; i < count; ++i) {
        line += std::string(" ") + fields[i].key + "=";
        if (fields[i].kind == TraceField::Number) {
            line += std::to_string(fields[i].number);
        } else if (fields[i].kind == TraceField::Text) {
            line += fields[i].text;
        } else {
            for (size_t k = 0; k < fields[i].count; ++k) {
                // The comma goes before each number but the first, so 3, -1, -2 becomes "3,-1,-2".
                line += (k ? "," : "") + std::to_string(fields[i].numbers[k]);
            }
        }
    }
    seen.push_back(line);
}

struct TraceTest : ::testing::Test {
    TraceTest() {
        seen.clear();
        setTraceSink(recordEvent);
    }
    ~TraceTest() override {
        // Uninstalls recordEvent, so that it does not stay the sink after the test.
        setTraceSink(nullptr);
        QObject::removeAllObjects();
    }
};

TEST_F(TraceTest, FieldsOfEveryKindReachTheSink) {
    const int cells[] = {3, -1, -2};
    traceEvent("board",
               {traceNumber("rows", 1), traceText("note", "x"), traceNumbers("cells", cells, 3)});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "board rows=1 note=x cells=3,-1,-2");
}

TEST_F(TraceTest, EveryEmittedSignalIsTracedEvenWithoutAConnection) {
    QObject sender;
    QObject::emitSignal(&sender, 5);
    // A null sender leaves no trace: the list below holds signal 5 alone.
    QObject::emitSignal(nullptr, 6);
    EXPECT_EQ(seen, std::vector<std::string>{"signal number=5"});
}

}  // namespace
