#pragma once

#include <QByteArray>

namespace Rtf
{

// The value of a hexadecimal digit, or -1.
int hexDigitValue(char c);

// One piece of RTF syntax. Names and text point into the input; nothing is copied.
struct Token {
    enum Type {
        End,
        GroupOpen,
        GroupClose,
        ControlWord,
        ControlSymbol,
        HexByte,
        BadHex,
        Text,
        Binary
    };
    Type type = End;
    const char *data = nullptr; // control word name, symbol, text or binary bytes
    int length = 0;
    bool hasParameter = false;
    int parameter = 0;    // control word parameter, clamped to the int range; the hex byte
    qsizetype offset = 0; // where the token starts in the input
};

// Splits RTF bytes into tokens in one pass, knowing nothing of documents. \binN data comes
// out as one Binary token wherever it is, so raw bytes are never taken for markup.
class Tokenizer
{
public:
    explicit Tokenizer(const QByteArray &data);

    Token next();
    qsizetype position() const { return m_pos; }

private:
    Token controlWord(qsizetype start);
    Token hexByte(qsizetype start);
    Token text(qsizetype start);
    Token binary(qsizetype start, const Token &bin);

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace Rtf
