/*
 * Works a calculator whose display is a text: key methods edit that text and return flags for the
 * window to act on. Typing builds a number in readout, and LastInputKind decides whether a digit
 * extends it or begins a new one. operatorKey counts entered numbers in OperandCount and, at the
 * second, applies the operator remembered from an earlier press, so sums run from left to right
 * without precedence. Functions work on the displayed number at once. A calculation without a
 * result leaves the old value standing.
 */
#include "zifra7/CalculatorEngine.h"

#include "zifra7/NumberText.h"

#include <array>
#include <cmath>
#include <optional>

namespace zifra7 {

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Despite its name this takes degrees and gives radians, as std::sin and its kin expect: 180
// becomes pi.
double degrees(double v) {
    return v * kPi / 180.0;
}

// One function key: how its label reads, what it computes (nothing when the value has
// no result), and what the window does after it.
struct FunctionKey {
    CalculatorEngine::Function f;
    const char* prefix;
    const char* suffix;
    std::optional<double> (*compute)(double);
    unsigned after;
};

std::optional<double> finite(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

using F = CalculatorEngine::Function;
constexpr unsigned kBoth = CalculatorEngine::TitleRule | CalculatorEngine::FocusEquals;

// function searches by f and keeps the last match, so row order is free, but the array size must
// equal the number of rows. A spare zeroed row would have f equal to Percent and a null compute,
// and would hide the real Percent row.
const std::array<FunctionKey, 10> kFunctions{{
    {F::Percent, "", "%", [](double v) { return finite(v / 100.0); }, kBoth},
    {F::Square, "", " ^2", [](double v) { return finite(v * v); }, kBoth},
    {F::Cube, "", " ^3", [](double v) { return finite(v * v * v); }, kBoth},
    {F::Reciprocal, "1/", "",
     [](double v) -> std::optional<double> {
         if (v == 0.0)
             return std::nullopt;
         return finite(1.0 / v);
     },
     CalculatorEngine::FocusEquals},
    {F::CInt, "CINT(", ")",
     [](double v) -> std::optional<double> {
         // Halves go to the even neighbour; beyond a 16-bit whole number there is no result.
         const double r = std::nearbyint(v);
         // The range is tested after rounding, so 32767.4 gives 32767 while 32767.5 becomes 32768
         // and has no result. Written as a negation, the test also refuses NaN.
         if (!(r >= -32768.0 && r <= 32767.0))
             return std::nullopt;
         return r;
     },
     CalculatorEngine::FocusEquals},
    {F::Sqrt, "SQR(", ")", [](double v) { return finite(std::sqrt(v)); }, CalculatorEngine::FocusEquals},
    {F::Sin, "SIN(", ")", [](double v) { return finite(std::sin(degrees(v))); }, CalculatorEngine::TitleRule},
    {F::Cos, "COS(", ")", [](double v) { return finite(std::cos(degrees(v))); }, CalculatorEngine::TitleRule},
    {F::Tan, "TAN(", ")", [](double v) { return finite(std::tan(degrees(v))); }, CalculatorEngine::TitleRule},
    // In degrees, so that ATN undoes TAN.
    {F::Atn, "ATN(", ")", [](double v) { return finite(std::atan(v) * 180.0 / kPi); },
     CalculatorEngine::TitleRule},
}};

} // namespace

QString CalculatorEngine::piText() {
    return NumberText::text(kPi);
}

QString CalculatorEngine::inputKindName(InputKind k) {
    switch (k) {
    case InputKind::NONE:
        return QStringLiteral("NONE");
    case InputKind::NUMS:
        return QStringLiteral("NUMS");
    case InputKind::OPS:
        return QStringLiteral("OPS");
    case InputKind::NEG:
        return QStringLiteral("NEG");
    case InputKind::CE:
        return QStringLiteral("CE");
    }
    return {};
}

void CalculatorEngine::message(const QString& text) {
    if (onMessage)
        onMessage(text);
}

void CalculatorEngine::start(const QString& displayText) {
    readout = displayText;
    MemoryText = readout;
    LastInputKind = InputKind::NUMS;
    DecimalEntered = false;
    OperandCount = 0;
    PendingOperator = QStringLiteral(" ");
}

unsigned CalculatorEngine::digit(int d) {
    if (d < 0 || d > 9)
        return Nothing;
    // After anything but typing, a new number begins. The fresh 0 is the character dropped further
    // down, so 5 gives "5." and not "05.".
    if (LastInputKind != InputKind::NUMS) {
        readout = QStringLiteral("0");
        DecimalEntered = false;
    }
    const QString ch = QString::number(d);
    // While a whole number is typed, its closing point moves along: 3 turns "5." into "53.". Once
    // the point key is pressed, digits are simply appended, as in "53.2".
    if (DecimalEntered)
        readout += ch;
    else
        readout = readout.left(readout.size() - 1) + ch + u'.';
    if (LastInputKind == InputKind::NEG)
        readout.prepend(u'-');
    LastInputKind = InputKind::NUMS;
    return TitleRule | FocusEquals;
}

unsigned CalculatorEngine::decimalPoint() {
    if (LastInputKind == InputKind::NEG)
        readout = QStringLiteral("-0.");
    else if (LastInputKind != InputKind::NUMS)
        readout = QStringLiteral("0.");
    DecimalEntered = true;
    LastInputKind = InputKind::NUMS;
    return Nothing;
}

unsigned CalculatorEngine::piKey() {
    // While a number is being typed, pi takes its place (keeping its minus sign): pi
    // appended to digits would not be a number.
    const bool negative =
        LastInputKind == InputKind::NEG || (LastInputKind == InputKind::NUMS && readout.startsWith(u'-'));
    DecimalEntered = false;
    // The added point is the one that digit replaces on the next press. Reading stops at this
    // second point, so the value remains pi.
    readout = piText() + u'.';
    if (negative)
        readout.prepend(u'-');
    LastInputKind = InputKind::NUMS;
    return Nothing;
}

unsigned CalculatorEngine::Zahl_Pi() {
    Label3 = piText();
    readout = piText();
    decimalconvertor();
    EntryText = readout;
    LastInputKind = InputKind::NUMS;
    return FocusEquals;
}

// For 7 + 3 =, the + stores 7 and is kept as PendingOperator; the = finds two operands, applies
// that +, shows 10 and is kept in turn. A following + goes on from 10, while a newly typed number
// replaces it.
unsigned CalculatorEngine::operatorKey(const QString& k) {
    Label2 = readout + u' ' + k;
    EntryText = readout;
    // Only a number entered since the last operator counts, so pressing + and then X merely swaps
    // the pending operator.
    if (LastInputKind == InputKind::NUMS)
        ++OperandCount;
    Label1 = QString::number(OperandCount);

    switch (OperandCount) {
    case 0:
        if (k == u"-" && LastInputKind != InputKind::NEG) {
            readout.prepend(u'-');
            LastInputKind = InputKind::NEG;
        }
        break;
    case 1:
        // The display is read afresh, so a function applied to a result is picked up: if SQR
        // turned 16 into 4, + goes on from 4.
        decimalconvertor();
        if (auto v = NumberText::value(readout))
            FirstOperand = *v;
        // A - straight after another operator is the sign of the second operand: 7 X - 3 = gives
        // -21. After = it subtracts.
        if (k == u"-" && LastInputKind != InputKind::NUMS && PendingOperator != u"=") {
            readout = QStringLiteral("-");
            LastInputKind = InputKind::NEG;
        }
        break;
    default: {
        std::optional<double> second = NumberText::value(EntryText);
        if (second)
            SecondOperand = *second;
        std::optional<double> result;
        if (!second) {
            // An unreadable operand leaves the first one as it was.
        } else if (PendingOperator == u"+") {
            result = FirstOperand + SecondOperand;
        } else if (PendingOperator == u"-") {
            result = FirstOperand - SecondOperand;
        } else if (PendingOperator == u"X") {
            result = FirstOperand * SecondOperand;
        } else if (PendingOperator == u"/") {
            if (SecondOperand == 0.0)
                message(QStringLiteral("Error divisão por 0"));
            else
                result = FirstOperand / SecondOperand;
        } else if (PendingOperator == u"=") {
            result = SecondOperand;
        }
        // An overflowing result is passed over like any failed step: the first operand stays.
        if (result && std::isfinite(*result))
            FirstOperand = *result;
        readout = NumberText::text(FirstOperand);
        decimalconvertor();
        OperandCount = 1;
        break;
    }
    }

    // A sign must not displace the operator it follows, or 7 X - 3 would lose its X.
    if (LastInputKind != InputKind::NEG) {
        LastInputKind = InputKind::OPS;
        PendingOperator = k;
    }
    if (k == u"=")
        Label2 = readout;
    return TitleRule | FocusEquals;
}

// MemoryText and Label4 survive, and Label1 shows the old count until the next operator.
unsigned CalculatorEngine::clearAll() {
    readout = QStringLiteral("0");
    EntryText = QStringLiteral("0");
    FirstOperand = 0;
    SecondOperand = 0;
    DecimalEntered = false;
    OperandCount = 0;
    LastInputKind = InputKind::NONE;
    PendingOperator = QStringLiteral(" ");
    Label2.clear();
    Label3.clear();
    return TitleRule | FocusEquals;
}

// Operands and pending operator stay, so 7 + 3, clear entry, 4 = gives 11.
unsigned CalculatorEngine::clearEntry() {
    readout = QStringLiteral("0");
    DecimalEntered = false;
    LastInputKind = InputKind::CE;
    return TitleRule | FocusEquals;
}

unsigned CalculatorEngine::deleteLast() {
    readout.chop(1);
    if (readout.isEmpty())
        readout = QStringLiteral("0");
    return Nothing;
}

unsigned CalculatorEngine::function(Function f) {
    const FunctionKey* key = nullptr;
    for (const FunctionKey& k : kFunctions)
        if (k.f == f)
            key = &k;
    if (!key)
        return Nothing;

    Label3 = QString::fromUtf8(key->prefix) + readout + QString::fromUtf8(key->suffix);
    unsigned after = key->after;
    std::optional<double> value;
    // NumberText::value reads a text without a number as 0; without this check COS on a lone "-"
    // would give 1.
    if (NumberText::beginsWithNumber(readout))
        value = NumberText::value(readout);
    if (value) {
        if (f == Function::Sqrt && *value < 0.0) {
            message(QStringLiteral("Rais negativa não é posivel"));
            after |= TitleRule;
        } else if (auto result = key->compute(*value)) {
            readout = NumberText::text(*result);
        }
    }
    decimalconvertor();
    EntryText = readout;
    return after;
}

unsigned CalculatorEngine::copyToMemory() {
    MemoryText = readout;
    Label4 = MemoryText;
    return Nothing;
}

unsigned CalculatorEngine::pasteFromMemory() {
    readout = MemoryText;
    if (LastInputKind == InputKind::NEG)
        readout.prepend(u'-');
    LastInputKind = InputKind::NUMS;
    return Nothing;
}

void CalculatorEngine::decimalconvertor() {
    const QString& sign = RegionalDecimalSign;
    if (sign.isEmpty() || sign == u".")
        return;
    // Only the first forty characters are converted; the rest is put back unchanged. With "," as
    // sign, "1,5" becomes "1.5".
    const qsizetype end = std::min<qsizetype>(readout.size(), 40);
    QString head = readout.left(end);
    head.replace(sign, QStringLiteral("."));
    readout = head + readout.mid(end);
}

QString CalculatorEngine::titleCandidate() const {
    const std::optional<double> v = NumberText::value(readout);
    if (v && *v > 0.0)
        return readout;
    return {};
}

} // namespace zifra7
