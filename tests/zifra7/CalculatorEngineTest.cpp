/*
 * Runs the calculator engine without its window and checks the display, labels, pending operator
 * and operand count as keys arrive. The helper press turns key names into engine calls; the
 * parameterised test replays whole key sequences with it, while other tests call the engine
 * directly or set its state to reach a special case. The engine remembers its state from key to
 * key, so a new one is built for each test or independent table row. The last tests cover
 * NumberText, which reads the number at the start of a text and turns doubles back into text.
 */
#include "zifra7/CalculatorEngine.h"
#include "zifra7/NumberText.h"

#include "tests/zifra7/KeySequences.h"

#include <gtest/gtest.h>

namespace zifra7::test {
namespace {

using Kind = CalculatorEngine::InputKind;
using Fn = CalculatorEngine::Function;

// Presses one key of the table on the engine, as the window's handlers do.
void press(CalculatorEngine& e, const QString& key) {
    // Function keys are matched by name before the other keys, so names that contain a digit, such
    // as x2 or 1/x, never get as far as the digit branch.
    static const std::pair<const char*, Fn> functions[] = {
        {"%", Fn::Percent}, {"x2", Fn::Square}, {"x3", Fn::Cube}, {"1/x", Fn::Reciprocal}, {"CINT", Fn::CInt},
        {"SQR", Fn::Sqrt},  {"SIN", Fn::Sin},   {"COS", Fn::Cos}, {"TAN", Fn::Tan},        {"ATN", Fn::Atn},
    };
    for (const auto& [name, f] : functions)
        if (key == QLatin1String(name)) {
            // The returned flags tell the window what to do next. They are dropped here and
            // checked in a test of their own.
            e.function(f);
            return;
        }
    // A key that fits none of these branches ends in FAIL, which marks the test as failed but
    // leaves only this helper.
    if (key.size() == 1 && key[0].isDigit())
        e.digit(key.toInt());
    else if (key == u".")
        e.decimalPoint();
    else if (key == u"+" || key == u"-" || key == u"X" || key == u"/" || key == u"=")
        e.operatorKey(key);
    else if (key == u"C")
        e.clearAll();
    else if (key == u"CE")
        e.clearEntry();
    else if (key == u"BS")
        e.deleteLast();
    else if (key == u"PI")
        e.piKey();
    else if (key == u"P")
        e.Zahl_Pi();
    else if (key == u"M+")
        e.copyToMemory();
    else if (key == u"MR")
        e.pasteFromMemory();
    else
        FAIL() << "unknown key " << key.toStdString();
}

class EngineKeys : public ::testing::TestWithParam<KeySequence> {};

TEST_P(EngineKeys, DisplayAfterEachKey) {
    const KeySequence& s = GetParam();
    CalculatorEngine e;
    QStringList messages;
    // The callback is set before the first key, so no message of the sequence is lost.
    e.onMessage = [&](const QString& m) { messages << m; };
    e.start(QStringLiteral("0"));
    const QStringList keys = keysOf(s);
    // The loop uses the key's position as the index into the displays, so differing lengths must
    // stop the test here.
    ASSERT_EQ(keys.size(), qsizetype(s.displays.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "key " << i << " " << keys[i].toStdString());
        press(e, keys[i]);
        EXPECT_EQ(e.readout.toStdString(), s.displays[size_t(i)]);
    }
    QStringList expected;
    for (const char* m : s.messages)
        expected << QString::fromUtf8(m);
    // The whole list is compared after the last key, which also catches messages that are extra or
    // out of order.
    EXPECT_EQ(messages, expected);
}

// The sequence's name becomes part of the test name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, EngineKeys, ::testing::ValuesIn(keySequences()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalculatorEngine, StartStateAndLabels) {
    CalculatorEngine e;
    e.start(QStringLiteral("9"));
    EXPECT_EQ(e.MemoryText, "9");
    EXPECT_EQ(e.LastInputKind, Kind::NUMS);
    EXPECT_EQ(e.Label1, "x");
    EXPECT_TRUE(e.Label4.isEmpty());

    // At start the shown value is the first operand of a subtraction.
    e.operatorKey(QStringLiteral("-"));
    // Label1 shows the operand count, which is 1 once the operator has taken the 9.
    EXPECT_EQ(e.Label1, "1");
    EXPECT_EQ(e.Label2, "9 -");
    EXPECT_EQ(e.LastInputKind, Kind::OPS);
    e.digit(4);
    e.operatorKey(QStringLiteral("="));
    EXPECT_EQ(e.readout, "5");
    EXPECT_EQ(e.Label2, "5");
    EXPECT_EQ(e.Label1, "2"); // the count before the computation
    // The result 5 stands as the first operand for whatever comes next, so the count is 1 again
    // and not 2.
    EXPECT_EQ(e.OperandCount, 1);
    EXPECT_EQ(e.PendingOperator, "=");
}

TEST(CalculatorEngine, InputKindFollowsTheKeys) {
    CalculatorEngine e;
    e.start(QStringLiteral("0"));
    // Each row gives the state after its key. The minus key is a sign when no number has been
    // entered, as after C or X, and then leaves the pending operator and the count alone; after a
    // number it is an operator, as in the test above. CE drops the entry but keeps the pending X.
    const struct {
        const char* key;
        Kind kind;
        const char* pending;
        int count;
    } steps[] = {
        {"C", Kind::NONE, " ", 0}, {"-", Kind::NEG, " ", 0},   {"3", Kind::NUMS, " ", 0},
        {"X", Kind::OPS, "X", 1},  {"-", Kind::NEG, "X", 1},   {"2", Kind::NUMS, "X", 1},
        {"CE", Kind::CE, "X", 1},  {"4", Kind::NUMS, "X", 1},  {"=", Kind::OPS, "=", 1},
        {"M+", Kind::OPS, "=", 1}, {"MR", Kind::NUMS, "=", 1}, {"x2", Kind::NUMS, "=", 1},
    };
    // All steps run on one engine, so a row that is added or moved changes what the rows after it
    // must expect.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        press(e, QString::fromUtf8(s.key));
        // Comparing names instead of enum values makes a failure readable.
        EXPECT_EQ(CalculatorEngine::inputKindName(e.LastInputKind), CalculatorEngine::inputKindName(s.kind));
        EXPECT_EQ(e.PendingOperator, s.pending);
        EXPECT_EQ(e.OperandCount, s.count);
    }
    EXPECT_EQ(e.readout, "144"); // -3 X 4 = -12, copied, pasted, squared
}

TEST(CalculatorEngine, FunctionLabelsAndWhatTheWindowDoesAfter) {
    using A = CalculatorEngine::After;
    // The flags in the last column are combined as bits. The labels quote the entry as it is
    // displayed, and a typed 7 is displayed with a point, "7.".
    const struct {
        Fn f;
        const char* label;
        unsigned after;
    } rows[] = {
        {Fn::Percent, "7.%", A::TitleRule | A::FocusEquals},
        {Fn::Square, "7. ^2", A::TitleRule | A::FocusEquals},
        {Fn::Cube, "7. ^3", A::TitleRule | A::FocusEquals},
        {Fn::Reciprocal, "1/7.", A::FocusEquals},
        {Fn::CInt, "CINT(7.)", A::FocusEquals},
        {Fn::Sqrt, "SQR(7.)", A::FocusEquals},
        {Fn::Sin, "SIN(7.)", A::TitleRule},
        {Fn::Cos, "COS(7.)", A::TitleRule},
        {Fn::Tan, "TAN(7.)", A::TitleRule},
        {Fn::Atn, "ATN(7.)", A::TitleRule},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        CalculatorEngine e;
        e.start(QStringLiteral("0"));
        e.digit(7);
        EXPECT_EQ(e.function(r.f), r.after);
        EXPECT_EQ(e.Label3, r.label);
        // The result takes the place of the typed entry and still counts as a number, so an
        // operator can follow at once. A function alone adds no operand.
        EXPECT_EQ(e.EntryText, e.readout);
        EXPECT_EQ(e.LastInputKind, Kind::NUMS);
        EXPECT_FALSE(e.DecimalEntered);
        EXPECT_EQ(e.OperandCount, 0);
    }
    // The negative root also asks for the title rule after its message.
    CalculatorEngine e;
    e.start(QStringLiteral("-4"));
    EXPECT_EQ(e.function(Fn::Sqrt), A::TitleRule | A::FocusEquals);
}

TEST(CalculatorEngine, FailingComputationsLeaveTheDisplay) {
    // The rows fail for different reasons. 1E+200 squared would be 1E+400, beyond the largest
    // double of about 1.8E+308; 0 has no reciprocal; -32769 is one below the 16-bit integer range;
    // 1E+999 cannot be read as a double; the remaining texts contain no number.
    const struct {
        const char* display;
        Fn f;
    } rows[] = {
        {"1E+200", Fn::Square}, {"1E+200", Fn::Cube},  {"-", Fn::Square},    {"abc", Fn::Sin},
        {"", Fn::Percent},      {"0", Fn::Reciprocal}, {"-32769", Fn::CInt}, {"1E+999", Fn::Sqrt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.display);
        CalculatorEngine e;
        e.start(QString::fromUtf8(r.display));
        e.function(r.f);
        EXPECT_EQ(e.readout, r.display);
    }
}

TEST(CalculatorEngine, OverflowingOperationKeepsFirstOperand) {
    CalculatorEngine e;
    e.start(QStringLiteral("1E+300"));
    e.operatorKey(QStringLiteral("X"));
    // Setting the display and the input kind together imitates a typed number. Without NUMS the
    // engine would still be in the state the X key left. The product, 1E+600, does not fit into a
    // double.
    e.readout = QStringLiteral("1E+300");
    e.LastInputKind = Kind::NUMS;
    e.operatorKey(QStringLiteral("="));
    EXPECT_EQ(e.readout, "1E+300");
}

TEST(CalculatorEngine, RegionalDecimalSignBecomesPoint) {
    CalculatorEngine e;
    e.RegionalDecimalSign = QStringLiteral(",");
    e.start(QStringLiteral("1,5"));
    e.operatorKey(QStringLiteral("X")); // the display is converted before it is read
    EXPECT_EQ(e.readout, "1.5");
    EXPECT_DOUBLE_EQ(e.FirstOperand, 1.5);
    e.digit(5);
    e.operatorKey(QStringLiteral("="));
    EXPECT_EQ(e.readout, "7.5");

    // Only the first 40 characters are converted.
    e.readout = QString(39, u'1') + QStringLiteral(",,");
    // The 39 ones put the first comma at position 40, where it is still converted, and the second
    // at 41, where it stays.
    e.decimalconvertor();
    EXPECT_EQ(e.readout, QString(39, u'1') + QStringLiteral(".,"));
}

TEST(CalculatorEngine, TitleCandidateOnlyForPositiveNumbers) {
    // The title is the displayed text itself, so "78." keeps its point. Zero, negative numbers and
    // texts without a number give an empty title.
    const struct {
        const char* display;
        const char* title;
    } rows[] = {{"78.", "78."}, {"0", ""}, {"-5", ""}, {"-", ""}, {"", ""}, {"0.5", "0.5"}, {"x", ""}};
    for (const auto& r : rows) {
        CalculatorEngine e;
        e.readout = QString::fromUtf8(r.display);
        EXPECT_EQ(e.titleCandidate(), r.title) << r.display;
    }
}

TEST(NumberText, ReadsTheLeadingNumber) {
    // A text without a number reads as 0, so beginsWithNumber is needed to tell it from a real
    // zero: "-" gives 0 and false, "-0." gives 0 and true. Spaces are skipped, D works like E
    // (2.5D2 is 250), and an exponent without digits is ignored. A comma ends the number, so "3,5"
    // reads as 3.
    const struct {
        const char* text;
        double value;
        bool number;
    } rows[] = {
        {"7.", 7, true},      {"78.5", 78.5, true}, {" - 3 . 5x", -3.5, true}, {"1E+20", 1e20, true},
        {"2.5D2", 250, true}, {"1E", 1, true},      {"-", 0, false},           {"", 0, false},
        {"abc", 0, false},    {".5", 0.5, true},    {"1.2.3", 1.2, true},      {"3,5", 3, true},
        {"1E-400", 0, true},  {"-0.", 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        auto v = NumberText::value(QString::fromUtf8(r.text));
        // The value is dereferenced next, which is undefined for an empty optional.
        ASSERT_TRUE(v.has_value());
        EXPECT_DOUBLE_EQ(*v, r.value);
        EXPECT_EQ(NumberText::beginsWithNumber(QString::fromUtf8(r.text)), r.number);
    }
    // Too large a number gives no value at all, while one too small, such as 1E-400, reads as 0.
    EXPECT_FALSE(NumberText::value(QStringLiteral("1E+999")).has_value());
}

TEST(NumberText, WritesUpToFifteenDigits) {
    // Rounding to 15 significant digits turns 0.1 + 0.2, in binary slightly more than 0.3, into
    // "0.3". A whole number of 15 digits is written out, but 1e15 would need 16 and changes to
    // exponent form. Small numbers change between 0.0001 and 1e-5, with at least two exponent
    // digits, and negative zero loses its sign.
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {2.5, "2.5"},
        {-15, "-15"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {1e20, "1E+20"},
        {1e-5, "1E-05"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {-0.0, "0"},
        {0.0001, "0.0001"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(NumberText::text(r.value), r.text) << r.text;
}

} // namespace
} // namespace zifra7::test
