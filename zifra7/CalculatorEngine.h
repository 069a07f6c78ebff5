#pragma once

#include <QString>
#include <functional>

namespace zifra7 {

// What a key does to the display and to the three small labels beside it. The window
// calls one operation per key and then carries out what the result asks for: the title
// rule and/or the focus going to the "=" key.
class CalculatorEngine {
public:
    enum class InputKind { NONE, NUMS, OPS, NEG, CE };

    enum class Function { Percent, Square, Cube, Reciprocal, CInt, Sqrt, Sin, Cos, Tan, Atn };

    enum After : unsigned { Nothing = 0, TitleRule = 1, FocusEquals = 2 };

    // Texts of the window's controls that the keys write.
    QString readout;
    QString Label1 = QStringLiteral("x"); // operand count, "x" until the first operator
    QString Label2;                       // last operand and operator
    QString Label3;                       // last function applied
    QString Label4;                       // the memory

    double FirstOperand = 0;
    double SecondOperand = 0;
    int OperandCount = 0;
    QString PendingOperator = QStringLiteral(" ");
    bool DecimalEntered = false;
    InputKind LastInputKind = InputKind::NUMS;
    QString EntryText;
    QString MemoryText;
    QString RegionalDecimalSign = QStringLiteral(",");

    // Called with the text of an error message ("Error divisão por 0", ...).
    std::function<void(const QString&)> onMessage;

    // The state right after start with the given display text.
    void start(const QString& displayText);

    unsigned digit(int d);
    unsigned decimalPoint();
    unsigned piKey();
    unsigned Zahl_Pi();
    // k is the caption of the pressed operator key: "X", "-", "/", "+" or "=".
    unsigned operatorKey(const QString& k);
    unsigned clearAll();
    unsigned clearEntry();
    unsigned deleteLast();
    unsigned function(Function f);
    unsigned copyToMemory();
    unsigned pasteFromMemory();
    void decimalconvertor();

    // The window title that the title rule gives now, or an empty text when the title
    // has to stay as it is (a display of 0, a negative number or no number).
    QString titleCandidate() const;

    static QString inputKindName(InputKind k);
    static QString piText();

private:
    void message(const QString& text);
};

} // namespace zifra7
